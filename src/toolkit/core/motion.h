// One switch for every animation: durations pass through motion::duration(),
// which a test or a screenshot sets to zero so that animations jump to their end.
#pragma once

#include <QEasingCurve>

namespace tk::motion {

// Scale applied to every duration; 1 by default, 0 when the environment variable
// ZARVEL_ANIMATIONS is "0" (tests, captures).
double scale();
void setScale(double scale);
// A duration in milliseconds after scaling.
int duration(int milliseconds);

}  // namespace tk::motion

namespace tk {

// How one animation runs: its length before scaling and its curve. Style
// records hold these; the application's theme fills them from its table.
struct Motion {
    Motion(int milliseconds = 200, QEasingCurve curve = QEasingCurve::OutCubic)
        : milliseconds(milliseconds), curve(std::move(curve)) {}

    int milliseconds;
    QEasingCurve curve;

    // The length after the global scale (0 with animations off).
    int duration() const { return motion::duration(milliseconds); }
    // The standard ease-in: cubic bezier (0.42, 0) (1, 1).
    static QEasingCurve easeIn();
};

}  // namespace tk
