// The main feed: category switching, the empty category and its pull, a failed
// load and its retry, the banner targets, the carousel's steps and the buttons
// that leave the tab.
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <atomic>

#include "app/providers/banners_provider.h"
#include "app/screens/main/listing_card.h"
#include "app/screens/main/main_tab.h"
#include "app/widgets/dashboard_widgets/ad_card.h"
#include "app/widgets/dashboard_widgets/ads_carousel.h"
#include "app/widgets/dashboard_widgets/banner_target.h"
#include "app/widgets/dashboard_widgets/category_chips.h"
#include "app/widgets/dashboard_widgets/services_banner.h"
#include "feed_fixture.h"
#include "shown_texts.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/chip.h"
#include "toolkit/ui/controls/progress_ring.h"
#include "toolkit/ui/feedback/page_dots.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/paged_view.h"

using namespace zarvel::testing;
using zarvel::app::AdBanner;
using zarvel::app::AdsCarousel;
using zarvel::app::ListingCard;
using zarvel::app::MainTab;

namespace {

// Drives the main feed as a user would, through chips, pulls, retries, banners and cards, and
// reads the result from the tab's state, the router's location, the recording launcher and the
// backend's request log. Feed replies depend on the requested category, so the number of cards
// tells which category was loaded. Loads are asynchronous: tests wait for a state before checking
// it, and hold the feed reply at the server where the moment before its arrival matters. The
// carousel has its own banner replies, which a test replaces before it refreshes the provider.
class MainTabTest : public FeedFixture {
protected:
    // Feed replies by category.
    void serveFeed() { serveFeedOn(server); }
    // Takes the server as a parameter so that the failed-load test can give the same feed to a
    // second one. "all" and "shop" get three units, "cafe" gets two, and other types, such as
    // "pharmacy", get an empty list with status 200, which is a successful load and not a failure.
    static void serveFeedOn(LoopbackServer& backend) {
        backend.on("GET", kFeedPath, [](const Recorded& request) {
            const std::string type = feedType(request);
            if (type == "all" || type == "shop")
                return Reply{200, "{\"data\": [" + listingJson(1, "محل 1") + ", " +
                                      listingJson(2, "محل 2") + ", " + listingJson(3, "محل 3") +
                                      "]}"};
            if (type == "cafe")
                return Reply{200, "{\"data\": [" + listingJson(7, "كافيه 7") + ", " +
                                      listingJson(8, "كافيه 8") + "]}"};
            return Reply{200, R"({"data": []})"};
        });
    }

    // Returns once the tab exists, without waiting for its units; a test that needs them waits for
    // the grid state itself.
    MainTab* openFeed() {
        open("/home/main");
        auto* tab = find<MainTab>();
        EXPECT_NE(tab, nullptr);
        return tab;
    }

