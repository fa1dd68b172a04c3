// Path patterns such as "/station/:id". A segment that starts with ":" captures
// exactly one non-empty segment of the path; every other segment must be equal.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace tk {

// What a path matched: the path itself, the pattern it matched and the captured
// parameters, percent-decoded.
struct RouteMatch {
    QString location;
    QString pattern;
    QMap<QString, QString> params;

    QString param(const QString& name) const { return params.value(name); }
};

class RoutePattern {
public:
    explicit RoutePattern(const QString& pattern);

    const QString& text() const { return text_; }
    bool isValid() const { return valid_; }
    QStringList parameterNames() const;

    // The match of `path`, or nothing. A query ("?...") or fragment ("#...") is
    // ignored for matching and never becomes a parameter. A trailing slash, an
    // empty segment or a parameter that decodes to text holding "/" matches nothing.
    std::optional<RouteMatch> match(const QString& path) const;

    // The path without its query and fragment.
    static QString pathPart(const QString& location);

private:
    QString text_;
    QStringList segments_;
    bool valid_ = false;
};

}  // namespace tk
