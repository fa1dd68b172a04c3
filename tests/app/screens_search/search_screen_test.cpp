// The search screen over a small catalogue: its states, what each keystroke
// shows, where results lead, and the keyboard.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include "app/providers/stations_provider.h"
#include "app/screens/search_screen.h"
#include "app/widgets/search_result_tile.h"
#include "search_fixture.h"
#include "shots.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/layout/virtual_list.h"

using namespace zarvel::testing;
using namespace zarvel::app;

namespace {

// `count` stations named "محطة 0", "محطة 1"...
std::string manyStations(int count) {
    // Ids and names count from 0 together, so station i sits at position i and is named with i.
    // The long-list test relies on this when it looks up a row by its number.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"id", i},
                        {"name", "محطة " + std::to_string(i)},
                        {"city", "القاهرة"},
                        {"governorate", "الجيزة"}});
    return nlohmann::json{{"data", list}}.dump();
}

// Opens the search page over the stations tab and reads it through its tiles. The inherited
// replies are registered before a test body runs, so a test that needs other data must replace
// them before calling openSearch().
class SearchScreenTest : public SearchTest {
protected:
    // The stations tab is opened first so that Escape has a page to return to. The data may still
    // be loading when this returns, hence the waits for a view in the tests.
    SearchScreen* openSearch() {
        open("/home/stations");
        router->push("/search");
        auto* search = screenAs<SearchScreen>();
        EXPECT_TRUE(search);
        return search;
    }
    // Adds to the text already in the field, as a keyboard does. Clear the field first to start a
    // new query.
    static void type(SearchScreen* search, const QString& text) {
        typeText(search->queryField()->lineEdit(), text);
    }
    // Covers only the tiles that exist. That is the whole result for a short list, but not for one
    // longer than the view.
    static QStringList titles(SearchScreen* search) {
        QStringList out;
        for (auto* tile : search->results()) out << tile->title();
        return out;
    }
};

TEST_F(SearchScreenTest, EachKeystrokeRedrawsFromInvitationToResultsToNoMatch) {
    auto* search = openSearch();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->view(), SearchScreen::View::invitation);
    EXPECT_TRUE(waitUntil([&] { return search->queryField()->lineEdit()->hasFocus(); }))
        << "the field takes the focus on opening";
    // isVisibleTo() asks whether the button would show if the search screen did, so the answer
    // does not depend on the window being on screen.
    EXPECT_FALSE(search->clearButton()->isVisibleTo(search));

    // A single space is a query with no word: every station, then every unit.
    type(search, " ");
    ASSERT_TRUE(waitUntil([&] { return search->view() == SearchScreen::View::results; }));
    EXPECT_EQ(titles(search), QStringList({"محطة النصر", "محطة الشيخ زايد", "محل ناصية",
                                           "مطعم الواحة", "صيدلية الشفاء", "كافيه زايد"}));
    EXPECT_TRUE(search->clearButton()->isVisibleTo(search));

    search->queryField()->setText({});
    type(search, "زايد");
    // No wait here: the data is already loaded, so the results follow the keystroke at once.
    EXPECT_EQ(titles(search), QStringList({"محطة الشيخ زايد", "كافيه زايد"}));
    EXPECT_EQ(search->results()[1]->subtitle(), "محطة الشيخ زايد، الشيخ زايد");

    type(search, "x");  // "زايدx" starts no word
    EXPECT_EQ(search->view(), SearchScreen::View::noMatch);
    // The station and café found for the previous query must not be reachable any more, so Enter
    // leaves the location unchanged.
    QTest::keyClick(search->queryField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(router->location(), "/search") << "Enter opens no result of an earlier query";

    QTest::mouseClick(search->clearButton(), Qt::LeftButton);
    EXPECT_EQ(search->queryField()->text(), "");
    EXPECT_EQ(search->view(), SearchScreen::View::invitation);
    EXPECT_FALSE(search->clearButton()->isVisibleTo(search));
}

