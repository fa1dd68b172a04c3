#pragma once
// Counts failed sign-ins per account and per client address over a sliding
// window. An attempt is counted before its password is checked, so guesses
// sent in parallel cannot slip past the limit; a success takes its own
// count back.
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace zs {

class LoginLimiter {
public:
    struct Limits {
        int perAccount = 5;
        int perAddress = 20;
        std::int64_t windowMs = 15 * 60 * 1000;
    };

    explicit LoginLimiter(Limits limits) : limits_(limits) {}

    // Counts an attempt on ACCOUNT from ADDRESS at NOWMS. Nothing when it may
    // go ahead; otherwise, uncounted, the milliseconds until one may.
    std::optional<std::int64_t> begin(const std::string& account, const std::string& address,
                                      std::int64_t nowMs);
    // The attempt begun at ATMS signed in: the account's failures are
    // forgiven and the address's count for it withdrawn (the address keeps
    // its other failures, or one account of its own would reset them).
    void succeeded(const std::string& account, const std::string& address, std::int64_t atMs);

private:
    using Log = std::deque<std::int64_t>;
    using Logs = std::unordered_map<std::string, Log>;

    void forget(Log& log, std::int64_t nowMs) const;
    // Drops every log with nothing left in the window, once the map has
    // doubled since the last sweep, so unknown addresses cannot pile up.
    void sweep(Logs& logs, size_t& nextSweep, std::int64_t nowMs);

    const Limits limits_;
    std::mutex mutex_;
    Logs accounts_, addresses_;
    size_t nextAccountSweep_ = 1024, nextAddressSweep_ = 1024;
};

}  // namespace zs
