/*
 * Decides whether a link may be opened, and words the reason when it may not. The checks build on
 * each other: characters first, then the form of the scheme, then the list of opened schemes, and
 * last what follows the colon. The first one that fails gives the answer.
 */
#include "url_rule.h"

#include <array>
#include <cctype>

namespace zarvel::host {
namespace {

constexpr std::array<std::string_view, 4> kOpenedSchemes{"http", "https", "mailto", "tel"};

// A scheme starts with a letter; digits, '+', '-' and '.' count only after it, so "1a:" is turned
// down.
bool isSchemeCharacter(char c, bool first) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return true;
    return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string urlRefusal(std::string_view url) {
    if (url.empty()) return "the link is empty";
    // The module hands over encoded addresses: a space, a quote or a control
    // character could only split the handler's command line.
    for (char c : url) {
        // As a signed char, a byte of 0x80 or more would be negative and be reported as a control
        // character or worse, index out of range in the cctype calls.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || c == '"')
            return "the link has characters that an encoded address cannot hold";
    }
    const std::size_t colon = url.find(':');
    bool validScheme = colon != std::string_view::npos && colon > 0;
    for (std::size_t i = 0; validScheme && i < colon; ++i)
        validScheme = isSchemeCharacter(url[i], i == 0);
    if (!validScheme) return "the link has no scheme";
    // Schemes ignore case: "HTTPS:" matches "https".
    const std::string scheme = lowered(url.substr(0, colon));
    bool opened = false;
    for (std::string_view allowed : kOpenedSchemes) opened = opened || scheme == allowed;
    if (!opened)
        return "links of the scheme \"" + scheme +
               "\" are not opened; only http, https, mailto and tel links are";
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        const bool hasHost =
            rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/' && rest[2] != '?';
        if (!hasHost) return "the web link has no host";
    } else if (rest.empty()) {
        return "the " + scheme + " link has no address";
    }
    return {};
}

}  // namespace zarvel::host
