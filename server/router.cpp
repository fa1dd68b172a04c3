/*
 * Finds the handler for a request by trying the routes in the order they were added. add() cuts a
 * pattern into segments once; match() cuts the raw path the same way, decodes each segment and
 * lets bindRoute() compare the two lists. The first route that fits both path and method wins, so
 * a specific pattern must be added before a general one that also covers it.
 */
#include "router.h"

#include <optional>

namespace zs::http {

namespace {

// The pieces are views into PATH, which must not be empty and must outlive them. Empty segments
// are kept: "/a/" gives "a" and "", so it does not match the pattern "/a".
std::vector<std::string_view> split(std::string_view path) {
    std::vector<std::string_view> out;
    // The leading "/" opens the first segment.
    path.remove_prefix(1);
    while (true) {
        const size_t slash = path.find('/');
        out.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return out;
}

// The route's parameters for SEGMENTS, or nothing when it does not match.
std::optional<std::vector<std::string>> bindRoute(const Route& route,
                                                  const std::vector<std::string>& segments) {
    std::vector<std::string> params;
    const auto& pattern = route.segments;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == "*") {
            if (i >= segments.size()) return std::nullopt;
            params.insert(params.end(), segments.begin() + static_cast<long>(i), segments.end());
            return params;
        }
        if (i >= segments.size()) return std::nullopt;
        if (pattern[i].front() == ':')
            params.push_back(segments[i]);
        else if (pattern[i] != segments[i])
            return std::nullopt;
    }
    // The loop ends with the pattern, so "/a/b" gets through it against "/a"; the extra segment is
    // refused here.
    if (pattern.size() != segments.size()) return std::nullopt;
    return params;
}

}  // namespace

void Router::add(std::string method, std::string_view pattern, Handler handler, Work work) {
    Route route{std::move(method), {}, std::move(handler), work};
    for (std::string_view s : split(pattern)) route.segments.emplace_back(s);
    routes_.push_back(std::move(route));
}

Router::Match Router::match(std::string_view method, std::string_view rawPath) const {
    Match m;
    if (rawPath.empty() || rawPath.front() != '/') {
        m.status = 400;
        return m;
    }
    std::vector<std::string> segments;
    for (std::string_view raw : split(rawPath)) {
        auto decoded = percentDecode(raw, false);
        if (!decoded || hasControlBytes(*decoded)) {
            m.status = 400;
            return m;
        }
        segments.push_back(std::move(*decoded));
    }
    const std::string_view wanted = method == "HEAD" ? std::string_view("GET") : method;
    for (const Route& route : routes_) {
        auto params = bindRoute(route, segments);
        if (!params) continue;
        if (route.method == wanted) {
            // Points into routes_, so a later add() can leave it dangling.
            m.route = &route;
            m.params = std::move(*params);
            // An earlier route may have matched the path under another method and left 405 and its
            // allow list behind.
            m.status = 0;
            m.allow.clear();
            return m;
        }
        if (m.allow.find(route.method) == std::string::npos) {
            if (!m.allow.empty()) m.allow += ", ";
            m.allow += route.method;
            if (route.method == "GET") m.allow += ", HEAD";
        }
        m.status = 405;
    }
    if (m.status == 0) m.status = 404;
    return m;
}

}  // namespace zs::http