TEST_F(SearchScreenTest, ResultsOpenTheStationOrTheUnitPage) {
    auto* search = openSearch();
    ASSERT_TRUE(search);
    // Matches station 1 by its name and units 10 to 12 by their station's name. Stations rank
    // before units, so the station is first.
    type(search, "النصر");
    ASSERT_TRUE(waitUntil([&] { return search->view() == SearchScreen::View::results; }));
    ASSERT_EQ(titles(search).first(), "محطة النصر");
    QTest::mouseClick(search->results().first(), Qt::LeftButton);
    EXPECT_EQ(router->location(), "/station/1");

    router->back();
    search = screenAs<SearchScreen>();
    ASSERT_TRUE(search);
    // Set in one step rather than typed, which also shows that the results follow the field's text
    // and not just key events.
    search->queryField()->setText("صيدليه");  // folded: صيدلية
    ASSERT_EQ(titles(search), QStringList({"صيدلية الشفاء"}));
    QTest::mouseClick(search->results().first(), Qt::LeftButton);
    EXPECT_EQ(router->location(), "/property/12");
}

TEST_F(SearchScreenTest, ArrowsMoveThroughResultsEnterOpensEscapeCloses) {
    auto* search = openSearch();
    ASSERT_TRUE(search);
    type(search, "زايد");
    ASSERT_TRUE(waitUntil([&] { return search->view() == SearchScreen::View::results; }));
    // Two results: station 2, then unit 13, which the Enter presses below lead to.
    const auto tiles = search->results();
    ASSERT_EQ(tiles.size(), 2);
    auto* edit = search->queryField()->lineEdit();
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_TRUE(tiles[0]->hasFocus());
    QTest::keyClick(tiles[0], Qt::Key_Down);
    EXPECT_TRUE(tiles[1]->hasFocus());
    QTest::keyClick(tiles[1], Qt::Key_Up);
    QTest::keyClick(tiles[0], Qt::Key_Up);
    EXPECT_TRUE(edit->hasFocus()) << "up from the first result returns to the field";
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(tiles[0], Qt::Key_Down);
    // Enter on a focused tile opens that tile, here unit 13. Enter in the field, further down,
    // opens the first result, station 2.
    QTest::keyClick(tiles[1], Qt::Key_Return);
    EXPECT_EQ(router->location(), "/property/13");

    router->back();
    search = screenAs<SearchScreen>();
    ASSERT_TRUE(search);
    // Nothing is typed after going back, so this works only if the page kept its query and
    // results.
    QTest::keyClick(search->queryField()->lineEdit(), Qt::Key_Return);  // the best result
    EXPECT_EQ(router->location(), "/station/2");
    router->back();
    QTest::keyClick(screenAs<SearchScreen>()->queryField()->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(router->location(), "/home/stations");
}

TEST_F(SearchScreenTest, ABackgroundReloadKeepsTheResultAndTheKeyboardOnIt) {
    auto* search = openSearch();
    ASSERT_TRUE(search);
    type(search, "زايد");
    ASSERT_TRUE(waitUntil([&] { return search->view() == SearchScreen::View::results; }));
    QTest::keyClick(search->queryField()->lineEdit(), Qt::Key_Down);
    QTest::keyClick(search->results()[0], Qt::Key_Down);
    ASSERT_TRUE(search->results()[1]->hasFocus());

    // Taken before the refresh, so that the wait below can tell the new request from the one made
    // on opening.
    const int before = server.count("GET", "/api/v1/public/stations");
    stationsProvider().refresh();  // as the home shell does every 30 seconds
    // Both conditions are needed: hasData() could still be true from the first load, and the count
    // alone says only that the request reached the server.
    ASSERT_TRUE(waitUntil([&] {
        return server.count("GET", "/api/v1/public/stations") > before &&
               stationsProvider().peek()->hasData();
    }));
    flushEvents();
    ASSERT_EQ(search->results().size(), 2);
    // Replacing the tiles on reload would drop the focus, and the user would lose their place in
    // the list.
    EXPECT_TRUE(search->results()[1]->hasFocus());
}

TEST_F(SearchScreenTest, AFailedStationLoadShowsTheSourcesTextAndRetries) {
    // Replaces the good reply from SetUp() and must come before the screen opens, or the first
    // load would succeed.
    server.on("GET", "/api/v1/public/stations",
              Reply{500, R"({"message": "الخادم مشغول، حاول لاحقاً"})"});
    auto* search = openSearch();
    ASSERT_TRUE(search);
    type(search, "زايد");
    ASSERT_TRUE(waitUntil([&] { return search->view() == SearchScreen::View::error; }));
    EXPECT_EQ(search->errorText(), "الخادم مشغول، حاول لاحقاً");

    // The good reply has to be in place before the click, because the retry sends its request
    // straight to the server.
    server.on("GET", "/api/v1/public/stations", Reply{200, kStationsReply});
    QTest::mouseClick(search->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return search->view() == SearchScreen::View::results; }));
    EXPECT_EQ(search->results().size(), 2);
}

