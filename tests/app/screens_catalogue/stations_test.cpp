// The stations tab, its row cards, the map tab and the map placeholder.
#include "catalogue_fixture.h"

#include <QAccessible>
#include <QImage>

#include <nlohmann/json.hpp>

#include "app/models/number_text.h"
#include "app/models/station.h"
#include "app/screens/map/map_tab.h"
#include "app/screens/stations/station_row_card.h"
#include "app/screens/stations/stations_tab.h"
#include "app/widgets/platform_map.h"
#include "toolkit/platform/url_launcher.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"
#include "toolkit/ui/layout/virtual_list.h"

using namespace zarvel::testing;
using namespace zarvel::app;

namespace {

// Checks number formatting, map addresses, row card texts and row painting through direct calls,
// then drives the stations and map tabs against a scripted server. The screen tests share one
// rhythm: script a reply with server.on, open a route, fetch the screen, then wait until a view
// state or request count shows that the answer arrived. Scripting the same path again changes what
// the next load gets, which is how reloads meet changed or failing data. Loads finish
// asynchronously, so a check placed straight after a click sees the state before the answer.
const std::string kStations = "/api/v1/public/stations";
const std::string kMapData = "/api/v1/public/map-data";

// One id is a number and the other a string, yet both must come out as text, "7" and "s-2", since
// the station routes are built from them.
const char* kTwoStations = R"({"data": [
    {"id": 7, "name": "محطة التجمع", "city": "القاهرة", "governorate": "القاهرة الجديدة", "rating": 4,
     "is_open": true, "available_shops": 3, "parking_spaces": 20},
    {"id": "s-2", "name": "محطة الشروق", "city": "الشروق", "governorate": "", "rating": 4.25,
     "is_open": false, "available_shops": 0, "parking_spaces": 5}]})";

// `count` stations; the one at `changed` (if any) has one unit less free.
std::string manyStations(int count, int changed = -1) {
    nlohmann::json list = nlohmann::json::array();
    // The default of -1 matches no index, so every station gets 3 free units; with changed = 1,
    // station 1 gets 2. The id equals the index, so the last of 2000 opens as /station/1999.
    for (int i = 0; i < count; ++i)
        list.push_back({{"id", i},
                        {"name", "محطة " + std::to_string(i)},
                        {"city", "القاهرة"},
                        {"governorate", "الجيزة"},
                        {"rating", 4.5},
                        {"is_open", true},
                        {"available_shops", i == changed ? 2 : 3},
                        {"parking_spaces", 20}});
    return nlohmann::json{{"data", list}}.dump();
}

// ---------------------------------------------------------------- number texts

