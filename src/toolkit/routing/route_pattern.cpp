/*
 * Splits patterns and locations into segments by one shared rule and compares them in pairs. The
 * constructor does the pattern's half once; match() does the location's half on each call and
 * collects the parameters. A malformed pattern keeps its text but stays invalid and matches
 * nothing.
 */
#include "toolkit/routing/route_pattern.h"

#include <QUrl>

namespace tk {
namespace {

// "/a/b" -> {"a", "b"}; "/" -> {}; nothing when the path is not absolute or has an
// empty segment ("//", a trailing "/").
std::optional<QStringList> splitPath(const QString& path) {
    if (!path.startsWith(u'/')) return std::nullopt;
    if (path.size() == 1) return QStringList{};
    QStringList segments = path.mid(1).split(u'/');
    for (const QString& segment : segments)
        if (segment.isEmpty()) return std::nullopt;
    return segments;
}

bool isParameter(const QString& segment) {
    return segment.size() > 1 && segment.startsWith(u':');
}

}  // namespace

RoutePattern::RoutePattern(const QString& pattern) : text_(pattern) {
    auto segments = splitPath(pattern);
    if (!segments) return;
    for (const QString& segment : *segments)
        if (segment == QLatin1String(":")) return;
    segments_ = *segments;
    valid_ = true;
}

QStringList RoutePattern::parameterNames() const {
    QStringList names;
    for (const QString& segment : segments_)
        if (isParameter(segment)) names << segment.mid(1);
    return names;
}

// Cuts at whichever mark comes first: "/a?x#y" and "/a#y?x" both give "/a".
QString RoutePattern::pathPart(const QString& location) {
    for (qsizetype i = 0; i < location.size(); ++i)
        if (location[i] == u'?' || location[i] == u'#') return location.left(i);
    return location;
}

std::optional<RouteMatch> RoutePattern::match(const QString& location) const {
    if (!valid_) return std::nullopt;
    const auto segments = splitPath(pathPart(location));
    // Equal counts keep the indexing below in range: "/station/:id" has two segments, so
    // "/station/5/map" with three is turned away here.
    if (!segments || segments->size() != segments_.size()) return std::nullopt;

    RouteMatch result{location, text_, {}};
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        const QString& want = segments_[i];
        const QString& have = (*segments)[i];
        if (!isParameter(want)) {
            // Fixed segments are compared as written, case included and without percent-decoding.
            if (want != have) return std::nullopt;
            continue;
        }
        // Decoded once; "%2F" must not smuggle a separator into an id.
        const QString value = QUrl::fromPercentEncoding(have.toUtf8());
        if (value.isEmpty() || value.contains(u'/')) return std::nullopt;
        // A name used twice keeps the last value: "/:a/:a" on "/1/2" gives a = "2".
        result.params.insert(want.mid(1), value);
    }
    return result;
}

}  // namespace tk
