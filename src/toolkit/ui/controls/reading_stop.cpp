#include "toolkit/ui/controls/reading_stop.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>

#include "toolkit/ui/controls/pressable.h"

namespace tk {
namespace {

// Qt's focus frame follows its widget's moves and sizes, stands over it among
// its siblings, and is left out of the accessibility tree, so a reader never
// meets it. Its style would mask it down to a band of the style's margins,
// which cuts a rounded ring's corners: the whole frame shows, painting the
// ring only. It also shows itself whenever its widget is shown: it stays
// hidden unless wanted.
class Ring : public QFocusFrame {
public:
    Ring(QWidget* target, const FocusRingStyle& style) : QFocusFrame(target), style_(style) {
        setWidget(target);
        clearMask();
    }
    void setWanted(bool wanted) {
        wanted_ = wanted;
        setVisible(wanted);
        if (wanted) raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool handled = QFocusFrame::eventFilter(watched, event);
        if (!mask().isEmpty()) clearMask();
        if (!wanted_ && isVisible()) hide();
        return handled;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(style_.color, style_.width));
        p.setBrush(Qt::NoBrush);
        const qreal half = style_.width / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), style_.radius,
                          style_.radius);
    }

private:
    FocusRingStyle style_;
    bool wanted_ = false;
};

class RingOnKeyboardFocus : public QObject {
public:
    RingOnKeyboardFocus(QWidget* target, const FocusRingStyle& style)
        : QObject(target), target_(target), style_(style) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            if (!isKeyboardFocusReason(static_cast<QFocusEvent*>(event)->reason())) return false;
            if (!ring_) ring_ = new Ring(target_, style_);
            ring_->setWanted(true);
        } else if (event->type() == QEvent::FocusOut && ring_) {
            ring_->setWanted(false);
        }
        return false;
    }

private:
    QWidget* target_;
    FocusRingStyle style_;
    QPointer<Ring> ring_;
};

}  // namespace

void setReadingStop(QWidget* widget, const FocusRingStyle& ring) {
    widget->setFocusPolicy(Qt::TabFocus);
    if (qobject_cast<Pressable*>(widget)) return;
    new RingOnKeyboardFocus(widget, ring);
}

}  // namespace tk
