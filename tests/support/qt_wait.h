// Waiting in tests on Qt's event loop, by conditions and counts, never by the
// clock: a test passes or fails the same way on an idle machine and a busy one.
// The time limits only stop a test that would otherwise hang.
#pragma once

#include <QObject>
#include <QTest>

#include <utility>

class QTimer;

namespace zarvel::testing {

// How long a wait may take before the test gives up: generous, for a loaded machine.
inline constexpr int kWaitLimitMs = 30000;

// Runs the event loop until `done()` holds; false when it still does not after `ms`.
template <class F>
bool waitUntil(F&& done, int ms = kWaitLimitMs) {
    return QTest::qWaitFor(std::forward<F>(done), ms);
}

// Delivers everything already posted to the event loop (queued calls, zero-time
// timers, deferred deletes), without waiting for anything new to arrive.
void flushEvents();

// Waits until no work counted by tk::Activity (requests, picture loads) is under
// way, then delivers what their ends posted.
bool waitForLoads(int ms = kWaitLimitMs);

// Fires `timer` now, as its interval ending would: the tests of a timed behaviour
// run at once and never race the clock. False when the timer is not running.
bool fireTimer(QTimer* timer);

// Counts the work started (requests, picture loads) while it lives: "nothing was
// sent" is then a count of 0, checked at once, instead of a wait for a request
// that never comes.
class WorkCounter : public QObject {
public:
    WorkCounter();
    int started() const { return started_; }

private:
    int started_ = 0;
};

}  // namespace zarvel::testing