    void tapChip(MainTab* tab, const QString& key) {
        tk::Chip* chip = tab->chips()->chip(key);
        // A fatal assertion returns from this helper alone, which is also why the helper has to
        // return void.
        ASSERT_NE(chip, nullptr);
        QTest::mouseClick(chip, Qt::LeftButton);
    }
};

TEST_F(MainTabTest, EveryCategoryCanBeSeenAndReachedAtEveryWidth) {
    serveFeed();
    const auto chipsShown = [](zarvel::app::CategoryChips* chips) {
        const QWidget* viewport = chips->scrollArea()->viewport();
        QStringList shown;
        for (const char* key : {"all", "shop", "restaurant", "cafe", "pharmacy", "market",
                                "warehouse", "showroom", "office"}) {
            const tk::Chip* chip = chips->chip(QString::fromLatin1(key));
            // The tile's rectangle is moved into the viewport's coordinates, so scrolling changes
            // the answer. A tile counts as shown when it lies wholly inside; one cut off by the
            // edge does not.
            const QRect at(chip->mapTo(viewport, QPoint()), chip->size());
            if (viewport->rect().contains(at)) shown << QString::fromLatin1(key);
        }
        return shown;
    };
    // Phone-wide: the row scrolls, and fades at the edge that hides tiles.
    open("/home/main");
    auto* tab = find<MainTab>();
    ASSERT_NE(tab, nullptr);
    flushEvents();
    zarvel::app::CategoryChips* chips = tab->chips();
    EXPECT_FALSE(chipsShown(chips).contains("office"));
    EXPECT_TRUE(chips->fadesLeft()) << "right to left, the hidden tiles lie past the left edge";
    EXPECT_FALSE(chips->fadesRight());
    // The keyboard reaches the last tile and brings it into view.
    chips->chip("office")->setFocus(Qt::TabFocusReason);
    flushEvents();
    EXPECT_TRUE(chipsShown(chips).contains("office"));
    EXPECT_TRUE(chips->fadesRight()) << "now the first tiles are the hidden ones";

    // Desktop-wide: all nine in the row, within the cards' edges, no fade.
    open("/home/main", kDesktopWindow);
    // The feed has been opened again in another window size, so the tab and its chips are looked
    // up anew and the earlier pointers are dropped.
    tab = find<MainTab>();
    ASSERT_NE(tab, nullptr);
    flushEvents();
    chips = tab->chips();
    EXPECT_EQ(chipsShown(chips).size(), 9);
    EXPECT_FALSE(chips->fadesLeft());
    EXPECT_FALSE(chips->fadesRight());
    const QWidget* grid = tab->findChild<QWidget*>("unitGrid");
    ASSERT_NE(grid, nullptr);
    // The cards start inside the grid's own margin, so that margin is added to the grid's left
    // edge. With the grid at x 0 and a margin of 16, the last tile may not begin left of 16.
    const int gridLeft = grid->mapTo(tab, QPoint()).x() + grid->layout()->contentsMargins().left();
    EXPECT_GE(chips->chip("office")->mapTo(tab, QPoint()).x(), gridLeft)
        << "the row ends where the cards do";
}

TEST_F(MainTabTest, SwitchingCategoryShowsTheRingThenTheUnitsAndTheirCount) {
    serveFeed();
    MainTab* tab = openFeed();
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::units; }));
    EXPECT_EQ(tab->cards().size(), 3);
    // Three units come from the reply for "all"; the number in the text is the size of the list.
    EXPECT_EQ(tab->countText(), "3 وحدة");

    tapChip(tab, "shop");
    ASSERT_TRUE(waitUntil([&] { return tab->countText() == "3 وحدة"; }));
    // "shop" has as many units as "all", so the count text alone cannot tell them apart. Letting
    // its request finish here also means that the request held next is the one for "cafe".
    ASSERT_TRUE(waitForLoads());
    // Keeps the next feed request waiting at the server, which makes the loading state last long
    // enough to be examined.
    server.hold("GET", kFeedPath);
    tapChip(tab, "cafe");
    EXPECT_EQ(tab->selectedCategory(), "cafe");
    EXPECT_TRUE(tab->chips()->chip("cafe")->isSelected());
    EXPECT_FALSE(tab->chips()->chip("shop")->isSelected());
    EXPECT_EQ(tab->gridState(), MainTab::GridState::loading);
    EXPECT_EQ(tab->countText(), "") << "no count while a category loads";
    EXPECT_EQ(tab->gridStates()->state(), tk::StateStack::State::loading);
    auto* ring = tab->gridStates()->findChild<tk::ProgressRing*>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_TRUE(tab->cards().isEmpty());
    // One held request proves that the load reached the server, so the ring below is waiting for a
    // reply and not for a request still to be sent.
    ASSERT_TRUE(waitUntil([&] { return server.held() == 1; }));
    flushEvents();
    EXPECT_EQ(tab->gridState(), MainTab::GridState::loading) << "the ring stays until the reply";

    server.release();
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::units; }));
    EXPECT_EQ(tab->countText(), "2 وحدة");
    ASSERT_EQ(tab->cards().size(), 2);
    EXPECT_EQ(tab->cards()[0]->listing().title, "كافيه 7") << "the backend's order is kept";
    EXPECT_EQ(tab->cards()[1]->listing().title, "كافيه 8");

    // Two columns, the first unit at the right, each cell 0.72 wide per high.
    flushEvents();
    const QRect first = tab->cards()[0]->geometry();
    const QRect second = tab->cards()[1]->geometry();
    EXPECT_EQ(first.top(), second.top());
    // Right to left, the first unit has the larger x.
    EXPECT_GT(first.left(), second.left());
    // Width over height: a cell 180 wide should be 250 high. The tolerance covers rounding to
    // whole pixels.
    EXPECT_NEAR(double(first.width()) / first.height(), 0.72, 0.02);

    // Without this flag the limit check in the loop would pass unnoticed if no request for "cafe"
    // had been made.
    bool askedForCafe = false;
    for (const Recorded& request : server.requests())
        if (request.path == kFeedPath && feedType(request) == "cafe") {
            askedForCafe = true;
            EXPECT_NE(request.target.find("limit=60"), std::string::npos);
        }
    EXPECT_TRUE(askedForCafe);
}

