// The whole application against the reference server with its demo data, one
// server for the suite, and every location of the route map.
#pragma once

#include <QRegularExpression>

#include "screen_fixture.h"
#include "toolkit/routing/route_table.h"

namespace zarvel::testing {

class DesktopFixture : public ReferenceScreenFixture {
protected:
    static void signInAsAdmin() { signInAs(ReferenceServer::adminAccount()); }

    // Every location of the route map, with a demo record for each id.
    static QStringList routeMapLocations() {
        static const QRegularExpression parameter(QStringLiteral(":[A-Za-z]+"));
        QStringList locations;
        // Taken by value because replace() edits the string in place. A pattern such as
        // "/station/:id" becomes "/station/1".
        for (QString pattern : app::appRouteTable().patterns())
            locations << pattern.replace(parameter, QStringLiteral("1"));
        return locations;
    }
};

}  // namespace zarvel::testing
