// One switch for every animation: durations pass through motion::duration(),
// which a test or a screenshot sets to zero so that animations jump to their end.
#pragma once

namespace tk::motion {

// Scale applied to every duration; 1 by default, 0 when the environment variable
// ZARVEL_ANIMATIONS is "0" (tests, captures).
double scale();
void setScale(double scale);
// A duration in milliseconds after scaling.
int duration(int milliseconds);

}  // namespace tk::motion
