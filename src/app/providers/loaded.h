// What a catalogue or bookings source holds: the value it gives (an empty list
// or no record when the load failed, as the screens expect) and whether that
// value stands in for a failed load, so that a screen can tell "nothing there"
// from "could not ask" and say which.
#pragma once

#include <QString>

#include <utility>

namespace zarvel::app {

template <class T>
struct Loaded {
    T value{};
    // Set only for a failed load: an empty reply and a record the backend does
    // not know (404) are answers, not failures.
    bool failed = false;
    QString failureMessage;  // ready to show, Arabic

    static Loaded ok(T value) { return Loaded{std::move(value), false, {}}; }
    static Loaded failure(QString message) { return Loaded{T{}, true, std::move(message)}; }
};

}  // namespace zarvel::app
