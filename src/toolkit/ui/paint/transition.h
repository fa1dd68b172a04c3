// A 0..1 (or any real) value that moves towards a target over a duration, for
// hover, focus, selection and similar states that a paintEvent blends by.
// Durations go through tk::motion, so with animations off the value jumps.
#pragma once

#include <QEasingCurve>
#include <QObject>

#include <functional>

#include "toolkit/core/motion.h"

class QVariantAnimation;

namespace tk {

class Transition : public QObject {
    Q_OBJECT
public:
    // `onChange` runs after every step (usually the owner's update()).
    Transition(QObject* parent, std::function<void()> onChange, qreal initial = 0);

    qreal value() const { return value_; }
    qreal target() const { return target_; }
    bool running() const;
    // Moves from the current value to `target` over `milliseconds` (scaled by the motion clock).
    void animateTo(qreal target, int milliseconds, QEasingCurve curve = QEasingCurve::OutCubic);
    void animateTo(qreal target, const Motion& motion) {
        animateTo(target, motion.milliseconds, motion.curve);
    }
    // Sets the value at once, stopping any move.
    void jumpTo(qreal value);

signals:
    void finished();

private:
    void apply(qreal value);

    std::function<void()> onChange_;
    QVariantAnimation* animation_ = nullptr;
    qreal value_;
    qreal target_;
};

// Linear blend of two colours (alpha included); t = 0 gives `from`.
QColor blend(const QColor& from, const QColor& to, qreal t);

}  // namespace tk
