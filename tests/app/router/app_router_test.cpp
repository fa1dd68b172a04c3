#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <memory>

#include "app/router/app_router.h"
#include "app/screens/admin/admin_live_tab.h"
#include "app/screens/admin/app_admin_screen.h"
#include "app/screens/auth/login_screen.h"
#include "app/screens/book_visit/book_visit_screen.h"
#include "app/screens/home/home_screen.h"
#include "app/screens/home/pill_nav_bar.h"
#include "app/screens/news/news_detail_screen.h"
#include "app/screens/news/news_list_screen.h"
#include "app/screens/not_found/not_found_screen.h"
#include "app/screens/profile/profile_tab.h"
#include "app/screens/property/property_detail_screen.h"
#include "app/screens/splash_screen.h"
#include "app/screens/station/station_detail_screen.h"
#include "qt_printing.h"
#include "screen_fixture.h"
#include "toolkit/core/motion.h"

namespace zarvel::app {
namespace {

void flushDeletes() {
    // Deferred deletes normally wait for a running event loop, which a plain test body does not
    // have. The null receiver means the deletes of all objects are carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

using testing::screenOf;

// The home shell's bar item for a tab path.
QWidget* barItem(const tk::Router& router, const QString& path) {
    auto* home = qobject_cast<HomeScreen*>(router.currentPage());
    // Outside the home shell the cast fails and the caller gets null, which it has to check before
    // clicking.
    if (!home) return nullptr;
    return home->navBar()->itemWidget(HomeScreen::tabIndexOf(path));
}

// What a route built, with the parameters it received: the real screens say it
// through their own accessors, screens still to come through their placeholder.
QString describe(QWidget* screen) {
    if (auto* s = qobject_cast<StationDetailScreen*>(screen)) return "station " + s->id();
    if (auto* s = qobject_cast<PropertyDetailScreen*>(screen)) return "property " + s->id();
    if (auto* s = qobject_cast<BookVisitScreen*>(screen)) return "book-visit " + s->propertyId();
    if (auto* s = qobject_cast<NewsDetailScreen*>(screen)) return "news " + s->id();
    if (qobject_cast<NewsListScreen*>(screen)) return "news list";
    if (qobject_cast<ProfileTab*>(screen)) return "profile tab";
    if (qobject_cast<AppAdminScreen*>(screen)) return "app admin";
    if (qobject_cast<AdminLiveTab*>(screen)) return "console live";
    if (qobject_cast<LoginScreen*>(screen)) return "login";
    if (qobject_cast<NotFoundScreen*>(screen)) return "not found";
    QStringList params;
    const QVariantMap map = screen->property("routeParams").toMap();
    for (auto it = map.begin(); it != map.end(); ++it)
        params << it.key() + "=" + it.value().toString();
    return "placeholder " + screen->property("routePattern").toString() +
           (params.isEmpty() ? QString() : " " + params.join(","));
}

TEST(AppRouteTable, EveryRouteInOrder) {
    const auto table = appRouteTable();
    // A shell counts as one entry: five routes before the home shell, thirteen between the shells
    // and the two shells themselves make 20. The list of patterns below is longer, 28, because it
    // names the five tabs of each shell instead.
    EXPECT_EQ(table.size(), 20);
    EXPECT_EQ(table.shellCount(), 2);
    const QStringList expected{"/splash",
                               "/maintenance",
                               "/auth/login",
                               "/auth/register",
                               "/auth/forgot-password",
                               "/home/main",
                               "/home/map",
                               "/home/stations",
                               "/home/bookings",
                               "/home/profile",
                               "/station/:id",
                               "/shop/:id",
                               "/property/:id",
                               "/compare",
                               "/book-visit/:propertyId",
                               "/search",
                               "/services",
                               "/app-admin",
                               "/notifications",
                               "/profile/edit",
                               "/faq",
                               "/news",
                               "/news/:id",
                               "/admin/dashboard",
                               "/admin/live",
                               "/admin/ai",
                               "/admin/contracts",
                               "/admin/settings"};
    EXPECT_EQ(table.patterns(), expected);
    // The slices are positions in the list above: 5 to 9 are the home tabs and 23 to 27 the
    // console pages. A route added before either group moves its start, and these numbers have to
    // move with it.
    EXPECT_EQ(homeTabPaths(), expected.mid(5, 5));
    EXPECT_EQ(consolePaths(), expected.mid(23, 5));
}

// One path, the describe() text it should give, and whether the page sits inside a shell.
struct PathCase {
    const char* path;
    const char* shows;  // describe() of the screen
    bool inShell;
};

class AppRoutePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(AppRoutePath, ShowsTheScreenWithItsParameters) {
    const PathCase& c = GetParam();
    tk::Router router(appRouteTable(), "/home/main");
    router.push(c.path);
    // The location keeps the path as it was asked for even when no route matches and the not-found
    // page is shown.
    EXPECT_EQ(router.location(), c.path);
    EXPECT_EQ(describe(screenOf(router)), c.shows) << c.path;
    EXPECT_EQ(router.currentInnerPage() != nullptr, c.inShell) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppRoutePath,
    ::testing::Values(
        PathCase{"/station/42", "station 42", false}, PathCase{"/station", "not found", false},
        PathCase{"/station/", "not found", false},
        PathCase{"/book-visit/17", "book-visit 17", false},
        PathCase{"/property/p-9", "property p-9", false}, PathCase{"/news", "news list", false},
        PathCase{"/news/3", "news 3", false}, PathCase{"/news/", "not found", false},
        PathCase{"/app-admin", "app admin", false}, PathCase{"/home/profile", "profile tab", true},
        PathCase{"/home", "not found", false}, PathCase{"/admin/live", "console live", true},
        PathCase{"/admin", "not found", false}, PathCase{"/no/such/page", "not found", false}));

TEST(AppRouter, SplashIsItsOwnScreen) {
    tk::Router router(appRouteTable(), "/splash");
    EXPECT_TRUE(qobject_cast<SplashScreen*>(router.currentPage()));
    // The start location is the only entry in the history, so there is nothing to go back to.
    EXPECT_FALSE(router.canGoBack());
}

TEST(AppRouter, TabsSwitchInsideTheHomeFrame) {
    tk::motion::setScale(1);  // a tab switch is immediate even with animations on
    tk::Router router(appRouteTable(), "/home/main");
    router.resize(800, 600);
    router.show();
    // A QPointer turns null when its object is destroyed, which lets the test see that the old tab
    // is gone while the frame around it is the same object.
    QPointer<QWidget> homeFrame = router.currentPage();
    QPointer<QWidget> mainTab = router.currentInnerPage();

    QWidget* profileItem = barItem(router, "/home/profile");
    ASSERT_TRUE(profileItem);
    QTest::mouseClick(profileItem, Qt::LeftButton);
    // Asked directly after the click, before any event could finish an animation, so false means
    // that none was started.
    EXPECT_FALSE(router.isTransitionRunning());
    tk::motion::setScale(0);
    // The replaced tab may still be waiting for its deferred delete; without this step the check
    // that it is gone could fail although the switch was right.
    flushDeletes();
    EXPECT_EQ(router.location(), "/home/profile");
    EXPECT_EQ(router.currentPage(), homeFrame.data());
    EXPECT_FALSE(mainTab);
    EXPECT_EQ(describe(screenOf(router)), "profile tab");
    EXPECT_FALSE(router.canGoBack());  // a tab switch is a go, not a push
}

TEST(AppRouter, TopLevelRoutesReplaceOrCoverTheHomeShell) {
    tk::Router router(appRouteTable(), "/home/main");
    QPointer<QWidget> homeFrame = router.currentPage();

    router.push("/auth/login");
    flushDeletes();
    // The deletes have already run, so a frame that is still here was really kept under the pushed
    // page and was not just awaiting destruction.
    ASSERT_TRUE(homeFrame);
    router.back();
    EXPECT_EQ(router.currentPage(), homeFrame.data());
    EXPECT_EQ(router.location(), "/home/main");

    // go() replaces the history instead of adding to it, so this time the home frame is destroyed
    // and there is no way back.
    router.go("/auth/login");
    flushDeletes();
    EXPECT_FALSE(homeFrame);
    EXPECT_FALSE(router.canGoBack());
    EXPECT_EQ(describe(screenOf(router)), "login");
}

TEST(AppRouter, NotFoundPageLeadsBackOrHome) {
    tk::Router router(appRouteTable(), "/home/map");
    router.resize(800, 600);
    router.show();
    router.push("/station");
    auto* back = router.currentPage()->findChild<QAbstractButton*>("notFoundBack");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text(), "رجوع");
    const auto labels = router.currentPage()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](QLabel* l) { return l->text().contains("/station"); }));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(router.location(), "/home/map");

    router.go("/missing");
    auto* home = router.currentPage()->findChild<QAbstractButton*>("notFoundBack");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->text(), "الصفحة الرئيسية");
    QTest::mouseClick(home, Qt::LeftButton);
    EXPECT_EQ(router.location(), "/home/main");
}

