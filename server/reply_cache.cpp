#include "reply_cache.h"

#include "crypto.h"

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

StoredReply stored(std::string body) {
    std::string etag = crypto::contentTag(body);
    return StoredReply{std::make_shared<const std::string>(std::move(body)), std::move(etag)};
}

// Shorter replies kept per list: the client asks for one count, so a few
// cover every real use, and a scan of all counts cannot grow the memory.
constexpr size_t kKeptParts = 4;

}  // namespace

ListReply::ListReply(std::vector<std::string> items)
    : items_(std::move(items)), whole_(stored(join(items_, items_.size()))) {}

StoredReply ListReply::first(size_t count) const {
    if (count >= items_.size()) return whole_;
    {
        std::lock_guard lock(mutex_);
        if (const auto it = parts_.find(count); it != parts_.end()) return it->second;
    }
    StoredReply made = stored(join(items_, count));
    std::lock_guard lock(mutex_);
    if (parts_.size() < kKeptParts) parts_.emplace(count, made);
    return made;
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
