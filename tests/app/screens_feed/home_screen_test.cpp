// The home shell: the bar's items and highlight, and the refresh of the station
// list (while a screen shows it) and the bookings on the timer and on return to
// the foreground, which both stop once the shell is left.
#include <QPointer>
#include <QTimer>

#include <chrono>

#include "app/screens/home/home_screen.h"
#include "app/screens/home/pill_nav_bar.h"
#include "feed_fixture.h"
#include "toolkit/platform/lifecycle.h"

using namespace zarvel::testing;
using zarvel::app::HomeScreen;
using zarvel::app::PillNavBar;

namespace {

// Opens routes in the home shell and judges refreshes by what reaches the loopback backend: a test
// saves the station and booking counts, triggers one refresh and waits for the counts to rise by
// exactly one. The timer is found inside the shell by its object name and then fired by hand,
// while a return to the foreground is played through the shared Lifecycle object. Pending loads
// must settle before counts are saved, or a late request from opening a screen would pass for a
// refresh.
class HomeScreenTest : public FeedFixture {
protected:
    void SetUp() override {
        // The base goes first: it registers the banner, station and booking replies and starts the
        // server, and the feed reply then joins a backend that is already running.
        FeedFixture::SetUp();
        server.on("GET", kFeedPath, Reply{200, R"({"data": []})"});
    }
    int stations() const { return server.count("GET", kStationsPath); }
    int bookings() const { return server.count("GET", kBookingsPath); }
    QTimer* refreshTimer() const {
        // Gives null when no shell is open, so a caller has to check the result before using it.
        auto* home = find<HomeScreen>();
        return home ? home->findChild<QTimer*>(QStringLiteral("refreshTimer")) : nullptr;
    }
    // The refresh timer, checked, then left to the test: only fireTimer() ends
    // its interval, however long the test takes.
    QTimer* takeRefreshTimer() const {
        QTimer* timer = refreshTimer();
        EXPECT_NE(timer, nullptr);
        // EXPECT_NE records a failure but carries on, so this return keeps a missing timer from
        // being dereferenced below.
        if (!timer) return nullptr;
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), 30000);
        timer->start(std::chrono::hours(1));
        return timer;
    }
    static void comeBackToForeground() {
        auto& lifecycle = tk::platform::Lifecycle::instance();
        // The step through inactive is needed: setting the active state while already active is no
        // change and starts no refresh, as the timer test checks.
        lifecycle.setState(Qt::ApplicationInactive);
        lifecycle.setState(Qt::ApplicationActive);
    }
};

TEST_F(HomeScreenTest, BarHasFiveItemsInOrderFromTheRightAndTapsSwitchTabs) {
    open("/home/main");
    auto* home = find<HomeScreen>();
    ASSERT_NE(home, nullptr);
    PillNavBar* bar = home->navBar();
    ASSERT_EQ(bar->count(), 5);
    const QStringList labels{"الرئيسية", "الخريطة", "المحطات", "الحجوزات", "الملف"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar->itemWidget(i)->accessibleName(), labels[i]);
        EXPECT_EQ(bar->itemWidget(i)->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(bar->itemWidget(i)->focusPolicy(), Qt::StrongFocus);
        if (i > 0) {
            EXPECT_LT(bar->itemWidget(i)->x(), bar->itemWidget(i - 1)->x()) << "right to left";
            // One pixel of slack lets the bar's width divide unevenly among the items.
            EXPECT_NEAR(bar->itemWidget(i)->width(), bar->itemWidget(0)->width(), 1);
        }
    }
    EXPECT_EQ(home->selectedIndex(), 0);

    // The bar floats over the content, inset from the sides and the bottom.
    const QRect barRect = bar->geometry();
    EXPECT_EQ(barRect.left(), HomeScreen::kSideInset);
    // QRect::right() is left + width - 1, hence the extra 1. In a shell 400 wide, a bar with left
    // 16 and width 368 has right 383, and 400 - 383 - 1 gives 16 again.
    EXPECT_EQ(home->width() - barRect.right() - 1, HomeScreen::kSideInset);
    EXPECT_EQ(home->height() - barRect.bottom() - 1, HomeScreen::kBottomInset);

    QTest::mouseClick(bar->itemWidget(1), Qt::LeftButton);
    EXPECT_EQ(router->location(), "/home/map");
    EXPECT_EQ(find<HomeScreen>(), home) << "the frame stays";
    EXPECT_EQ(home->selectedIndex(), 1);
    // Read straight after the click with no wait; the test main sets the motion scale to 0.
    EXPECT_DOUBLE_EQ(bar->highlightProgress(1), 1.0);
    EXPECT_DOUBLE_EQ(bar->highlightProgress(0), 0.0);
    EXPECT_EQ(bar->geometry(), barRect) << "the bar does not move";

    bar->itemWidget(4)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bar->itemWidget(4), Qt::Key_Space);
    EXPECT_EQ(router->location(), "/home/profile");
    QTest::keyClick(bar->itemWidget(4), Qt::Key_Return);
    EXPECT_EQ(router->location(), "/home/profile") << "the selected item goes to its path again";
    EXPECT_EQ(home->selectedIndex(), 4);
}

