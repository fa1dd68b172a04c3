/*
 * Draws an indeterminate ring from a phase that a looping animation runs from 0 to 1. Showing the
 * widget starts the loop and hiding it stops it; each new value is stored in phase_ and asks for a
 * repaint. paintEvent then hands phase and style to the static paintRing, which reads no member,
 * so other painters can draw a ring with a phase of their own.
 */
#include "toolkit/ui/controls/progress_ring.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

#include "toolkit/core/motion.h"
#include "toolkit/ui/text/accessible.h"

namespace tk {
namespace {
constexpr int kCycleMilliseconds = 1333;
}

ProgressRing::ProgressRing(const ProgressRingStyle& style, QWidget* parent)
    : QWidget(parent), style_(style), spin_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    accessible::setRole(this, QAccessible::ProgressBar);
    spin_->setStartValue(0.0);
    spin_->setEndValue(1.0);
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        phase_ = v.toReal();
        update();
    });
}

void ProgressRing::setRingStyle(const ProgressRingStyle& style) {
    style_ = style;
    updateGeometry();
    update();
}

bool ProgressRing::isSpinning() const {
    return spin_->state() == QAbstractAnimation::Running;
}

void ProgressRing::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const int duration = motion::duration(kCycleMilliseconds);
    // Without a duration the animation is not started, so isSpinning() stays false and paintEvent
    // uses its fixed phase.
    if (duration <= 0) return;
    spin_->setDuration(duration);
    spin_->start();
}

void ProgressRing::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    spin_->stop();
}

void ProgressRing::paintRing(QPainter& painter, const QRectF& rect, const ProgressRingStyle& style,
                             qreal phase) {
    // A pen is centred on its path: pulling the circle in by half the stroke keeps the ring inside
    // rect.
    const qreal inset = style.stroke / 2;
    const QRectF circle = rect.adjusted(inset, inset, -inset, -inset);
    if (circle.width() <= 0 || (style.color.alpha() == 0 && style.track.alpha() == 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (style.track.alpha() > 0) {
        painter.setPen(QPen(style.track, style.stroke));
        painter.drawEllipse(circle);
    }
    // The arc grows and shrinks once per cycle while the whole ring turns.
    const qreal grow = 0.5 - 0.5 * std::cos(phase * 2 * M_PI);
    const qreal span = 30 + 240 * grow;
    // Angles are in degrees until the factor 16 of drawArc, and negative ones run clockwise. Two
    // whole turns per cycle, with grow at 0 on both ends, let phase 1 meet phase 0 without a jump.
    // At phase 0.5 grow is 1, so start is -480 and span 270.
    const qreal start = -phase * 720 - grow * 120;
    QPen pen(style.color, style.stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawArc(circle, static_cast<int>(start * 16), static_cast<int>(-span * 16));
    painter.restore();
}

void ProgressRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int d = std::min(width(), height());
    const QRectF square((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    // A still ring (animations off) shows a quarter-and-more arc.
    paintRing(painter, square, style_, isSpinning() ? phase_ : 0.3);
}

}  // namespace tk