TEST(CatalogueNumbers, DecimalTextKeepsOneDigitAfterThePoint) {
    // One digit is a minimum and not a rounding: 4 gains a digit and gives "4.0", while 4.25 keeps
    // both of its own.
    const std::vector<std::pair<double, QString>> cases{
        {0, "0.0"},   {4, "4.0"},         {4.5, "4.5"},    {4.25, "4.25"},
        {30, "30.0"}, {-31.25, "-31.25"}, {1500, "1500.0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(decimalText(value), text) << value;
}

TEST(CatalogueNumbers, FixedTextRoundsHalvesAwayFromZero) {
    // 3.75 and 0.25 are exact in binary, so they are true ties; rounding ties to even would turn
    // 0.25 into 0.2 instead of 0.3. Below zero the tie also moves outwards, from -2.5 to -3.
    const std::vector<std::tuple<double, int, QString>> cases{
        {3.75, 1, "3.8"},  {3.74, 1, "3.7"},      {0.25, 1, "0.3"},
        {0.15, 1, "0.1"},  // 0.15 is just below a half
        {4, 1, "4.0"},     {49999.5, 0, "50000"}, {50000, 0, "50000"},
        {999.4, 0, "999"}, {-2.5, 0, "-3"}};
    for (const auto& [value, places, text] : cases)
        EXPECT_EQ(fixedText(value, places), text) << value;
}

// ---------------------------------------------------------------- map placeholder

TEST(MapPlaceholder, EncodesTheQueryAsAUriComponent) {
    // These marks stay as they are, as in JavaScript's encodeURIComponent. Qt's own default
    // percent encoding would escape some of them, such as ! and *.
    EXPECT_EQ(encodeUriComponent("az-AZ_09.!~*'()"), "az-AZ_09.!~*'()");
    // A space becomes %20 and a real plus %2B, so the two cannot be confused in a query. Left
    // bare, & or # would end the value early.
    EXPECT_EQ(encodeUriComponent("a b&c=d/e?f#g+h,i"), "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%2Ci");
    // The base ends in a slash and the result has a single one before maps, so joining must not
    // double it. Arabic letters are escaped as UTF-8 bytes, two for each letter.
    EXPECT_EQ(
        mapSearchAddress("https://maps.test/", "محطات زارفل مصر"),
        "https://maps.test/maps/search/?api=1&query="
        "%D9%85%D8%AD%D8%B7%D8%A7%D8%AA%20%D8%B2%D8%A7%D8%B1%D9%81%D9%84%20%D9%85%D8%B5%D8%B1");
}

// ---------------------------------------------------------------- row card

TEST(StationRowCardTexts, RatingAndLocationLines) {
    struct Case {
        double rating;
        QString city, governorate, ratingText, location;
    };
    // The Arabic comma and its space stay even when a part is empty, so a station with neither
    // city nor governorate gives just the separator.
    const std::vector<Case> cases{
        {4, "القاهرة", "الجيزة", "4.0", "القاهرة، الجيزة"},
        {4.25, "القاهرة", "", "4.25", "القاهرة، "},
        {0, "", "", "0.0", "، "},
    };
    for (const auto& c : cases) {
        Station station;
        station.rating = c.rating;
        station.city = c.city;
        station.governorate = c.governorate;
        EXPECT_EQ(StationRowCard::ratingText(station), c.ratingText);
        EXPECT_EQ(StationRowCard::locationText(station), c.location);
    }
}

// A row keeps its laid-out texts between paints: resized or turned to the
// other direction, it must paint what a row built that way paints.
TEST(StationRowCardPaint, ResizedOrTurnedRowPaintsAsANewOne) {
    Station station;
    station.id = "9";
    station.name = "محطة زارفل الكبرى على طريق القاهرة الإسكندرية الصحراوي";
    station.city = "السادس من أكتوبر";
    station.governorate = "الجيزة";
    station.rating = 3.75;
    station.isOpen = true;
    station.availableShops = 12;
    station.parkingSpaces = 140;
    // The black fill gives both images the same known start. A new QImage holds uninitialised
    // pixels, and whatever the row leaves unpainted would make the comparison random.
    auto render = [](QWidget& row) {
        QImage image(row.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        row.render(&image);
        return image;
    };
    struct Case {
        int from, to;
        Qt::LayoutDirection before, after;
    };
    // The row is narrowed, widened, and then turned at an unchanged width, so the last case passes
    // only if a change of direction alone renews the kept texts.
    const std::vector<Case> cases{{420, 260, Qt::RightToLeft, Qt::RightToLeft},
                                  {260, 420, Qt::RightToLeft, Qt::RightToLeft},
                                  {420, 420, Qt::RightToLeft, Qt::LeftToRight}};
    for (const auto& c : cases) {
        StationRowCard kept(station);
        kept.setLayoutDirection(c.before);
        kept.resize(c.from, kept.height());
        // This paint makes the row lay out its texts at the old width and direction. Without it
        // the first layout would come after the change, and stale texts could not show up.
        render(kept);
        kept.setLayoutDirection(c.after);
        kept.resize(c.to, kept.height());
        StationRowCard fresh(station);
        fresh.setLayoutDirection(c.after);
        fresh.resize(c.to, fresh.height());
        EXPECT_TRUE(render(kept) == render(fresh)) << c.from << " to " << c.to;
    }
}

// ---------------------------------------------------------------- stations tab

TEST_F(CatalogueTest, StationsTabListsTheStationsInOrderAndOpensOne) {
    server.on("GET", kStations, Reply{200, kTwoStations});
    open("/home/stations");
    auto* tab = screenAs<StationsTab>();
    ASSERT_TRUE(tab);
    // The loading state has to be checked before the first wait, which runs the event loop and
    // lets the answer replace it.
    EXPECT_EQ(tab->view(), StationsTab::View::loading);
    ASSERT_TRUE(waitUntil([&] { return tab->view() == StationsTab::View::list; }));
    const auto cards = tab->cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->station().id, "7");
    EXPECT_EQ(cards[1]->station().id, "s-2");
    EXPECT_EQ(StationRowCard::unitsText(cards[0]->station()), "3 وحدة متاحة");
    EXPECT_EQ(StationRowCard::parkingText(cards[1]->station()), "5 موقف");
    EXPECT_EQ(StationRowCard::openingText(cards[1]->station()), "مغلق");
    EXPECT_EQ(cards[0]->cursor().shape(), Qt::PointingHandCursor);

    // Keyboard first: Enter on a focused card opens it like a tap.
    cards[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cards[1], Qt::Key_Return);
    EXPECT_EQ(router->location(), "/station/s-2");
    router->back();
    // The tab pointer from before is used again, so the tab must outlive the visit to the station
    // page. The cards are asked for anew instead of taken from the earlier list.
    QTest::mouseClick(tab->cards()[0], Qt::LeftButton);
    EXPECT_EQ(router->location(), "/station/7");
}

TEST_F(CatalogueTest, StationsTabErrorViewAndRetry) {
    server.on("GET", kStations, Reply{500, R"({"message": "الخادم مشغول"})"});
    open("/home/stations");
    auto* tab = screenAs<StationsTab>();
    ASSERT_TRUE(waitUntil([&] { return tab->view() == StationsTab::View::error; }));
    EXPECT_TRUE(showsLabel("تعذر تحميل المحطات"));
    EXPECT_EQ(tab->retryButton()->text(), "إعادة المحاولة");

    // The good reply must be in place before the click, because the click starts the request that
    // receives it.
    server.on("GET", kStations, Reply{200, kTwoStations});
    QTest::mouseClick(tab->retryButton(), Qt::LeftButton);
    EXPECT_EQ(tab->view(), StationsTab::View::loading) << "a retry shows the ring";
    ASSERT_TRUE(waitUntil([&] { return tab->view() == StationsTab::View::list; }));
    EXPECT_EQ(tab->cards().size(), 2);
    // One request came from opening and one from the retry; a higher count would mean that the tab
    // reloads by itself or sends twice for one click.
    EXPECT_EQ(server.count("GET", kStations), 2);
}

TEST_F(CatalogueTest, StationsTabKeepsTheListWhileReloadingAndShowsTheErrorWhenTheReloadFails) {
    server.on("GET", kStations, Reply{200, kTwoStations});
    open("/home/stations");
    auto* tab = screenAs<StationsTab>();
    ASSERT_TRUE(waitUntil([&] { return tab->view() == StationsTab::View::list; }));

    // The pull ends its spinner at once; the list stays until the answer.
    ASSERT_TRUE(waitForLoads());
    server.on("GET", kStations, Reply{503, R"({"message": "x"})"});
    // Holding the reply keeps the reload unfinished for as long as the checks need, so they do not
    // depend on timing. held() reaching 1 shows that the request is at the server, and release()
    // lets the 503 through.
    server.hold("GET", kStations);
    tab->pullToRefresh()->refresh();
    EXPECT_FALSE(tab->pullToRefresh()->isRefreshing());
    ASSERT_TRUE(waitUntil([&] { return server.held() == 1; }));
    // Events are run here so that a view change queued by the start of the reload would show up
    // before the checks.
    flushEvents();
    EXPECT_EQ(tab->view(), StationsTab::View::list);
    EXPECT_EQ(tab->cards().size(), 2);
    server.release();
    ASSERT_TRUE(waitUntil([&] { return tab->view() == StationsTab::View::error; }));
}

TEST_F(CatalogueTest, EmptyStationListSaysSoAndCanStillBePulled) {
    server.on("GET", kStations, Reply{200, R"({"data": []})"});
    open("/home/stations");
    auto* tab = screenAs<StationsTab>();
    ASSERT_TRUE(waitUntil([&] { return tab->view() == StationsTab::View::empty; }));
    EXPECT_TRUE(showsLabel("لا توجد محطات بعد"));
    // isVisibleTo asks whether the widget would show if the tab did, so the result does not depend
    // on the tab's own window being visible.
    EXPECT_TRUE(tab->pullToRefresh()->isVisibleTo(tab));
    tab->pullToRefresh()->refresh();
    // The request count is the proof that the pull worked, since the view is already empty and
    // would satisfy a wait at once.
    ASSERT_TRUE(waitUntil([&] { return server.count("GET", kStations) == 2; }));
}

TEST_F(CatalogueTest, ALongStationListBuildsTheRowsInViewAndUpdatesAChangedOneInPlace) {
    server.on("GET", kStations, Reply{200, manyStations(2000)});
    open("/home/stations");
    auto* tab = screenAs<StationsTab>();
    ASSERT_TRUE(waitUntil([&] { return tab->view() == StationsTab::View::list; }));
    EXPECT_EQ(tab->list()->count(), 2000);
    // These pointers are compared again after the refresh, where equality means the same widgets
    // in the same order and not just equal contents.
    const QList<StationRowCard*> before = tab->cards();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_LT(before.size(), 30) << "rows are built for the view and its margin only";
    EXPECT_EQ(before[0]->station().name, "محطة 0");

    // A reader still meets every station, by name.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tab->list()->viewport());
    // Fewer than 30 cards exist, yet the viewport reports 2000 children and can name the last, so
    // accessibility must follow the list's data and not its built widgets.
    ASSERT_EQ(list->childCount(), 2000);
    EXPECT_EQ(list->child(1999)->text(QAccessible::Name), "محطة 1999");

    // A refresh where one station changed: its card shows it, every card stays.
    ASSERT_TRUE(waitForLoads());
    server.on("GET", kStations, Reply{200, manyStations(2000, 1)});
    tab->pullToRefresh()->refresh();
    // The wait is on the changed value, 3 units becoming 2, because the list view stays up during
    // a reload and waiting for it would end at once.
    ASSERT_TRUE(waitUntil([&] { return tab->cards()[1]->station().availableShops == 2; }));
    EXPECT_EQ(tab->cards(), before);
    EXPECT_EQ(StationRowCard::unitsText(tab->cards()[1]->station()), "2 وحدة متاحة");

    // The last station, scrolled to, opens from its card.
    QWidget* last = tab->list()->scrollToIndex(1999);
    ASSERT_TRUE(last);
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(router->location(), "/station/1999");
}

// ---------------------------------------------------------------- map tab

TEST_F(CatalogueTest, MapCounterIsHiddenForAnEmptyListAndShownOtherwise) {
    server.on("GET", kMapData, Reply{200, R"({"data": []})"});
    open("/home/map");
    auto* tab = screenAs<MapTab>();
    ASSERT_TRUE(tab);
    // A chip that stays hidden gives no change to wait for. The test therefore waits for the
    // request and then for the loads to end; otherwise the hidden check could pass before the
    // answer was handled.
    ASSERT_TRUE(waitUntil([&] { return server.count("GET", kMapData) == 1; }));
    ASSERT_TRUE(waitForLoads());
    EXPECT_TRUE(tab->counter()->isHidden());
    EXPECT_EQ(tab->counterText(), "");

    // An id alone is enough for a station to be counted.
    server.on("GET", kMapData, Reply{200, R"({"data": [{"id": 1}, {"id": 2}]})"});
    QTest::mouseClick(tab->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !tab->counter()->isHidden(); }));
    EXPECT_EQ(tab->counterText(), "2 محطة على الخريطة");
    // Placed against the right edge, 16 in, 12 down.
    EXPECT_EQ(tab->counter()->geometry().right(), tab->placeholder()->width() - 16 - 1);
    EXPECT_EQ(tab->counter()->y(), 12);

    // A failed reload gives an empty list: the chip goes.
    server.on("GET", kMapData, Reply{500, "{}"});
    QTest::mouseClick(tab->refreshButton(), Qt::LeftButton);
    EXPECT_FALSE(tab->counter()->isHidden()) << "nothing changes until the result arrives";
    ASSERT_TRUE(waitUntil([&] { return tab->counter()->isHidden(); }));
}