TEST(AppRouter, StartLocationIsSplashUnlessThePlatformAsks) {
    const struct {
        const char* requested;  // null: unset
        const char* expected;
    } cases[] = {{nullptr, "/splash"},
                 {"", "/splash"},
                 {"/", "/splash"},
                 {"/home/stations", "/home/stations"}};
    for (const auto& c : cases) {
        // An unset variable and one set to an empty string are separate cases, and both must lead
        // to the splash screen, as must a lone slash.
        if (c.requested)
            qputenv("ZARVEL_START_PATH", c.requested);
        else
            qunsetenv("ZARVEL_START_PATH");
        EXPECT_EQ(appStartLocation(), c.expected) << (c.requested ? c.requested : "(unset)");
        // A null pointer becomes a null QString here, so the value passed directly goes through
        // the same four cases as the environment variable.
        std::unique_ptr<tk::Router> router(createAppRouter(QString::fromUtf8(c.requested)));
        EXPECT_EQ(router->location(), c.expected);
    }

    // Set before the first routerProvider() call, because the shared router takes its start
    // location when it is built and later calls return the same object.
    qputenv("ZARVEL_START_PATH", "/faq");
    tk::Router& router = routerProvider();
    EXPECT_EQ(&routerProvider(), &router);  // one for the run
    EXPECT_EQ(router.location(), "/faq");
    qunsetenv("ZARVEL_START_PATH");
    delete &router;
}

}  // namespace
}  // namespace zarvel::app
