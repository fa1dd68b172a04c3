#pragma once
// Serialised list replies of the public catalogue, each kept with the
// catalogue version it was read at and ignored once that version has
// passed. Lookups share a lock; a reply is never copied under it.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace zs {

// One reply's bytes with their entity tag.
struct StoredReply {
    std::shared_ptr<const std::string> body;
    std::string etag;
};

// One success reply {"success":true,"data":[...]} in serialised form, with
// its elements kept apart so that a reply with only the first few can be
// put together without serialising again.
class ListReply {
public:
    explicit ListReply(std::vector<std::string> items);
    size_t size() const { return items_.size(); }
    // The reply with the first COUNT elements (all of them when COUNT is
    // larger). The few counts asked for most are made once and kept.
    StoredReply first(size_t count) const;
    const StoredReply& whole() const { return whole_; }

private:
    std::vector<std::string> items_;
    StoredReply whole_;
    mutable std::mutex mutex_;
    mutable std::map<size_t, StoredReply> parts_;
};

class ReplyCache {
public:
    using Entry = std::shared_ptr<const ListReply>;
    // The reply stored under KEY for VERSION, or nothing.
    Entry find(const std::string& key, std::uint64_t version) const;
    void store(const std::string& key, std::uint64_t version, Entry reply);

private:
    struct Slot {
        std::uint64_t version;
        Entry reply;
    };
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Slot> slots_;
};

}  // namespace zs
