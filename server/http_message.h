#pragma once
// A request as the endpoints see it and the reply they fill in: plain values,
// with nothing of the transport in them, so that handlers, tests and fuzz
// targets build them by hand.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "messages.h"

namespace zs::http {

// Header fields in arrival order; names compare without regard to case.
class Fields {
public:
    void add(std::string name, std::string value);
    // Replaces every field of that name.
    void set(std::string_view name, std::string value);
    void erase(std::string_view name);
    // The first value of NAME, or nothing.
    std::optional<std::string_view> find(std::string_view name) const;
    std::string value(std::string_view name) const { return std::string(find(name).value_or("")); }
    bool has(std::string_view name) const { return find(name).has_value(); }
    size_t size() const { return fields_.size(); }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

bool equalsNoCase(std::string_view a, std::string_view b);

struct Request {
    std::string method;
    // The path as sent (still percent-encoded) and the query after "?".
    std::string path;
    std::string query;
    Fields headers;
    std::string body;
    // The client's network address, as text.
    std::string remoteAddress;
    // The decoded path segments that the route's parameters matched, in order.
    std::vector<std::string> params;

    const std::string& param(size_t index) const;
    std::string header(std::string_view name) const { return headers.value(name); }
    // The first value of a query parameter, decoded ("+" is a space).
    std::optional<std::string> queryValue(std::string_view name) const;
};

struct Response {
    int status = 200;
    // The language of the reply's "message", from the request's Accept-Language.
    msg::Language language = msg::Language::Arabic;
    Fields headers;
    std::string body;
    // A stored reply shared by many requests; sent in place of body when set.
    std::shared_ptr<const std::string> sharedBody;

    const std::string& content() const { return sharedBody ? *sharedBody : body; }
};

// Percent-decodes TEXT; "+" becomes a space when plusIsSpace. Nothing for a
// malformed escape.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace);

// True when TEXT holds a byte below 0x20 or 0x7f: never part of a name we serve.
bool hasControlBytes(std::string_view text);

}  // namespace zs::http
