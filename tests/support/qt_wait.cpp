#include "qt_wait.h"

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

#include "toolkit/core/activity.h"

namespace zarvel::testing {

void flushEvents() {
    // A delivered event may post another (a queued call that deletes later);
    // a few passes reach the end of such chains.
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

bool waitForLoads(int ms) {
    const bool idle = waitUntil([] { return tk::Activity::instance().pending() == 0; }, ms);
    flushEvents();
    return idle;
}

bool fireTimer(QTimer* timer) {
    if (!timer || !timer->isActive()) return false;
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
    return true;
}

WorkCounter::WorkCounter() {
    connect(&tk::Activity::instance(), &tk::Activity::began, this, [this] { ++started_; });
}

}  // namespace zarvel::testing