// A query that lists every station: tiles only for what is in view and a
// margin, a narrower query handed the same tiles, the arrows down to the last
// result, and a reader told of every result by name.
TEST_F(SearchScreenTest, ALongResultListBuildsTheTilesInViewAndTheArrowsReachTheLast) {
    constexpr int kStations = 600;
    server.on("GET", "/api/v1/public/stations", Reply{200, manyStations(kStations)});
    auto* search = openSearch();
    ASSERT_TRUE(search);
    type(search, "محطة");
    ASSERT_TRUE(waitUntil([&] { return search->view() == SearchScreen::View::results; }));
    tk::VirtualList* list = search->list();
    const int count = list->count();
    // All 600 stations match by name. The feed's four units match through their station_name, so
    // they follow the stations and make the list longer than kStations.
    ASSERT_GE(count, kStations);
    EXPECT_EQ(search->results().first()->title(), "محطة 0");
    // The view and half a view above and below it, with a tile cut at each end.
    const int tile = SearchResultTile::tileHeight();
    // For example, with a margin of half a view, a viewport ten tiles high allows 10 * (1 + 2 *
    // 0.5) + 2 = 22 tiles.
    const int most =
        int(list->viewport()->height() * (1 + 2 * tk::VirtualList::kMargin) / tile) + 2;
    const QList<SearchResultTile*> before = search->results();
    EXPECT_LE(before.size(), most);

    // A narrower query: the same tiles, showing the new results from the top.
    type(search, " 1");
    ASSERT_EQ(search->view(), SearchScreen::View::results);
    ASSERT_LT(list->count(), count);
    ASSERT_GT(list->count(), before.size());
    // Compares pointers, not texts: the very same widgets must now carry the new results.
    EXPECT_EQ(search->results(), before);
    // The whole word "1" ranks before words that only start with it, so station 1 leads and
    // station 10 follows in list order.
    EXPECT_EQ(search->results()[0]->title(), "محطة 1");
    EXPECT_EQ(search->results()[1]->title(), "محطة 10");
    EXPECT_LE(list->rowWidgetCount(), most + 2);
    saveShot(router.get(), "search-long-420");

    // The whole list again, walked from the field to its last result.
    search->queryField()->setText("محطة");
    layOut();
    // QApplication::focusWidget() is null unless one of the application's windows is active, and
    // the walk below sends its keys there.
    search->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(search->window()));
    search->queryField()->lineEdit()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(search->queryField()->lineEdit(), Qt::Key_Down);
    // Starts at 1 because the Down above already reached row 0; count - 1 more presses end on the
    // last row. The focus widget is asked for anew at each step, since tiles are reused as the
    // list scrolls.
    for (int i = 1; i < count; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    auto* last = qobject_cast<SearchResultTile*>(QApplication::focusWidget());
    ASSERT_NE(last, nullptr);
    // The row is asked of the list, because a reused tile's place among the widgets says nothing
    // about its place in the results.
    EXPECT_EQ(list->indexOf(last), count - 1);
    EXPECT_TRUE(list->viewport()->rect().contains(last->geometry())) << "scrolled into view";
    EXPECT_LE(search->results().size(), most + 1) << "and the focused one";
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_TRUE(router->location().startsWith("/property/")) << "units come after stations";

    router->back();
    search = screenAs<SearchScreen>();
    ASSERT_TRUE(search);
    QAccessibleInterface* reader =
        QAccessible::queryAccessibleInterface(search->list()->viewport());
    ASSERT_NE(reader, nullptr);
    // A screen reader sees one child per result, though only a small part of them have a tile.
    ASSERT_EQ(reader->childCount(), count);
    // The stations match equally well and keep their order, so child 599 is "محطة 599", described
    // by its city and governorate.
    EXPECT_EQ(reader->child(kStations - 1)->text(QAccessible::Name),
              QString("محطة %1").arg(kStations - 1));
    EXPECT_EQ(reader->child(kStations - 1)->text(QAccessible::Description), "القاهرة، الجيزة");

    // Scrolled to the end by the walk; another query starts at the top.
    QScrollBar* bar = search->list()->verticalScrollBar();
    // The scroll position must have survived going back. Were it already 0, the check after the
    // new query would prove nothing.
    ASSERT_GT(bar->value(), 0);
    search->queryField()->lineEdit()->setFocus(Qt::MouseFocusReason);
    type(search, " 1");
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(search->results().first()->title(), "محطة 1");
}

}  // namespace
