/*
 * Connects each path pattern to a builder for its screen, and creates the routers that run on that
 * table. appRouteTable fills a table with top-level routes and two shells, home and console, whose
 * frames surround their own pages. createRouter hands such a table to a new router;
 * createAppRouter and routerProvider settle the start location and then go through it. The create
 * functions give a new router on each call, while routerProvider keeps one for its callers to
 * share.
 */
#include "app/router/app_router.h"

#include "app/routes/routes.h"

#include <QPointer>

#include "app/screens/admin/admin_ai_tab.h"
#include "app/screens/admin/admin_contracts_tab.h"
#include "app/screens/admin/admin_dashboard_tab.h"
#include "app/screens/admin/admin_live_tab.h"
#include "app/screens/admin/admin_screen.h"
#include "app/screens/admin/admin_settings_tab.h"
#include "app/screens/admin/app_admin_screen.h"
#include "app/screens/auth/forgot_password_screen.h"
#include "app/screens/auth/login_screen.h"
#include "app/screens/auth/register_screen.h"
#include "app/screens/book_visit/book_visit_screen.h"
#include "app/screens/bookings/bookings_tab.h"
#include "app/screens/compare/compare_screen.h"
#include "app/screens/faq_screen.h"
#include "app/screens/home/home_screen.h"
#include "app/screens/main/main_tab.h"
#include "app/screens/maintenance/maintenance_screen.h"
#include "app/screens/map/map_tab.h"
#include "app/screens/news/news_detail_screen.h"
#include "app/screens/news/news_list_screen.h"
#include "app/screens/not_found/not_found_screen.h"
#include "app/screens/notifications/notifications_screen.h"
#include "app/screens/profile/profile_edit_screen.h"
#include "app/screens/profile/profile_tab.h"
#include "app/screens/property/property_detail_screen.h"
#include "app/screens/search_screen.h"
#include "app/screens/services/services_screen.h"
#include "app/screens/shop/shop_detail_screen.h"
#include "app/screens/splash_screen.h"
#include "app/screens/station/station_detail_screen.h"
#include "app/screens/stations/stations_tab.h"

