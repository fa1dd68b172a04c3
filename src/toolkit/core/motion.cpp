/*
 * Holds the global animation scale, read from the environment on first use and replaceable through
 * setScale(), and builds the ease-in curve.
 */
#include "toolkit/core/motion.h"

#include <QPointF>
#include <QString>

namespace tk::motion {
namespace {
double& current() {
    static double value =
        qEnvironmentVariable("ZARVEL_ANIMATIONS") == QLatin1String("0") ? 0.0 : 1.0;
    return value;
}
}  // namespace

double scale() {
    return current();
}
void setScale(double scale) {
    current() = scale < 0 ? 0 : scale;
}
int duration(int milliseconds) {
    // Fractions are cut off: 25 ms at scale 0.5 gives 12.
    return static_cast<int>(milliseconds * current());
}

}  // namespace tk::motion

namespace tk {

QEasingCurve Motion::easeIn() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return curve;
}

}  // namespace tk
