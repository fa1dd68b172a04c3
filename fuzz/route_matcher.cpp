// The route matcher on any location: against a table shaped like the app's map,
// and against a pattern of the input's own (its first line, when it has one).
// A match captures only non-empty parameters without "/", and filling the
// pattern with those parameters again leads back to the same match.
#include <QSet>
#include <QUrl>

#include "fuzz_check.h"
#include "toolkit/routing/route_table.h"

using zarvel::fuzz::require;

namespace {

// Each null stands where a route or shell would otherwise carry something to build: the target
// only resolves locations and reads patterns and captured values, so nothing here is built. Fixed
// paths such as "/profile/edit" and parameter paths such as "/news/:id" are mixed on purpose of
// coverage.
tk::RouteTable appShapedTable() {
    tk::RouteTable table;
    for (const char* path :
         {"/splash", "/maintenance", "/auth/login", "/auth/register", "/auth/forgot-password"})
        table.route(QString::fromLatin1(path), nullptr);
    table.add(tk::shell(nullptr,
                        {tk::route("/home/main", nullptr), tk::route("/home/map", nullptr),
                         tk::route("/home/stations", nullptr), tk::route("/home/bookings", nullptr),
                         tk::route("/home/profile", nullptr)}));
    for (const char* path : {"/station/:id", "/shop/:id", "/property/:id", "/compare",
                             "/book-visit/:propertyId", "/search", "/services", "/app-admin",
                             "/notifications", "/profile/edit", "/faq", "/news", "/news/:id"})
        table.route(QString::fromLatin1(path), nullptr);
    table.add(tk::shell(nullptr,
                        {tk::route("/admin/dashboard", nullptr), tk::route("/admin/live", nullptr),
                         tk::route("/admin/ai", nullptr), tk::route("/admin/contracts", nullptr),
                         tk::route("/admin/settings", nullptr)}));
    return table;
}

// The pattern with every parameter segment replaced by its value, percent-encoded.
QString fill(const tk::RoutePattern& pattern, const tk::RouteMatch& match) {
    // A leading "/" gives an empty first segment, so "/shop/:id" splits into "", "shop" and ":id",
    // and the join puts the slash back.
    QStringList segments = pattern.text().split(QLatin1Char('/'));
    // A lone ":" has no name after it and stays literal text. Encoding turns a value like "a?b"
    // into "a%3Fb", which keeps it from being read as the start of a query.
    for (QString& segment : segments)
        if (segment.size() > 1 && segment.startsWith(QLatin1Char(':')))
            segment = QString::fromLatin1(QUrl::toPercentEncoding(match.param(segment.mid(1))));
    return segments.join(QLatin1Char('/'));
}

// Serves both the table's patterns and the input's own, so it can rely only on what holds for any
// pattern that has matched.
void checkMatch(const tk::RoutePattern& pattern, const tk::RouteMatch& match) {
    for (const QString& value : match.params)
        require(!value.isEmpty() && !value.contains(QLatin1Char('/')),
                "a parameter is one non-empty segment", qPrintable(value));
    // Names go through a set because captures are looked up by name: "/:id/:id" can hold only one
    // value for "id".
    const QStringList names = pattern.parameterNames();
    require(match.params.size() == QSet<QString>(names.begin(), names.end()).size(),
            "every parameter is captured", qPrintable(pattern.text()));
    const QString filled = fill(pattern, match);
    // The result is tested before it is dereferenced, so a failed second match is reported as a
    // failed check.
    const auto again = pattern.match(filled);
    require(again && again->params == match.params, "a filled pattern matches again",
            qPrintable(filled));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and shared, unchanged, by all later ones.
    static const tk::RouteTable table = appShapedTable();
    // Bytes that are not UTF-8 become replacement characters, so any input gives a usable string.
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = input.indexOf(QLatin1Char('\n'));
    // Only the first newline splits: "/a/:x\n/a/7" gives the pattern "/a/:x" and the location
    // "/a/7". Later newlines stay in the location.
    const QString location = newline < 0 ? input : input.mid(newline + 1);

    if (const auto resolution = table.resolve(location)) {
        require(resolution->route != nullptr, "a resolution names its route");
        require(resolution->match.location == location, "a match keeps its location");
        checkMatch(resolution->route->pattern, resolution->match);
    }
    // Without a newline there is no pattern to try. An input that starts with one gives an empty
    // pattern, which is still tried.
    if (newline < 0) return 0;
    const tk::RoutePattern pattern(input.left(newline));
    if (const auto match = pattern.match(location)) {
        require(pattern.isValid(), "only a valid pattern matches");
        checkMatch(pattern, *match);
    }
    return 0;
}