namespace zarvel::app {
namespace {

namespace P = routes::pattern;

// Puts the home shell's inner widget inside a HomeScreen, which also gets the actual location that
// matched, such as "/home/map".
QWidget* homeFrame(QWidget* inner, const tk::RouteMatch& match) {
    return new HomeScreen(inner, match.location);
}

QWidget* consoleFrame(QWidget* inner, const tk::RouteMatch& match) {
    return new AdminScreen(inner, match.location);
}

}  // namespace

// Returns the list that routes keeps, not a copy. A new tab needs its path there as well as a
// route in the home shell below, since the two are written separately.
const QStringList& homeTabPaths() {
    return routes::homeTabs();
}

const QStringList& consolePaths() {
    return routes::consolePages();
}

// Each call builds a new table. The builders create screens without a parent, so whoever runs a
// builder must take ownership of the result.
tk::RouteTable appRouteTable() {
    tk::RouteTable table;
    table.route(P::splash, [](const tk::RouteMatch&) -> QWidget* { return new SplashScreen; });
    table.route(P::maintenance,
                [](const tk::RouteMatch&) -> QWidget* { return new MaintenanceScreen; });
    table.route(P::login, [](const tk::RouteMatch&) -> QWidget* { return new LoginScreen; });
    table.route(P::registration,
                [](const tk::RouteMatch&) -> QWidget* { return new RegisterScreen; });
    table.route(P::forgotPassword,
                [](const tk::RouteMatch&) -> QWidget* { return new ForgotPasswordScreen; });
    // Starts with the frame and no routes; the tabs follow in the same order as homeTabPaths.
    tk::Shell home{homeFrame, {}};
    home.route(P::homeMain, [](const tk::RouteMatch&) -> QWidget* { return new MainTab; });
    home.route(P::homeMap, [](const tk::RouteMatch&) -> QWidget* { return new MapTab; });
    home.route(P::homeStations, [](const tk::RouteMatch&) -> QWidget* { return new StationsTab; });
    home.route(P::homeBookings, [](const tk::RouteMatch&) -> QWidget* { return new BookingsTab; });
    home.route(P::homeProfile, [](const tk::RouteMatch&) -> QWidget* { return new ProfileTab; });
    // The shell is moved into the table, so its routes must be complete by now: one put on home
    // after this would not reach the table.
    table.add(std::move(home));
    // The name given to param must be the one after the colon in the pattern: "/station/17"
    // against "/station/:id" gives "17".
    table.route(P::station, [](const tk::RouteMatch& m) -> QWidget* {
        return new StationDetailScreen(m.param("id"));
    });
    table.route(P::shop, [](const tk::RouteMatch& m) -> QWidget* {
        return new ShopDetailScreen(m.param("id"));
    });
    table.route(P::property, [](const tk::RouteMatch& m) -> QWidget* {
        return new PropertyDetailScreen(m.param("id"));
    });
    table.route(P::compare, [](const tk::RouteMatch&) -> QWidget* { return new CompareScreen; });
    table.route(P::bookVisit, [](const tk::RouteMatch& m) -> QWidget* {
        return new BookVisitScreen(m.param("propertyId"));
    });
    table.route(P::search, [](const tk::RouteMatch&) -> QWidget* { return new SearchScreen; });
    table.route(P::services, [](const tk::RouteMatch&) -> QWidget* { return new ServicesScreen; });
    table.route(P::appAdmin, [](const tk::RouteMatch&) -> QWidget* { return new AppAdminScreen; });
    table.route(P::notifications,
                [](const tk::RouteMatch&) -> QWidget* { return new NotificationsScreen; });
    table.route(P::profileEdit,
                [](const tk::RouteMatch&) -> QWidget* { return new ProfileEditScreen; });
    table.route(P::faq, [](const tk::RouteMatch&) -> QWidget* { return new FaqScreen; });
    table.route(P::news, [](const tk::RouteMatch&) -> QWidget* { return new NewsListScreen; });
    table.route(P::newsArticle, [](const tk::RouteMatch& m) -> QWidget* {
        return new NewsDetailScreen(m.param("id"));
    });
    tk::Shell console{consoleFrame, {}};
    console.route(P::consoleDashboard,
                  [](const tk::RouteMatch&) -> QWidget* { return new AdminDashboardTab; });
    console.route(P::consoleLive,
                  [](const tk::RouteMatch&) -> QWidget* { return new AdminLiveTab; });
    console.route(P::consoleAi, [](const tk::RouteMatch&) -> QWidget* { return new AdminAiTab; });
    console.route(P::consoleContracts,
                  [](const tk::RouteMatch&) -> QWidget* { return new AdminContractsTab; });
    console.route(P::consoleSettings,
                  [](const tk::RouteMatch&) -> QWidget* { return new AdminSettingsTab; });
    table.add(std::move(console));
    // Gets the whole location, as no pattern matched and there are no parameters to read.
    table.setNotFound(
        [](const tk::RouteMatch& match) -> QWidget* { return new NotFoundScreen(match.location); });
    return table;
}

// The variable is read again on each call; when it is unset Qt gives an empty string, which counts
// as no request.
QString appStartLocation() {
    return tk::Router::startLocation(routes::start(), qEnvironmentVariable("ZARVEL_START_PATH"));
}

tk::Router* createRouter(const QString& location, QWidget* parent) {
    return new tk::Router(appRouteTable(), location, parent);
}

// Takes the requested path from its caller and, unlike appStartLocation, does not look at the
// environment.
tk::Router* createAppRouter(const QString& requestedStart, QWidget* parent) {
    return createRouter(tk::Router::startLocation(routes::start(), requestedStart), parent);
}

tk::Router& routerProvider() {
    // QPointer turns null when the router is destroyed, for example together with the frame that
    // owns it. The next call then creates a new router at the start location, so callers should
    // not keep the reference beyond the router's life.
    static QPointer<tk::Router> router;
    if (!router) router = createRouter(appStartLocation());
    return *router;
}

}  // namespace zarvel::app
