/*
 * Keeps one process-wide count of work under way and signals when it returns to zero.
 */
#include "toolkit/core/activity.h"

namespace tk {

Activity& Activity::instance() {
    static Activity activity;
    return activity;
}

void Activity::begin() {
    ++pending_;
    emit began();
}

void Activity::end() {
    if (pending_ > 0 && --pending_ == 0) emit idle();
}

}  // namespace tk
