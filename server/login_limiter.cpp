/*
 * Keeps attempt times in two maps, by account and by address, both guarded by one mutex. begin
 * prunes expired times, then either returns a wait or records the attempt in both logs. The caller
 * passes that same time to succeeded, which uses it to find the entry to withdraw.
 */
#include "login_limiter.h"

#include <algorithm>

namespace zs {

// Stops at the first time still inside the window, so it relies on times being appended in
// ascending order. An entry exactly windowMs old is dropped.
void LoginLimiter::forget(Log& log, std::int64_t nowMs) const {
    while (!log.empty() && log.front() <= nowMs - limits_.windowMs) log.pop_front();
}

void LoginLimiter::sweep(Logs& logs, size_t& nextSweep, std::int64_t nowMs) {
    if (logs.size() < nextSweep) return;
    for (auto it = logs.begin(); it != logs.end();) {
        forget(it->second, nowMs);
        it = it->second.empty() ? logs.erase(it) : std::next(it);
    }
    nextSweep = std::max<size_t>(1024, logs.size() * 2);
}

std::optional<std::int64_t> LoginLimiter::begin(const std::string& account,
                                                const std::string& address, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    // Sweeping comes before the references below are taken, since erasing a log would leave its
    // reference dangling.
    sweep(accounts_, nextAccountSweep_, nowMs);
    sweep(addresses_, nextAddressSweep_, nowMs);
    Log& byAccount = accounts_[account];
    Log& byAddress = addresses_[address];
    forget(byAccount, nowMs);
    forget(byAddress, nowMs);

    std::int64_t waitMs = 0;
    // The oldest counted failure leaving the window frees one attempt.
    if (byAccount.size() >= static_cast<size_t>(limits_.perAccount))
        waitMs = std::max(waitMs, byAccount.front() + limits_.windowMs - nowMs);
    if (byAddress.size() >= static_cast<size_t>(limits_.perAddress))
        waitMs = std::max(waitMs, byAddress.front() + limits_.windowMs - nowMs);
    // With a 900000 ms window, a full log whose oldest time is 0 gives a wait of 300000 at 600000.
    if (waitMs > 0) return waitMs;

    byAccount.push_back(nowMs);
    byAddress.push_back(nowMs);
    return std::nullopt;
}

void LoginLimiter::succeeded(const std::string& account, const std::string& address,
                             std::int64_t atMs) {
    std::lock_guard lock(mutex_);
    accounts_.erase(account);
    if (auto it = addresses_.find(address); it != addresses_.end()) {
        Log& log = it->second;
        // Removes a single match, so another attempt from the same millisecond stays counted.
        if (auto mine = std::find(log.rbegin(), log.rend(), atMs); mine != log.rend())
            log.erase(std::next(mine).base());
        if (log.empty()) addresses_.erase(it);
    }
}

}  // namespace zs
