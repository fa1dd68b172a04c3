/*
 * Emits a periodic tick from a QTimer or from the manual clock, chosen anew at each start().
 */
#include "toolkit/core/ticker.h"

#include <QTimer>

#include <algorithm>

#include "toolkit/core/clock.h"

namespace tk {

// The interval is at least 1 ms: with zero, ManualClock::advance() would keep finding the same due
// tick and never finish.
Ticker::Ticker(std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent),
      interval_(std::max(interval, std::chrono::milliseconds(1))),
      timer_(new QTimer(this)) {
    timer_->setInterval(interval_);
    connect(timer_, &QTimer::timeout, this, &Ticker::tick);
}

Ticker::~Ticker() {
    stop();
}

void Ticker::start() {
    stop();
    active_ = true;
    manual_ = ManualClock::active();
    if (manual_)
        manual_->attach(this);
    else
        timer_->start();
}

void Ticker::stop() {
    if (manual_) manual_->detach(this);
    manual_ = nullptr;
    timer_->stop();
    active_ = false;
}

}  // namespace tk
