/*
 * Header field lookup, query lookup and percent-decoding for requests. Field names are matched
 * through equalsNoCase. queryValue splits the raw query first and runs percentDecode on the
 * pieces, so an encoded "&" or "=" stays inside its value.
 */
#include "http_message.h"

namespace zs::http {

namespace {

// ASCII letters only, whatever the locale; other bytes pass unchanged.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

void Fields::add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

// The new field goes to the end. NAME is read again after the erase, so it must not view a name
// stored here.
void Fields::set(std::string_view name, std::string value) {
    erase(name);
    fields_.emplace_back(std::string(name), std::move(value));
}

void Fields::erase(std::string_view name) {
    std::erase_if(fields_, [&](const auto& f) { return equalsNoCase(f.first, name); });
}

// The view points into the stored value and lasts only until the fields change.
std::optional<std::string_view> Fields::find(std::string_view name) const {
    for (const auto& [n, v] : fields_)
        if (equalsNoCase(n, name)) return std::string_view(v);
    return std::nullopt;
}

const std::string& Request::param(size_t index) const {
    // Static, so the reference returned for an index out of range stays valid.
    static const std::string kNone;
    return index < params.size() ? params[index] : kNone;
}

// With the query a=1&b=x%26y, "b" skips the first pair and yields "x&y".
std::optional<std::string> Request::queryValue(std::string_view name) const {
    std::string_view rest = query;
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        const size_t eq = pair.find('=');
        const auto key = percentDecode(pair.substr(0, eq), true);
        // A key that does not decode is passed over, not reported.
        if (!key || *key != name) continue;
        // A bare "flag" is present but empty, unlike an absent name.
        if (eq == std::string_view::npos) return std::string();
        // A value that does not decode is kept as sent: the reader refuses it.
        const std::string_view raw = pair.substr(eq + 1);
        return percentDecode(raw, true).value_or(std::string(raw));
    }
    return std::nullopt;
}

std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // A digit missing at the end counts as invalid, so "%4" fails like "%4g".
            const int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            const int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) return std::nullopt;
            // "%41" gives 4 * 16 + 1 = 65, the letter A.
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool hasControlBytes(std::string_view text) {
    // Unsigned, because bytes from 0x80 up would be negative in a signed char and pass for control
    // bytes.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace zs::http
