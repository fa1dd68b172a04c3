/*
 * Holds the process-wide list of clear callbacks, one per registered provider or family, and runs
 * them for clearAllSources().
 */
#include "toolkit/state/provider.h"

#include <algorithm>

namespace tk {

namespace state_detail {

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::add(const void* owner, std::function<void()> clear) {
    entries_.emplace_back(owner, std::move(clear));
}

void Registry::remove(const void* owner) {
    std::erase_if(entries_, [owner](const auto& entry) { return entry.first == owner; });
}

void Registry::clearAll() {
    // A copy, so a callback that adds or removes entries cannot invalidate the loop.
    const auto entries = entries_;
    for (const auto& entry : entries) entry.second();
}

}  // namespace state_detail

void clearAllSources() {
    state_detail::Registry::instance().clearAll();
}

}  // namespace tk
