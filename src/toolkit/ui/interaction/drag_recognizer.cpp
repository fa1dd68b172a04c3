/*
 * Filters the application's mouse events and turns a left press inside the root, once it has moved
 * far enough along the axis, into started, moved and finished signals. The press only records
 * target, position and first sample; later moves decide between waiting, declining and taking
 * over. After a takeover, moves and releases are swallowed, so the widgets under the pointer no
 * longer get them. The owner and the cancelling flag are shared by the recognizers: one keeps a
 * drag single, the other lets the made-up release through to the child.
 */
#include "toolkit/ui/interaction/drag_recognizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace tk {
namespace {
// The recognizer that owns the current drag, if any.
QPointer<DragRecognizer>& owner() {
    // The QPointer clears itself if the owner is destroyed in mid-drag, so later drags are not
    // blocked.
    static QPointer<DragRecognizer> current;
    return current;
}
// True while a recognizer sends the pressed child its cancelling release.
bool cancelling = false;
}  // namespace

DragRecognizer::DragRecognizer(QWidget* root, Qt::Orientation axis)
    : QObject(root), root_(root), axis_(axis) {
    qApp->installEventFilter(this);
}

DragRecognizer::~DragRecognizer() {
    if (qApp) qApp->removeEventFilter(this);
}

namespace {
// Presses on text inputs select text and presses on sliders move them: not drags.
bool ownsItsDrags(QWidget* widget, const QWidget* root) {
    for (QWidget* w = widget; w && w != root; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_InputMethodEnabled) || w->inherits("QAbstractSlider"))
            return true;
    }
    return false;
}
}  // namespace

bool DragRecognizer::inside(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !root_ || !root_->isVisible()) return false;
    return widget == root_ || root_->isAncestorOf(widget);
}

void DragRecognizer::reset() {
    if (dragging_ && owner() == this) owner() = nullptr;
    pressed_ = dragging_ = declined_ = false;
    pressTarget_ = nullptr;
    samples_.clear();
}

QPointF DragRecognizer::velocity() const {
    if (samples_.size() < 2) return {};
    // Over the last ~80 ms of the move.
    const Sample& last = samples_.last();
    // Walks back to the first sample at least 80 ms old, or the oldest. With samples at 0, 50, 100
    // and 120 ms it stops at 0; 30 pixels over those 120 ms give 250 per second.
    int i = static_cast<int>(samples_.size()) - 2;
    while (i > 0 && last.ms - samples_[i].ms < 80) --i;
    const qint64 dt = last.ms - samples_[i].ms;
    if (dt <= 0) return {};
    return (last.pos - samples_[i].pos) * (1000.0 / dt);
}

bool DragRecognizer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease) {
        return false;
    }
    if (!watched->isWidgetType() || cancelling) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton && inside(watched) &&
            !ownsItsDrags(static_cast<QWidget*>(watched), root_)) {
            // A press that a child ignores comes by again for its parent, so the target ends as
            // the last widget offered it.
            reset();
            pressed_ = true;
            pressTarget_ = static_cast<QWidget*>(watched);
            pressGlobal_ = mouse->globalPosition();
            samples_.append({qint64(mouse->timestamp()), pressGlobal_});
        }
        return false;
    }
    if (!pressed_) return false;
    if (type == QEvent::MouseButtonRelease) {
        if (mouse->button() != Qt::LeftButton) return dragging_;
        const bool wasDragging = dragging_;
        // Must be read before reset() clears the samples; reset() in turn precedes the signal, so
        // handlers find the drag over.
        const QPointF v = velocity();
        reset();
        if (wasDragging) emit finished(v);
        return wasDragging;
    }
    // Mouse move with the button held.
    if (!(mouse->buttons() & Qt::LeftButton)) {
        reset();
        return false;
    }
    const QPointF delta = mouse->globalPosition() - pressGlobal_;
    samples_.append({qint64(mouse->timestamp()), mouse->globalPosition()});
    if (samples_.size() > 32) samples_.removeFirst();
    if (dragging_) {
        emit moved(delta);
        return true;
    }
    if (declined_ || owner()) return false;
    const qreal along = axis_ == Qt::Horizontal ? std::abs(delta.x()) : std::abs(delta.y());
    const qreal across = axis_ == Qt::Horizontal ? std::abs(delta.y()) : std::abs(delta.x());
    const int threshold = QApplication::startDragDistance();
    // With a threshold of 10 on a horizontal axis, a move of (6, 4) waits, (12, 5) goes on to the
    // filter, and (5, 12) is declined until the next press.
    if (along < threshold && across < threshold) return false;
    if (across >= along || (accept_ && !accept_(delta))) {
        declined_ = true;
        return false;
    }
    dragging_ = true;
    owner() = this;
    // The pressed child lets go without a click: a release far outside itself.
    if (QWidget* target = pressTarget_) {
        const QPointF outside(-1e6, -1e6);
        QMouseEvent cancel(QEvent::MouseButtonRelease, outside, target->mapToGlobal(outside),
                           Qt::LeftButton, Qt::NoButton, mouse->modifiers());
        cancelling = true;
        QCoreApplication::sendEvent(target, &cancel);
        cancelling = false;
    }
    emit started();
    emit moved(delta);
    return true;
}

}  // namespace tk
