// A stand-in page for a screen that is not built yet: it names the route pattern
// and the parameters it was given, and keeps them as properties ("routePattern",
// "routeParams") so that tests can see what a route hands to its screen.
#pragma once

#include <QWidget>

#include "toolkit/routing/route_pattern.h"

namespace zarvel::app {

class PlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderScreen(const tk::RouteMatch& match, QWidget* parent = nullptr);
};

}  // namespace zarvel::app
