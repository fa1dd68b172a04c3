/*
 * Holds plain routes and shells in one list and searches it from the front, going into a shell's
 * routes at the shell's place. The order of the add() calls therefore decides between patterns
 * that overlap.
 */
#include "toolkit/routing/route_table.h"

#include <QStringList>

namespace tk {

RouteTable& RouteTable::add(Route route) {
    Q_ASSERT_X(route.pattern.isValid(), "RouteTable", qPrintable(route.pattern.text()));
    entries_.append(std::move(route));
    return *this;
}

RouteTable& RouteTable::add(Shell shell) {
    for (const Route& route : shell.routes)
        Q_ASSERT_X(route.pattern.isValid(), "RouteTable", qPrintable(route.pattern.text()));
    // The index counts shells alone: after a route, a shell, a route and a shell, the shells have
    // 0 and 1.
    entries_.append(ShellSlot{std::move(shell), shellCount_++});
    return *this;
}

// The result points into entries_, so it must not be kept across a later add().
std::optional<Resolution> RouteTable::resolve(const QString& location) const {
    for (const auto& entry : entries_) {
        if (const auto* page = std::get_if<Route>(&entry)) {
            if (auto m = page->pattern.match(location)) return Resolution{*m, page, -1, nullptr};
            continue;
        }
        const auto& slot = std::get<ShellSlot>(entry);
        for (const Route& inner : slot.shell.routes)
            if (auto m = inner.pattern.match(location))
                return Resolution{*m, &inner, slot.index, &slot.shell};
    }
    return std::nullopt;
}

QStringList RouteTable::patterns() const {
    QStringList out;
    for (const auto& entry : entries_) {
        if (const auto* page = std::get_if<Route>(&entry)) {
            out << page->pattern.text();
            continue;
        }
        for (const Route& inner : std::get<ShellSlot>(entry).shell.routes)
            out << inner.pattern.text();
    }
    return out;
}

}  // namespace tk
