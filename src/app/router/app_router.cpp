/*
 * Maps paths to screen factories and builds routers over that map. appRouteTable registers the
 * stand-alone routes and two shells, whose frame functions wrap the page of the current route.
 * createRouter joins a new table to a start location, and both createAppRouter and routerProvider
 * go through it. They differ in where the start path comes from: the first takes it as an
 * argument, the second reads it from the environment and keeps the router for later calls.
 */
#include "app/router/app_router.h"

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
#include "app/screens/book_visit_screen.h"
#include "app/screens/bookings_tab.h"
#include "app/screens/compare_screen.h"
#include "app/screens/faq_screen.h"
#include "app/screens/home_screen.h"
#include "app/screens/main_tab.h"
#include "app/screens/maintenance_screen.h"
#include "app/screens/map_tab.h"
#include "app/screens/news/news_detail_screen.h"
#include "app/screens/news/news_list_screen.h"
#include "app/screens/notifications_screen.h"
#include "app/screens/profile_edit_screen.h"
#include "app/screens/profile_tab.h"
#include "app/screens/property_detail_screen.h"
#include "app/screens/search_screen.h"
#include "app/screens/services_screen.h"
#include "app/screens/shop_detail_screen.h"
#include "app/screens/splash_screen.h"
#include "app/screens/station_detail_screen.h"
#include "app/screens/stations_tab.h"
#include "toolkit/routing/not_found_page.h"