TEST_F(MainTabTest, ReturningToACategoryLoadsItAgain) {
    serveFeed();
    MainTab* tab = openFeed();
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::units; }));
    tapChip(tab, "shop");
    // The tap puts the grid into the loading state at once, so this wait cannot be met by the
    // units of the category just left.
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::units; }));
    tapChip(tab, "all");
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::units; }));
    int allLoads = 0;
    for (const Recorded& request : server.requests())
        if (request.path == kFeedPath && feedType(request) == "all") ++allLoads;
    // One load from opening the tab and one from coming back to it; a source kept alive would have
    // left the count at 1.
    EXPECT_EQ(allLoads, 2) << "the source of a category left is released";
}

TEST_F(MainTabTest, CategoryFallsBackToAllWhenTheTabIsShownAgainButNotAfterAScreenOnTop) {
    serveFeed();
    MainTab* tab = openFeed();
    // The category is set by the tap itself, so there is no need to wait for its units here.
    tapChip(tab, "shop");
    router->push("/property/1");
    router->back();
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/home/main"; }));
    // The same object must be back on show: a screen pushed on top leaves the tab and its chosen
    // category alive beneath it.
    EXPECT_EQ(qobject_cast<MainTab*>(router->currentInnerPage()), tab);
    EXPECT_EQ(tab->selectedCategory(), "shop");
    // Unlike push, go switches to another tab, and the feed shown afterwards starts over with the
    // default category.
    router->go("/home/map");
    router->go("/home/main");
    auto* fresh = qobject_cast<MainTab*>(router->currentInnerPage());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->selectedCategory(), "all");
    EXPECT_TRUE(fresh->chips()->chip("all")->isSelected());
}

TEST_F(MainTabTest, EmptyCategoryShowsItsNoticeAndCanStillBePulled) {
    serveFeed();
    MainTab* tab = openFeed();
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::units; }));
    tapChip(tab, "pharmacy");
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::empty; }));
    // A loaded but empty list has a count of zero, while a list still loading or failed has no
    // count text.
    EXPECT_EQ(tab->countText(), "0 وحدة");
    EXPECT_EQ(tab->gridStates()->state(), tk::StateStack::State::empty);
    EXPECT_EQ(tab->gridStates()->message(), "لا توجد وحدات في هذا القسم حالياً");
    EXPECT_TRUE(showsText(tab, "لا توجد وحدات في هذا القسم حالياً"));

    const int bannerLoads = server.count("GET", kBannersPath);
    // Counts anew from the server's log at each call, and by type, since the load of "all" used
    // the same path.
    auto pharmacyLoads = [&] {
        int n = 0;
        for (const Recorded& request : server.requests())
            if (request.path == kFeedPath && feedType(request) == "pharmacy") ++n;
        return n;
    };
    EXPECT_EQ(pharmacyLoads(), 1);
    tab->pull()->refresh();
    // The pull reports itself as running as soon as refresh() returns, so the wait that follows
    // sees a real change from running to finished.
    EXPECT_TRUE(tab->pull()->isRefreshing());
    ASSERT_TRUE(waitUntil([&] { return !tab->pull()->isRefreshing(); }));
    EXPECT_EQ(pharmacyLoads(), 2);
    EXPECT_EQ(server.count("GET", kBannersPath), bannerLoads)
        << "a pull reloads the chosen category only";
    EXPECT_EQ(tab->gridState(), MainTab::GridState::empty);
}

