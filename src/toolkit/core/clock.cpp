/*
 * Supplies the current time and, under a manual clock, plays tickers forward without waiting. The
 * installed clock is one global pointer that clock::now() and Ticker::start() consult. Running
 * tickers are held as guarded pointers, each carrying its own next due time.
 */
#include "toolkit/core/clock.h"

#include <limits>

#include "toolkit/core/ticker.h"

namespace tk {
namespace {

ManualClock* installed = nullptr;

}  // namespace

QDateTime clock::now() {
    return installed ? installed->now() : QDateTime::currentDateTimeUtc();
}

ManualClock::ManualClock(const QDateTime& start) : now_(start.toUTC()) {
    Q_ASSERT(!installed);
    installed = this;
}

ManualClock::~ManualClock() {
    // Tickers left running stop: there is no clock to drive them any more.
    for (const auto& ticker : tickers_) {
        if (!ticker) continue;
        // Cleared so that a later Ticker::stop() does not call detach() on a destroyed clock.
        ticker->manual_ = nullptr;
        ticker->active_ = false;
    }
    installed = nullptr;
}

ManualClock* ManualClock::active() {
    return installed;
}

void ManualClock::set(const QDateTime& time) {
    // Due times move with the clock: a tick one second away stays one second away.
    const qint64 shift = now_.msecsTo(time.toUTC());
    now_ = time.toUTC();
    for (const auto& ticker : tickers_)
        if (ticker) ticker->nextDueMs_ += shift;
}

void ManualClock::advance(std::chrono::milliseconds by) {
    const qint64 target = now_.toMSecsSinceEpoch() + by.count();
    for (;;) {
        // The earliest tick due by the target; a ticker may stop or go during a tick.
        tickers_.removeAll(nullptr);
        Ticker* next = nullptr;
        qint64 due = std::numeric_limits<qint64>::max();
        for (const auto& ticker : tickers_) {
            // Ticks due at the same moment fire in list order, since only a strictly earlier one
            // replaces the choice.
            if (ticker->nextDueMs_ < due) {
                due = ticker->nextDueMs_;
                next = ticker;
            }
        }
        if (!next || due > target) break;
        now_ = QDateTime::fromMSecsSinceEpoch(due, Qt::UTC);
        // Rescheduled before the signal, because a slot may delete the ticker or restart it with a
        // due time of its own.
        next->nextDueMs_ = due + next->interval_.count();
        emit next->tick();
    }
    now_ = QDateTime::fromMSecsSinceEpoch(target, Qt::UTC);
}

void ManualClock::attach(Ticker* ticker) {
    ticker->nextDueMs_ = now_.toMSecsSinceEpoch() + ticker->interval_.count();
    if (!tickers_.contains(ticker)) tickers_.append(ticker);
}

void ManualClock::detach(Ticker* ticker) {
    tickers_.removeAll(ticker);
}

}  // namespace tk
