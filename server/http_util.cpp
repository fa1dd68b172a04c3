/*
 * Builds JSON replies and turns request text into checked values. sendError and sendData wrap
 * their payload and pass it to sendJson, which translates the message if needed and hands the text
 * to sendSerialised. sendShared skips that path, so a stored body goes out in whatever language it
 * was stored. On the request side, parseObject and the opt readers throw ApiError on bad input,
 * while parseId and bearerToken answer with an empty result.
 */
#include "http_util.h"

namespace zs::http {

std::string serialise(const Json& value) {
    // Replace invalid UTF-8 rather than fail the reply.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void sendJson(Response& res, int status, const Json& body) {
    // Only a top-level "message" string is translated; one nested under "data" goes out as it
    // stands. Arabic replies skip the lookup and the copy.
    if (res.language != msg::Language::Arabic && body.is_object()) {
        const auto message = body.find("message");
        if (message != body.end() && message->is_string()) {
            Json translated = body;
            translated["message"] =
                msg::inLanguage(message->get_ref<const std::string&>(), res.language);
            sendSerialised(res, status, serialise(translated));
            return;
        }
    }
    sendSerialised(res, status, serialise(body));
}

void sendSerialised(Response& res, int status, std::string body) {
    res.status = status;
    res.body = std::move(body);
    // Each of the two senders clears the other's body field, so a Response filled twice never
    // holds both an owned and a shared body.
    res.sharedBody.reset();
    res.headers.set("Content-Type", "application/json; charset=utf-8");
}

void sendShared(Response& res, int status, std::shared_ptr<const std::string> body) {
    res.status = status;
    res.body.clear();
    res.sharedBody = std::move(body);
    res.headers.set("Content-Type", "application/json; charset=utf-8");
}

void sendError(Response& res, int status, std::string_view message) {
    sendJson(res, status, Json{{"success", false}, {"message", std::string(message)}});
}

void sendData(Response& res, const Json& data, int status) {
    sendJson(res, status, Json{{"success", true}, {"data", data}});
}

Json parseObject(const Request& req, bool allowEmpty) {
    if (req.body.size() > kMaxBodyBytes) throw ApiError{400, msg::kTooLarge};
    bool blank = true;
    for (char c : req.body)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') blank = false;
    if (blank) {
        if (allowEmpty) return Json::object();
        throw ApiError{400, msg::kMalformed};
    }
    // With exceptions turned off, bad syntax comes back as a discarded value, so it ends in the
    // same 400 as valid JSON of another kind, such as [1].
    Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) throw ApiError{400, msg::kMalformed};
    return body;
}

std::optional<std::int64_t> parseId(std::string_view text) {
    // Eighteen nines are below the int64 maximum of about 9.22e18, so the loop cannot overflow.
    // Leading zeros pass, so "007" gives 7, while "0" is refused further down.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v <= 0) return std::nullopt;
    return v;
}

bool etagMatches(std::string_view list, std::string_view etag) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        std::string tag = trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (tag == "*") return true;
        // Only the list's side loses its weak prefix, so ETAG must be passed without one. For the
        // list W/"a", "b" and the etag "b", the first entry becomes "a" and fails, and the second
        // matches.
        if (tag.rfind("W/", 0) == 0) tag.erase(0, 2);
        if (tag == etag) return true;
    }
    return false;
}

std::string bearerToken(const Request& req) {
    const std::string header = req.header("Authorization");
    constexpr std::string_view kPrefix = "Bearer ";
    if (header.size() <= kPrefix.size() || header.compare(0, kPrefix.size(), kPrefix) != 0)
        return {};
    return trim(std::string_view(header).substr(kPrefix.size()));
}

std::optional<std::string> optText(const Json& body, const char* key, const char* message) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw ApiError{422, message};
    return it->get<std::string>();
}

std::optional<bool> optBool(const Json& body, const char* key, const char* message) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) return std::nullopt;
    if (!it->is_boolean()) throw ApiError{422, message};
    return it->get<bool>();
}

std::optional<std::int64_t> optInt(const Json& body, const char* key, const char* message) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) return std::nullopt;
    if (it->is_number_integer()) {
        // This must come before the signed read: 18446744073709551615 converted to int64 would
        // become -1 and pass the range check below.
        if (it->is_number_unsigned() &&
            it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
            throw ApiError{422, message};
        const auto v = it->get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) throw ApiError{422, message};
        return v;
    }
    throw ApiError{422, message};
}

std::string trim(std::string_view s) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

size_t charCount(std::string_view utf8) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so this counts code points: the
    // two bytes C3 A9 count as one.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace zs::http