// An unreachable backend is no empty category: the grid shows the failure and a
// retry that loads once the backend answers; the carousel stays silent.
TEST_F(MainTabTest, AFailedLoadShowsItsMessageAndARetry) {
    // A port with nothing listening makes the connection fail. The number is kept because a second
    // server takes the same port later, so the retry can succeed at an unchanged address.
    const int port = closedPort();
    aimApiAt(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port));
    MainTab* tab = openFeed();
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::failed; }));
    EXPECT_EQ(tab->gridStates()->state(), tk::StateStack::State::error);
    EXPECT_EQ(tab->gridStates()->message(), "خطأ في الاتصال بالشبكة");
    EXPECT_TRUE(tab->gridStates()->retryButton()->isVisible());
    EXPECT_TRUE(showsText(tab, "خطأ في الاتصال بالشبكة"));
    EXPECT_EQ(tab->countText(), QString()) << "no count for a list that never came";
    EXPECT_EQ(tab->carousel()->pageCount(), 0);
    // The banners fail to load as well, but the carousel has no state stack that could show a
    // message: it just has no pages.
    EXPECT_EQ(tab->carousel()->findChild<tk::StateStack*>(), nullptr);

    LoopbackServer later;
    serveFeedOn(later);
    // The app now talks to this server and not to the fixture's, so the banner reply has to be
    // registered here too.
    later.on("GET", kBannersPath, Reply{200, R"({"data": []})"});
    later.start(port);
    QTest::mouseClick(tab->gridStates()->retryButton(), Qt::LeftButton);
    // Read before any event loop turn of the test's own, so the ring must appear with the click
    // and not with the reply.
    EXPECT_EQ(tab->gridState(), MainTab::GridState::loading) << "a retry shows the ring";
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::units; }));
    EXPECT_EQ(tab->cards().size(), 3);
    EXPECT_EQ(tab->countText(), "3 وحدة");
}

TEST_F(MainTabTest, PullKeepsTheUnitsShownUntilTheNewOnesArrive) {
    serveFeed();
    MainTab* tab = openFeed();
    tapChip(tab, "cafe");
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::units; }));
    // The first load has to be finished before the hold, so that the one held request is the
    // pull's.
    ASSERT_TRUE(waitForLoads());
    server.hold("GET", kFeedPath);
    tab->pull()->refresh();
    ASSERT_TRUE(waitUntil([&] { return server.held() == 1; }));
    flushEvents();
    // A pull differs from a change of category here: switching empties the grid and shows the
    // ring, a pull leaves the old cards in place.
    EXPECT_EQ(tab->gridState(), MainTab::GridState::units);
    EXPECT_EQ(tab->cards().size(), 2);
    EXPECT_TRUE(tab->pull()->isRefreshing()) << "the spinner waits for the reply";
    server.release();
    ASSERT_TRUE(waitUntil([&] { return !tab->pull()->isRefreshing(); }));
    EXPECT_EQ(tab->cards().size(), 2);
}

TEST_F(MainTabTest, BannerTargetsOpenTheirPagesOrTheBrowser) {
    open("/home/main");
    struct Case {
        QString type;
        // Optional, because a banner may lack a value altogether or carry an empty one; the table
        // tries both for stations.
        std::optional<QString> value;
        QString location;  // the route on top afterwards; empty: unchanged
        QString opened;    // the address handed to the launcher; empty: none
    };
    const QList<Case> cases{
        {"station", "7", "/station/7", {}},
        {"station", "", {}, {}},
        {"station", std::nullopt, {}, {}},
        {"property", "12", "/property/12", {}},
        {"news", "3", "/news/3", {}},
        {"news", "", {}, {}},
        {"url", "example.com/offer?x=1", {}, "https://example.com/offer?x=1"},
        {"url", "http://plain.example/a", {}, "http://plain.example/a"},
        {"url", "https://secure.example/b", {}, "https://secure.example/b"},
        {"Station", "7", {}, {}},
        {"none", "7", {}, {}},
        {"banner", "7", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.type + " " + c.value.value_or("<absent>")));
        // Going back to the feed and clearing the launcher undo the previous case; otherwise its
        // page or address would be taken for the result of this one.
        router->go("/home/main");
        launcher->clear();
        AdBanner banner;
        banner.targetType = c.type;
        banner.targetValue = c.value;
        zarvel::app::_openBanner(banner, find<MainTab>());
        flushEvents();
        EXPECT_EQ(router->location(), c.location.isEmpty() ? "/home/main" : c.location);
        if (!c.location.isEmpty()) {
            // Depth 2 is the shell plus the page pushed over it, so the user can go back to the
            // feed.
            EXPECT_EQ(router->depth(), 2) << "opened on top";
        }
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(launcher->opened().isEmpty());
        } else {
            ASSERT_EQ(launcher->opened().size(), 1);
            EXPECT_EQ(launcher->last().toString(), c.opened);
        }
    }
}

