#pragma once
// Reply and request helpers shared by every endpoint.
#include "http_message.h"
#include "messages.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zs::http {

using Json = nlohmann::ordered_json;

// Thrown by handlers; turned into a JSON failure reply with an Arabic message.
struct ApiError {
    int status;
    std::string message;
};

inline constexpr size_t kMaxBodyBytes = 64 * 1024;

// JSON text as every reply carries it: compact, invalid UTF-8 replaced.
std::string serialise(const Json& value);
void sendJson(Response& res, int status, const Json& body);
// A reply body that is already serialised JSON.
void sendSerialised(Response& res, int status, std::string body);
// A stored serialised reply, shared rather than copied.
void sendShared(Response& res, int status, std::shared_ptr<const std::string> body);
void sendError(Response& res, int status, std::string_view message);
// Success reply with the payload under "data".
void sendData(Response& res, const Json& data, int status = 200);

// The body as a JSON object. An empty body gives an empty object when
// allowEmpty is set; anything that is not a JSON object is a 400.
Json parseObject(const Request& req, bool allowEmpty = false);

// Decimal id of a path segment or body field; nothing for anything else.
std::optional<std::int64_t> parseId(std::string_view text);

// True when an If-None-Match value names ETAG (or is "*"). Weak and strong
// tags compare alike, as the header's rules want.
bool etagMatches(std::string_view ifNoneMatch, std::string_view etag);

// The bearer token of the request, or an empty text.
std::string bearerToken(const Request& req);

// Field readers: absent and null give nothing; a value of another kind is a
// 422 with MESSAGE.
std::optional<std::string> optText(const Json& body, const char* key, const char* message);
std::optional<bool> optBool(const Json& body, const char* key, const char* message);
std::optional<std::int64_t> optInt(const Json& body, const char* key, const char* message);

std::string trim(std::string_view s);
size_t charCount(std::string_view utf8);

}  // namespace zs::http
