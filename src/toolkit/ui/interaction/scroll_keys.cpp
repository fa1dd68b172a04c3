/*
 * Turns an unmodified scrolling key into the matching slider action on the area's vertical bar,
 * which leaves the step sizes and the clamping at both ends to the bar.
 */
#include "toolkit/ui/interaction/scroll_keys.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QScrollBar>

namespace tk {

bool scrollByKey(QAbstractScrollArea* area, const QKeyEvent* event) {
    if (!area || event->modifiers() != Qt::NoModifier) return false;
    QScrollBar* bar = area->verticalScrollBar();
    switch (event->key()) {
        // A listed key counts as taken even when the bar already stands at its end, so the caller
        // accepts it and it does not travel on to the parent.
        case Qt::Key_PageDown:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            return true;
        case Qt::Key_PageUp:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            return true;
        case Qt::Key_Down:
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return true;
        case Qt::Key_Up:
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return true;
        case Qt::Key_Home:
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            return true;
        case Qt::Key_End:
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            return true;
        default:
            return false;
    }
}

}  // namespace tk
