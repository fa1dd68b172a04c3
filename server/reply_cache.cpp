/*
 * Joins ready-made JSON elements into list replies and caches them by key and version. ListReply
 * builds the full text once and shorter ones on request; ReplyCache hands out shared pointers, so
 * a reply outlives the replacement of its slot.
 */
#include "reply_cache.h"

#include <mutex>

namespace zs {

namespace {

std::string join(const std::vector<std::string>& items, size_t count) {
    constexpr std::string_view kHead = "{\"success\":true,\"data\":[", kTail = "]}";
    // Reserves one byte per element for commas, one more than needed unless the list is empty.
    size_t bytes = kHead.size() + kTail.size() + count;
    for (size_t i = 0; i < count; ++i) bytes += items[i].size();
    std::string out;
    out.reserve(bytes);
    out += kHead;
    for (size_t i = 0; i < count; ++i) {
        if (i) out += ',';
        out += items[i];
    }
    out += kTail;
    return out;
}

}  // namespace

ListReply::ListReply(std::vector<std::string> items)
    : items_(std::move(items)), whole_(join(items_, items_.size())) {}

std::string ListReply::first(size_t count) const {
    return count >= items_.size() ? whole_ : join(items_, count);
}

ReplyCache::Entry ReplyCache::find(const std::string& key, std::uint64_t version) const {
    std::shared_lock lock(mutex_);
    const auto it = slots_.find(key);
    if (it == slots_.end() || it->second.version != version) return nullptr;
    return it->second.reply;
}

void ReplyCache::store(const std::string& key, std::uint64_t version, Entry reply) {
    std::unique_lock lock(mutex_);
    // A new key gets a slot with a null reply, so the reply is tested before its version. An equal
    // version overwrites.
    Slot& slot = slots_[key];
    // A slower reader may finish after a newer one: keep the newer reply.
    if (slot.reply && slot.version > version) return;
    slot = Slot{version, std::move(reply)};
}

}  // namespace zs