namespace zarvel::app {
namespace {

using Tabs = QList<QPair<QString, QString>>;

// Label first, path second, in bar order. The same paths are spelled again as routes in
// appRouteTable, so a changed path has to change in both places.
const Tabs& homeTabs() {
    static const Tabs tabs{
        {QStringLiteral("الرئيسية"), QStringLiteral("/home/main")},
        {QStringLiteral("الخريطة"), QStringLiteral("/home/map")},
        {QStringLiteral("المحطات"), QStringLiteral("/home/stations")},
        {QStringLiteral("الحجوزات"), QStringLiteral("/home/bookings")},
        {QStringLiteral("الملف"), QStringLiteral("/home/profile")},
    };
    return tabs;
}

// Keeps the order of the tabs, so index 2 of the home tabs gives "/home/stations".
QStringList pathsOf(const Tabs& tabs) {
    QStringList paths;
    for (const auto& tab : tabs) paths << tab.second;
    return paths;
}

QWidget* homeFrame(QWidget* inner, const tk::RouteMatch& match) {
    return new HomeScreen(inner, match.location);
}

QWidget* consoleFrame(QWidget* inner, const tk::RouteMatch& match) {
    return new AdminScreen(inner, match.location);
}

}  // namespace

const QStringList& homeTabPaths() {
    static const QStringList paths = pathsOf(homeTabs());
    return paths;
}

// The page list belongs to AdminScreen, while the routes for those pages are spelled out in
// appRouteTable; a path that is only in the list would end on the not-found page.
const QStringList& consolePaths() {
    return AdminScreen::pagePaths();
}

// Every call builds a new table. The factories capture nothing and make a new screen at each call,
// without a parent, so whoever calls them has to place or own the widget.
tk::RouteTable appRouteTable() {
    tk::RouteTable table;
    table.route("/splash", [](const tk::RouteMatch&) -> QWidget* { return new SplashScreen; });
    table.route("/maintenance",
                [](const tk::RouteMatch&) -> QWidget* { return new MaintenanceScreen; });
    table.route("/auth/login", [](const tk::RouteMatch&) -> QWidget* { return new LoginScreen; });
    table.route("/auth/register",
                [](const tk::RouteMatch&) -> QWidget* { return new RegisterScreen; });
    table.route("/auth/forgot-password",
                [](const tk::RouteMatch&) -> QWidget* { return new ForgotPasswordScreen; });
    // Routes inside a shell carry their full path, not one relative to the shell. All of them must
    // be registered before the shell is moved into the table, since `home` is not to be used after
    // that.
    tk::Shell home{homeFrame, {}};
    home.route("/home/main", [](const tk::RouteMatch&) -> QWidget* { return new MainTab; });
    home.route("/home/map", [](const tk::RouteMatch&) -> QWidget* { return new MapTab; });
    home.route("/home/stations", [](const tk::RouteMatch&) -> QWidget* { return new StationsTab; });
    home.route("/home/bookings", [](const tk::RouteMatch&) -> QWidget* { return new BookingsTab; });
    home.route("/home/profile", [](const tk::RouteMatch&) -> QWidget* { return new ProfileTab; });
    table.add(std::move(home));
    // The name given to param() must be spelled as in the pattern. "/station/42" hands the screen
    // the string "42"; whether such a station exists is for the screen to find out.
    table.route("/station/:id", [](const tk::RouteMatch& m) -> QWidget* {
        return new StationDetailScreen(m.param("id"));
    });
    table.route("/shop/:id", [](const tk::RouteMatch& m) -> QWidget* {
        return new ShopDetailScreen(m.param("id"));
    });
    table.route("/property/:id", [](const tk::RouteMatch& m) -> QWidget* {
        return new PropertyDetailScreen(m.param("id"));
    });
    table.route("/compare", [](const tk::RouteMatch&) -> QWidget* { return new CompareScreen; });
    // The parameter is called propertyId here, not id as in the other routes, so pattern and
    // lookup must be changed together.
    table.route("/book-visit/:propertyId", [](const tk::RouteMatch& m) -> QWidget* {
        return new BookVisitScreen(m.param("propertyId"));
    });
    table.route("/search", [](const tk::RouteMatch&) -> QWidget* { return new SearchScreen; });
    table.route("/services", [](const tk::RouteMatch&) -> QWidget* { return new ServicesScreen; });
    table.route("/app-admin", [](const tk::RouteMatch&) -> QWidget* { return new AppAdminScreen; });
    table.route("/notifications",
                [](const tk::RouteMatch&) -> QWidget* { return new NotificationsScreen; });
    table.route("/profile/edit",
                [](const tk::RouteMatch&) -> QWidget* { return new ProfileEditScreen; });
    table.route("/faq", [](const tk::RouteMatch&) -> QWidget* { return new FaqScreen; });
    table.route("/news", [](const tk::RouteMatch&) -> QWidget* { return new NewsListScreen; });
    table.route("/news/:id", [](const tk::RouteMatch& m) -> QWidget* {
        return new NewsDetailScreen(m.param("id"));
    });
    tk::Shell console{consoleFrame, {}};
    console.route("/admin/dashboard",
                  [](const tk::RouteMatch&) -> QWidget* { return new AdminDashboardTab; });
    console.route("/admin/live",
                  [](const tk::RouteMatch&) -> QWidget* { return new AdminLiveTab; });
    console.route("/admin/ai", [](const tk::RouteMatch&) -> QWidget* { return new AdminAiTab; });
    console.route("/admin/contracts",
                  [](const tk::RouteMatch&) -> QWidget* { return new AdminContractsTab; });
    console.route("/admin/settings",
                  [](const tk::RouteMatch&) -> QWidget* { return new AdminSettingsTab; });
    table.add(std::move(console));
    // The toolkit's page has no texts or home path of its own choosing here: the Arabic title, the
    // back and home labels and kHomePath are all passed in.
    table.setNotFound([](const tk::RouteMatch& match) -> QWidget* {
        return new tk::NotFoundPage(
            match, {QStringLiteral("هذه الصفحة غير موجودة"), QStringLiteral("رجوع"),
                    QStringLiteral("الصفحة الرئيسية"), QString::fromLatin1(kHomePath)});
    });
    return table;
}

// The variable is read at each call. When it is unset, qEnvironmentVariable gives an empty string,
// which leads to "/splash"; with ZARVEL_START_PATH set to "/faq" the start is "/faq".
QString appStartLocation() {
    return tk::Router::startLocation(QString::fromLatin1(kStartPath),
                                     qEnvironmentVariable("ZARVEL_START_PATH"));
}

tk::Router* createRouter(const QString& location, QWidget* parent) {
    return new tk::Router(appRouteTable(), location, parent);
}

// Applies the same start rule as appStartLocation to a path from the caller and leaves the
// environment alone: "/" gives "/splash", "/news" gives "/news".
tk::Router* createAppRouter(const QString& requestedStart, QWidget* parent) {
    return createRouter(tk::Router::startLocation(QString::fromLatin1(kStartPath), requestedStart),
                        parent);
}

tk::Router& routerProvider() {
    // The frame that takes the router over may delete it. QPointer then turns null and the next
    // call builds a new router at the start location, where a plain static pointer would dangle.
    // For the same reason callers should not keep the returned reference longer than that frame
    // lives.
    static QPointer<tk::Router> router;
    if (!router) router = createRouter(appStartLocation());
    return *router;
}

}  // namespace zarvel::app
