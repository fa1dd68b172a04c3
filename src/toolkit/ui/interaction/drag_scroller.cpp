/*
 * Ties a recognizer on the area's viewport to one scroll bar. A drag sets the bar from the value
 * it had at the start, and a quick release hands over to an animation that carries the bar on. The
 * area owns the scroller, which owns the animation.
 */
#include "toolkit/ui/interaction/drag_scroller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "toolkit/core/motion.h"
#include "toolkit/ui/interaction/drag_recognizer.h"
#include "toolkit/ui/paint/mirror.h"

namespace tk {
namespace {
// Slowest release, in pixels per second, that still glides.
constexpr qreal kGlideVelocity = 300;
constexpr qreal kGlideFactor = 0.25;  // seconds of travel at the release velocity
}  // namespace

DragScroller* DragScroller::install(QAbstractScrollArea* area, Qt::Orientation axis) {
    return new DragScroller(area, axis);
}

DragScroller::DragScroller(QAbstractScrollArea* area, Qt::Orientation axis)
    : QObject(area), area_(area), axis_(axis), glide_(new QVariantAnimation(this)) {
    auto bar = [this] {
        return axis_ == Qt::Horizontal ? area_->horizontalScrollBar() : area_->verticalScrollBar();
    };
    // The pointer's move along the axis in the scroll bar's terms: a right-to-left
    // horizontal bar counts from the right edge.
    auto along = [this](QPointF delta) {
        if (axis_ == Qt::Vertical) return delta.y();
        return Mirror(area_).forward() * delta.x();
    };
    connect(glide_, &QVariantAnimation::valueChanged, this,
            [bar](const QVariant& v) { bar()->setValue(v.toInt()); });
    drag_ = new DragRecognizer(area->viewport(), axis);
    // With nothing to scroll the drag is declined, which leaves it free for another recognizer.
    drag_->setAcceptFilter([bar](QPointF) { return bar()->maximum() > bar()->minimum(); });
    connect(drag_, &DragRecognizer::started, this, [this, bar] {
        // Stopped before the value is read, or a running glide would go on moving the bar against
        // the pointer.
        glide_->stop();
        startValue_ = bar()->value();
    });
    connect(drag_, &DragRecognizer::moved, this, [this, bar, along](QPointF delta) {
        bar()->setValue(static_cast<int>(std::lround(startValue_ - along(delta))));
    });
    connect(drag_, &DragRecognizer::finished, this, [this, bar, along](QPointF velocity) {
        const qreal v = along(velocity);
        if (std::abs(v) < kGlideVelocity) return;
        QScrollBar* b = bar();
        // From 400, a velocity of -1200 aims at 700; with a maximum of 600 the glide ends at 600,
        // easing out there instead of running on against the limit.
        const int end =
            std::clamp(static_cast<int>(b->value() - v * kGlideFactor), b->minimum(), b->maximum());
        const int duration = motion::duration(450);
        if (duration <= 0) {
            b->setValue(end);
            return;
        }
        glide_->setStartValue(b->value());
        glide_->setEndValue(end);
        glide_->setDuration(duration);
        glide_->setEasingCurve(QEasingCurve::OutCubic);
        glide_->start();
    });
}

}  // namespace tk