TEST_F(CatalogueTest, MapTabPlaceholderSearchesForTheStationsInEgypt) {
    server.on("GET", kMapData, Reply{200, R"({"data": []})"});
    open("/home/map");
    auto* tab = screenAs<MapTab>();
    EXPECT_EQ(tab->placeholder()->query(), "محطات زارفل مصر");
    EXPECT_EQ(
        tab->placeholder()->address(),
        kMapBase +
            "/maps/search/?api=1&query="
            "%D9%85%D8%AD%D8%B7%D8%A7%D8%AA%20%D8%B2%D8%A7%D8%B1%D9%81%D9%84%20%D9%85%D8%B5%D8%B1");
    EXPECT_EQ(tab->placeholder()->openButton()->text(), "عرض الموقع على خرائط جوجل");

    auto launcher = std::make_shared<tk::platform::RecordingUrlLauncher>();
    // The launcher instance is shared by the whole process, so it is swapped in just for the
    // click. It is reset before the ASSERT below, which leaves the test on failure and would
    // otherwise let the recorder catch the links of later tests.
    tk::platform::UrlLauncher::setInstance(launcher);
    QTest::mouseClick(tab->placeholder()->openButton(), Qt::LeftButton);
    tk::platform::UrlLauncher::setInstance(nullptr);
    ASSERT_EQ(launcher->opened().size(), 1);
    // The encoded form is compared because QUrl's default text form decodes the Arabic escapes and
    // would not match the address.
    EXPECT_EQ(QString::fromLatin1(launcher->last().toEncoded()), tab->placeholder()->address());
}

}  // namespace