TEST_F(HomeScreenTest, HighlightFollowsTheTabShownAlsoWhenEnteredElsewhere) {
    open("/home/bookings");
    auto* home = find<HomeScreen>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->selectedIndex(), 3);
    router->go("/home/stations");
    EXPECT_EQ(home->selectedIndex(), 2);
    router->push("/property/5");
    EXPECT_EQ(home->selectedIndex(), 2) << "a screen on top changes nothing";
}

TEST_F(HomeScreenTest, RefreshesOnTheTimerAndOnReturnToTheForegroundUntilTheShellIsLeft) {
    open("/home/main");
    QTimer* timer = takeRefreshTimer();
    ASSERT_NE(timer, nullptr);
    // The requests made by opening the tab must be over before the counts are saved.
    ASSERT_TRUE(waitForLoads());
    int s = stations();
    int b = bookings();
    ASSERT_TRUE(fireTimer(timer));
    ASSERT_TRUE(waitUntil([&] { return bookings() == b + 1; })) << "bookings " << bookings();
    ASSERT_TRUE(waitForLoads());
    // Checked after the loads have settled, so a station request that came later than the booking
    // one would still be counted.
    EXPECT_EQ(stations(), s) << "no screen shows the stations: they are not asked for";

    // While the stations tab shows them, they are checked too.
    router->go("/home/stations");
    ASSERT_TRUE(waitForLoads());
    s = stations();
    b = bookings();
    ASSERT_TRUE(fireTimer(timer));
    ASSERT_TRUE(waitUntil([&] { return stations() == s + 1 && bookings() == b + 1; }))
        << "stations " << stations() << ", bookings " << bookings();

    // A screen opened on top keeps the timer running.
    router->push("/property/9");
    ASSERT_TRUE(waitForLoads());
    s = stations();
    ASSERT_TRUE(fireTimer(timer));
    ASSERT_TRUE(waitUntil([&] { return stations() == s + 1; }));

    router->go("/home/stations");
    ASSERT_TRUE(waitForLoads());
    s = stations();
    b = bookings();
    comeBackToForeground();
    ASSERT_TRUE(waitUntil([&] { return stations() == s + 1 && bookings() == b + 1; }));
    ASSERT_TRUE(waitForLoads());
    {
        WorkCounter work;
        tk::platform::Lifecycle::instance().setState(Qt::ApplicationActive);
        flushEvents();
        EXPECT_EQ(work.started(), 0) << "no change of state: no refresh";
    }

    // A QPointer turns null when its object is destroyed, so it can be asked about the timer where
    // the raw pointer could not.
    QPointer<QTimer> gone = timer;
    router->go("/auth/login");
    ASSERT_TRUE(waitUntil([&] { return find<HomeScreen>() == nullptr; }));
    EXPECT_TRUE(gone.isNull()) << "the timer goes with the shell";
    ASSERT_TRUE(waitForLoads());
    WorkCounter work;
    comeBackToForeground();
    flushEvents();
    EXPECT_EQ(work.started(), 0) << "nothing refreshes once the shell is left";
}

}  // namespace