TEST_F(MainTabTest, AUrlBannerWithoutValueHandsTheBareSchemeAndALauncherFailureStaysSilent) {
    open("/home/main");
    // The launcher still records the address but reports failure, which must neither move the
    // router nor stop the call.
    launcher->setResult(false);
    AdBanner banner;
    // The value stays unset, so nothing follows the scheme that is put in front.
    banner.targetType = "url";
    zarvel::app::_openBanner(banner, find<MainTab>());
    ASSERT_EQ(launcher->opened().size(), 1);
    EXPECT_EQ(launcher->last().toString(), "https://");
    EXPECT_EQ(router->location(), "/home/main");
}

TEST_F(MainTabTest, CarouselAdvancesWrapsAndResetsWhenTheListShrinks) {
    // Builds n banners in which banner i points to station i + 1, so the first card leads to
    // station 1. The comma goes before each entry but the first, which keeps the JSON valid for n
    // of 0 as well.
    auto banners = [](int n) {
        std::string body = "{\"data\": [";
        for (int i = 0; i < n; ++i)
            body += std::string(i ? ", " : "") + "{\"title\": \"إعلان " + std::to_string(i) +
                    "\", \"target_type\": \"station\", \"target_value\": \"" +
                    std::to_string(i + 1) + "\"}";
        return Reply{200, body + "]}"};
    };
    // The handler reads this at each request, so a new value shows up in the next banner reply.
    // Being atomic, it can be changed here while a server thread reads it.
    std::atomic<int> count{3};
    server.on("GET", kBannersPath, [&](const Recorded&) { return banners(count); });
    server.on("GET", kFeedPath, Reply{200, R"({"data": []})"});
    MainTab* tab = openFeed();
    AdsCarousel* carousel = tab->carousel();
    ASSERT_TRUE(waitUntil([&] { return carousel->pageCount() == 3; }));
    EXPECT_EQ(carousel->advanceTimer()->interval(), 4000);
    EXPECT_TRUE(carousel->advanceTimer()->isActive());
    EXPECT_EQ(carousel->dots()->count(), 3);
    EXPECT_EQ(carousel->pages()->height(), AdsCarousel::kBandHeight);

    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        carousel->advance();
        // The page is read after the movement has ended, so the list holds resting pages and not
        // one in passing.
        ASSERT_TRUE(waitUntil([&] { return !carousel->pages()->isMoving(); }));
        flushEvents();
        seen << carousel->currentPage();
    }
    // From page 0 the four steps give 1, 2, then back to 0 after the last page, then 1.
    EXPECT_EQ(seen, (QList<int>{1, 2, 0, 1}));
    EXPECT_EQ(carousel->dots()->current(), 1);

    carousel->advance();
    // Page 2 is the last of three and does not exist once two are left, which have indexes 0 and
    // 1; this is what makes the shrink below matter.
    ASSERT_TRUE(waitUntil([&] { return carousel->currentPage() == 2; }));
    count = 2;
    zarvel::app::bannersProvider().refresh();
    ASSERT_TRUE(waitUntil([&] { return carousel->pageCount() == 2; }));
    EXPECT_EQ(carousel->currentPage(), 0) << "a page past the new end falls back to the first";

    // A tap on the card on display opens its station.
    AdsCarousel* shown = carousel;
    // Card 0 carries the target value "1", hence the route /station/1.
    QTest::mouseClick(shown->card(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/station/1"; }));
}

TEST_F(MainTabTest, OneBannerStaysOnItsPageAndNoBannersTakeNoSpace) {
    // Replaces the fixture's empty list. The banner has a title and nothing else, so it has
    // neither a picture nor a target.
    server.on("GET", kBannersPath, Reply{200, R"({"data": [{"title": "واحد"}]})"});
    server.on("GET", kFeedPath, Reply{200, R"({"data": []})"});
    MainTab* tab = openFeed();
    AdsCarousel* carousel = tab->carousel();
    ASSERT_TRUE(waitUntil([&] { return carousel->pageCount() == 1; }));
    EXPECT_EQ(carousel->dots()->count(), 1);
    carousel->advance();
    flushEvents();
    // With a single page there is no next one, so a step must not start a movement that would end
    // where it began.
    EXPECT_FALSE(carousel->pages()->isMoving());
    EXPECT_EQ(carousel->currentPage(), 0);
    EXPECT_TRUE(carousel->card(0)->showsFallback()) << "no picture: the fallback gradient";

    // A refresh that fails removes the banner shown before, and the band is hidden instead of
    // leaving an empty strip or an error.
    server.on("GET", kBannersPath, Reply{500, R"({"message": "x"})"});
    zarvel::app::bannersProvider().refresh();
    ASSERT_TRUE(waitUntil([&] { return carousel->pageCount() == 0; }));
    EXPECT_FALSE(carousel->pages()->isVisible());
    carousel->advance();  // nothing to move to
}

TEST_F(MainTabTest, BellCardsAndServicesBannerOpenTheirScreensFromMouseAndKeyboard) {
    serveFeed();
    MainTab* tab = openFeed();
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::units; }));

    QTest::mouseClick(tab->bellButton(), Qt::LeftButton);
    EXPECT_EQ(router->location(), "/notifications");
    router->back();
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/home/main"; }));

    // The second card is the listing with id 2, which is why /property/2 is expected below.
    ListingCard* card = tab->cards()[1];
    EXPECT_EQ(card->cursor().shape(), Qt::PointingHandCursor);
    // The key press is handled by the card itself, so it gets the focus first, as it would from
    // the Tab key.
    card->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card, Qt::Key_Return);
    EXPECT_EQ(router->location(), "/property/2");
    router->back();
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/home/main"; }));
    EXPECT_EQ(find<MainTab>(), tab) << "the feed stays beneath a screen opened on top";

    auto* services = tab->servicesBanner();
    services->setFocus(Qt::TabFocusReason);
    QTest::keyClick(services, Qt::Key_Space);
    EXPECT_EQ(router->location(), "/services");
    router->back();
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/home/main"; }));
    // The first card tests the mouse path, after the second has tested the keyboard; its listing
    // has id 1.
    QTest::mouseClick(tab->cards()[0], Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return router->location() == "/property/1"; }));
}

TEST_F(MainTabTest, TheFeedEndsWithRoomForTheFloatingBar) {
    serveFeed();
    MainTab* tab = openFeed();
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::units; }));
    flushEvents();
    QScrollArea* area = tab->scrollArea();
    // The end of the feed has to be scrolled into view first, because the banner's position is
    // measured as it appears on the screen.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    flushEvents();
    // Mapped to the router's coordinates, since the limit below is measured from the bottom of the
    // router and not from the end of the scrolled content.
    const QRect banner(tab->servicesBanner()->mapTo(router.get(), QPoint(0, 0)),
                       tab->servicesBanner()->size());
    // QRect::bottom() is top + height - 1, one less than the edge below it. With a router 800 high
    // and a bottom space of 100, the banner's last row could be at most 701, which leaves a little
    // slack for rounding.
    EXPECT_LE(banner.bottom(), router->height() - MainTab::kBottomSpace + 1)
        << "the services banner stays clear of the tab bar";
}

}  // namespace
