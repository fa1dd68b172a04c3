// The application's route map: every screen is reached through one of these
// paths, and nothing but path parameters passes between screens.
#pragma once

#include <QString>
#include <QStringList>

#include "toolkit/routing/route_table.h"
#include "toolkit/routing/router.h"

namespace zarvel::app {

// The home shell's tab paths and the console's page paths, in bar order.
const QStringList& homeTabPaths();
const QStringList& consolePaths();

// Top-level routes and the two shells, in the order they are tried.
tk::RouteTable appRouteTable();

// "/splash", unless the platform asks for another start path (ZARVEL_START_PATH,
// ignored when empty or "/").
QString appStartLocation();

// A router over the route map, starting at `location`.
tk::Router* createRouter(const QString& location, QWidget* parent = nullptr);

// The root application's router: at `requestedStart` when the platform asked for a
// start path other than "/", else at "/splash".
tk::Router* createAppRouter(const QString& requestedStart, QWidget* parent = nullptr);

// The router of the run, created at the start location on first use. The root
// application places it in its frame, which owns it from then on.
tk::Router& routerProvider();

}  // namespace zarvel::app
