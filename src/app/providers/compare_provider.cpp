/*
 * Holds the compare selection as a small state machine: a start request waits in request_ until
 * resolve() turns it into units, and add() ends that phase by setting chosen_. From then until
 * clear(), start requests are dropped. Changes to the units or the current index emit changed();
 * merely storing a request does not.
 */
#include "app/providers/compare_provider.h"

#include <algorithm>

namespace zarvel::app {
namespace {

constexpr int kStartCount = 2;

}  // namespace

void CompareUnits::startFromStation(const QString& stationName) {
    start({true, stationName});
}

void CompareUnits::startFromFeed() {
    start({false, {}});
}

void CompareUnits::start(Request request) {
    if (chosen_) return;
    request_ = std::move(request);
}

// The request is spent even when the feed yields no units, so call this only once the feed has
// loaded.
bool CompareUnits::resolve(const QList<Listing>& feed) {
    if (!request_ || chosen_) return false;
    units_ = request_->fromStation ? stationUnits(feed, request_->stationName) : feedUnits(feed);
    current_ = 0;
    request_.reset();
    emit changed();
    return true;
}

bool CompareUnits::contains(const QString& listingId) const {
    return std::any_of(units_.begin(), units_.end(),
                       [&](const Listing& unit) { return unit.id == listingId; });
}

CompareUnits::AddResult CompareUnits::add(const Listing& unit) {
    if (contains(unit.id)) return AddResult::alreadyCompared;
    if (isFull()) return AddResult::full;
    units_.append(unit);
    chosen_ = true;
    // A start request still waiting would replace what the user just built.
    request_.reset();
    emit changed();
    return AddResult::added;
}

// The pointer goes into units_, so it is good only until the selection next changes.
const Listing* CompareUnits::current() const {
    if (current_ < 0 || current_ >= units_.size()) return nullptr;
    return &units_[current_];
}

void CompareUnits::setCurrentIndex(int index) {
    if (index < 0 || index >= units_.size() || index == current_) return;
    current_ = index;
    emit changed();
}

void CompareUnits::clear() {
    units_.clear();
    current_ = 0;
    chosen_ = false;
    request_.reset();
    emit changed();
}

QList<Listing> CompareUnits::stationUnits(const QList<Listing>& feed, const QString& stationName) {
    // Available units first; a station with fewer than two fills up with its others.
    QList<Listing> out;
    // With a feed of A (taken) and B (available) at the station, the first pass picks B and the
    // second A, giving B, A.
    for (const bool available : {true, false})
        for (const Listing& unit : feed) {
            if (out.size() == kStartCount) return out;
            if (unit.stationName == stationName && unit.isAvailable() == available)
                out.append(unit);
        }
    return out;
}

QList<Listing> CompareUnits::feedUnits(const QList<Listing>& feed) {
    return feed.mid(0, kStartCount);
}

CompareUnits& compareUnitsProvider() {
    static CompareUnits units;  // lives for the whole run
    return units;
}

}  // namespace zarvel::app
