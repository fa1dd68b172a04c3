#pragma once
// Limits on what an attacker can try: failed sign-ins and new accounts over
// a sliding window.
//
// Failed sign-ins are counted three ways. Per account and client address
// pair, with a low limit: one address guessing one account is slowed down
// at once, and nobody else notices. Per account from every address, with a
// much higher ceiling: guesses spread over many addresses still stop, while
// one address alone can never reach it, so it cannot lock a user out. Per
// client address over every account, against one address trying many
// accounts. An attempt is counted before its password is checked, so guesses
// sent in parallel cannot slip past a limit.
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace zs {

// Events per key within a sliding window, each with a tag naming where it
// came from. Not locked: its owner is.
class WindowLog {
public:
    WindowLog(int limit, std::int64_t windowMs) : limit_(limit), windowMs_(windowMs) {}
    // Milliseconds until KEY may have one more event at NOWMS; 0 when it may now.
    std::int64_t wait(const std::string& key, std::int64_t nowMs);
    void add(const std::string& key, std::int64_t nowMs, const std::string& tag = {});
    // Drops KEY's events tagged TAG.
    void drop(const std::string& key, const std::string& tag);

private:
    struct Event {
        std::int64_t ms;
        std::string tag;
    };
    using Log = std::deque<Event>;

    void forget(Log& log, std::int64_t nowMs) const;
    // Drops every key with nothing left in the window, once the map has
    // doubled since the last sweep, so unknown keys cannot pile up.
    void sweep(std::int64_t nowMs);

    const int limit_;
    const std::int64_t windowMs_;
    std::unordered_map<std::string, Log> logs_;
    size_t nextSweep_ = 1024;
};

class LoginLimiter {
public:
    struct Limits {
        int perPair = 5;
        int perAccount = 100;
        int perAddress = 20;
        std::int64_t windowMs = 15 * 60 * 1000;
    };

    explicit LoginLimiter(Limits limits)
        : pairs_(limits.perPair, limits.windowMs),
          accounts_(limits.perAccount, limits.windowMs),
          addresses_(limits.perAddress, limits.windowMs) {}

    // Counts an attempt on ACCOUNT from ADDRESS at NOWMS. Nothing when it may
    // go ahead; otherwise, uncounted, the milliseconds until one may.
    std::optional<std::int64_t> begin(const std::string& account, const std::string& address,
                                      std::int64_t nowMs);
    // ACCOUNT signed in from ADDRESS: the failures of that pair are forgiven
    // in every count. Those from other addresses stay where they are.
    void succeeded(const std::string& account, const std::string& address);

private:
    std::mutex mutex_;
    WindowLog pairs_, accounts_, addresses_;
};

// New accounts per client address: each costs a password hash and a row.
class RegistrationLimiter {
public:
    RegistrationLimiter(int perAddress, std::int64_t windowMs) : log_(perAddress, windowMs) {}
    // As LoginLimiter::begin.
    std::optional<std::int64_t> begin(const std::string& address, std::int64_t nowMs);

private:
    std::mutex mutex_;
    WindowLog log_;
};

}  // namespace zs
