/*
 * Sliding-window counting of attempts. A WindowLog keeps each key's events in order of arrival;
 * wait() prunes and asks, add() records. Each limiter calls both under one lock, so no other
 * thread can get in between the check and the count. Times should not run backwards from call to
 * call, because pruning stops at the first event still inside the window.
 */
#include "login_limiter.h"

#include <algorithm>

namespace zs {

namespace {

std::string pairKey(const std::string& account, const std::string& address) {
    // The separator keeps account "a" with address "bc" apart from account "ab" with address "c".
    return account + '\n' + address;
}

}  // namespace

void WindowLog::forget(Log& log, std::int64_t nowMs) const {
    while (!log.empty() && log.front().ms <= nowMs - windowMs_) log.pop_front();
}

void WindowLog::sweep(std::int64_t nowMs) {
    // A full pass runs only after enough growth, which spreads its cost over many calls: 2000
    // surviving keys put the next one at 4000.
    if (logs_.size() < nextSweep_) return;
    for (auto it = logs_.begin(); it != logs_.end();) {
        forget(it->second, nowMs);
        it = it->second.empty() ? logs_.erase(it) : std::next(it);
    }
    nextSweep_ = std::max<size_t>(1024, logs_.size() * 2);
}

std::int64_t WindowLog::wait(const std::string& key, std::int64_t nowMs) {
    sweep(nowMs);
    const auto it = logs_.find(key);
    if (it == logs_.end()) return 0;
    forget(it->second, nowMs);
    // The limit must be at least 1, since front() below needs an event to look at.
    if (it->second.size() < static_cast<size_t>(limit_)) return 0;
    // The oldest event leaving the window frees one.
    return std::max<std::int64_t>(1, it->second.front().ms + windowMs_ - nowMs);
}

void WindowLog::add(const std::string& key, std::int64_t nowMs, const std::string& tag) {
    logs_[key].push_back(Event{nowMs, tag});
}

void WindowLog::drop(const std::string& key, const std::string& tag) {
    const auto it = logs_.find(key);
    if (it == logs_.end()) return;
    std::erase_if(it->second, [&](const Event& e) { return e.tag == tag; });
    if (it->second.empty()) logs_.erase(it);
}

std::optional<std::int64_t> LoginLimiter::begin(const std::string& account,
                                                const std::string& address, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    const std::string pair = pairKey(account, address);
    // All three logs are asked before any is written, so a refused attempt leaves no event behind.
    // Waits of 0, 40000 and 1000 give 40000.
    const std::int64_t waitMs = std::max({pairs_.wait(pair, nowMs), accounts_.wait(account, nowMs),
                                          addresses_.wait(address, nowMs)});
    if (waitMs > 0) return waitMs;
    pairs_.add(pair, nowMs);
    // The tags are crossed: the account's log remembers the address and the address's log the
    // account, which lets succeeded() remove just this pair's events.
    accounts_.add(account, nowMs, address);
    addresses_.add(address, nowMs, account);
    return std::nullopt;
}

void LoginLimiter::succeeded(const std::string& account, const std::string& address) {
    std::lock_guard lock(mutex_);
    // Pair events were added with the default empty tag, so this clears the pair's whole log.
    pairs_.drop(pairKey(account, address), {});
    accounts_.drop(account, address);
    addresses_.drop(address, account);
}

std::optional<std::int64_t> RegistrationLimiter::begin(const std::string& address,
                                                       std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    if (const std::int64_t waitMs = log_.wait(address, nowMs)) return waitMs;
    log_.add(address, nowMs);
    return std::nullopt;
}

}  // namespace zs
