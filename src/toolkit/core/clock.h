// The time that screens compute with ("2 hours ago", a countdown). The program
// reads the system clock; a test installs a ManualClock, sets the time and moves
// it by hand, which also drives every running Ticker, so no test waits on the
// wall clock.
//
//   tk::ManualClock clock(QDateTime(QDate(2026, 6, 15), QTime(10, 0), Qt::UTC));
//   screen.show();                            // starts its one-second ticker
//   clock.advance(std::chrono::seconds(1));   // one tick, at once
#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>

#include <chrono>

namespace tk {

class Ticker;

namespace clock {

// Now, in UTC: the manual clock's time while one is installed, else the system's.
QDateTime now();

}  // namespace clock

// Replaces the system clock for as long as it lives (one at a time).
class ManualClock {
public:
    explicit ManualClock(const QDateTime& start);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // The installed manual clock, or null.
    static ManualClock* active();

    QDateTime now() const { return now_; }
    // Jumps to `time` without firing tickers (their next ticks count from there).
    void set(const QDateTime& time);
    // Moves time forward; every tick due on the way fires in time order, each
    // with the clock set to its moment.
    void advance(std::chrono::milliseconds by);

private:
    friend class Ticker;
    void attach(Ticker* ticker);
    void detach(Ticker* ticker);

    QDateTime now_;
    QList<QPointer<Ticker>> tickers_;
};

}  // namespace tk
