/*
 * Moves a number towards a target over time and reports each step through a callback. animateTo
 * either settles at once or starts the animation, which is created on first need and then reused;
 * its steps, like jumpTo, go through apply, the one place that stores the value and calls
 * onChange_. target_ is set before any step, since the finished handler settles on it.
 */
#include "toolkit/ui/paint/transition.h"

#include <QColor>
#include <QVariantAnimation>

#include "toolkit/core/motion.h"

namespace tk {

Transition::Transition(QObject* parent, std::function<void()> onChange, qreal initial)
    : QObject(parent), onChange_(std::move(onChange)), value_(initial), target_(initial) {}

bool Transition::running() const {
    return animation_ && animation_->state() == QAbstractAnimation::Running;
}

void Transition::apply(qreal value) {
    value_ = value;
    if (onChange_) onChange_();
}

void Transition::animateTo(qreal target, int milliseconds, QEasingCurve curve) {
    // Repeating the current target leaves a running move alone, so calling this from every hover
    // event does not restart it.
    if (target == target_ && (running() || value_ == target)) return;
    target_ = target;
    const int duration = motion::duration(milliseconds);
    if (animation_) animation_->stop();
    // Here finished() is emitted before animateTo returns.
    if (duration <= 0 || value_ == target) {
        apply(target);
        emit finished();
        return;
    }
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        connect(animation_, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { apply(v.toReal()); });
        // A zero-length or interrupted run may skip the last valueChanged: settle here.
        connect(animation_, &QVariantAnimation::finished, this, [this] {
            apply(target_);
            emit finished();
        });
    }
    // Starts from the value reached so far: turned back to 0 at 0.4, it runs from 0.4 without a
    // jump.
    animation_->setStartValue(value_);
    animation_->setEndValue(target);
    animation_->setDuration(duration);
    animation_->setEasingCurve(curve);
    animation_->start();
}

void Transition::jumpTo(qreal value) {
    if (animation_) animation_->stop();
    target_ = value;
    apply(value);
}

QColor blend(const QColor& from, const QColor& to, qreal t) {
    if (t <= 0) return from;
    if (t >= 1) return to;
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    auto mix = [t](float x, float y) { return x + (y - x) * static_cast<float>(t); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                            mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()));
}

}  // namespace tk
