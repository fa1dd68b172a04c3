// The map from paths to pages: top-level routes and shells, in the order they
// are tried. A shell is a frame page with an inner area of its own; the routes
// listed under it are shown inside that area while the frame stays.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

#include "toolkit/routing/route_pattern.h"

class QWidget;

namespace tk {

using PageBuilder = std::function<QWidget*(const RouteMatch&)>;
using ShellBuilder = std::function<QWidget*(QWidget* innerArea, const RouteMatch&)>;

struct Route {
    RoutePattern pattern;
    PageBuilder build;
};

struct Shell {
    ShellBuilder build;
    QList<Route> routes;

    Shell& route(const QString& pattern, PageBuilder page) {
        routes.append(Route{RoutePattern(pattern), std::move(page)});
        return *this;
    }
};

inline Route route(const QString& pattern, PageBuilder build) {
    return Route{RoutePattern(pattern), std::move(build)};
}
inline Shell shell(ShellBuilder build, QList<Route> routes) {
    return Shell{std::move(build), std::move(routes)};
}

// Where a path leads: the route that matched, and the shell it lives in (an index
// into the table's shells) when it is a shell route.
struct Resolution {
    RouteMatch match;
    const Route* route = nullptr;
    int shell = -1;
    const Shell* shellEntry = nullptr;
};

class RouteTable {
public:
    RouteTable& add(Route route);
    RouteTable& add(Shell shell);
    RouteTable& route(const QString& pattern, PageBuilder build) {
        return add(tk::route(pattern, std::move(build)));
    }

    // The page shown for a path that matches nothing. Without one the router shows
    // a plain built-in page.
    void setNotFound(PageBuilder build) { notFound_ = std::move(build); }
    const PageBuilder& notFound() const { return notFound_; }

    // The first entry that matches `location`, in table order.
    std::optional<Resolution> resolve(const QString& location) const;

    int size() const { return int(entries_.size()); }
    int shellCount() const { return shellCount_; }
    // Every pattern in table order, shell routes at their shell's place.
    QStringList patterns() const;

private:
    struct ShellSlot {
        Shell shell;
        int index;
    };
    QList<std::variant<Route, ShellSlot>> entries_;
    int shellCount_ = 0;
    PageBuilder notFound_;
};

}  // namespace tk
