// Search and compare with the reference server's demo data, end to end over HTTPS.
#include <QLineEdit>
#include <QTest>

#include "app/providers/compare_provider.h"
#include "app/screens/compare/compare_screen.h"
#include "app/screens/search_screen.h"
#include "app/screens/station/station_detail_screen.h"
#include "app/widgets/search_result_tile.h"
#include "search_fixture.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/text/reading_order.h"

using namespace zarvel::testing;
using namespace zarvel::app;

namespace {

// Runs search and compare against the reference server's data, where exact units and prices are
// not fixed in the test. Expectations are therefore built from what the server delivers: the order
// of stations and units in the results, and prices recomputed from the provider's listings. Both
// tests start at the stations tab and push their page from there, waiting for its view before
// touching its content.
const QString kFifthSettlement = QStringLiteral("محطة زارفل التجمع الخامس");

// The reference server's demo data, the router at the stations tab.
class DemoSearch : public ReferenceScreenFixture {
protected:
    // Cleared before the screens open, because a selection left by an earlier test would count as
    // the user's and block the start from a station.
    void SetUp() override {
        compareUnitsProvider().clear();
        open("/home/stations");
    }
    void TearDown() override {
        ReferenceScreenFixture::TearDown();
        compareUnitsProvider().clear();
    }
};

TEST_F(DemoSearch, TheSettlementListsItsStationFirstAndItsUnitsAfter) {
    router->push("/search");
    auto* search = qobject_cast<SearchScreen*>(screen());
    ASSERT_TRUE(search);
    typeText(search->queryField()->lineEdit(), QStringLiteral("التجمع"));
    ASSERT_TRUE(waitUntil([&] { return search->view() == SearchScreen::View::results; }));
    const auto tiles = search->results();
    ASSERT_GE(tiles.size(), 2);
    EXPECT_EQ(tiles[0]->title(), kFifthSettlement);
    int stationUnits = 0;
    for (int i = 1; i < tiles.size(); ++i) {
        // A unit's subtitle begins with its station's name, which is how units of this station are
        // told from other matches.
        if (tiles[i]->subtitle().startsWith(kFifthSettlement)) ++stationUnits;
        EXPECT_NE(tiles[i]->title(), kFifthSettlement);
    }
    EXPECT_GT(stationUnits, 0) << "the station's units follow it";
    QTest::mouseClick(tiles[0], Qt::LeftButton);
    EXPECT_TRUE(router->location().startsWith("/station/"));
}

TEST_F(DemoSearch, ComparingFromAStationShowsItsUnitsRealPrices) {
    router->push("/station/1");
    auto* station = qobject_cast<StationDetailScreen*>(screen());
    ASSERT_TRUE(station);
    ASSERT_TRUE(waitUntil([&] { return station->view() == StationDetailScreen::View::station; }));
    // Read before the click, while the station page is still the current screen, to compare with
    // the units picked later.
    const QString name = station->content()->station().name;
    QTest::mouseClick(station->findChild<tk::Button*>("compareButton"), Qt::LeftButton);
    auto* compare = qobject_cast<CompareScreen*>(screen());
    ASSERT_TRUE(compare);
    ASSERT_TRUE(waitUntil([&] { return compare->view() == CompareScreen::View::table; }));

    const QList<Listing>& units = compareUnitsProvider().units();
    ASSERT_EQ(units.size(), 2);
    QStringList prices;
    for (const Listing& unit : units) {
        EXPECT_EQ(unit.stationName, name);
        EXPECT_TRUE(unit.isAvailable());
        // Rebuilds the text the price row should show from the same record: short price, space,
        // short currency. A price of 0 or less becomes the contact text instead.
        prices << (unit.price > 0 ? unit.priceShort() + " " + unit.currencyShort()
                                  : QStringLiteral("السعر عند التواصل"));
    }
    QStringList shown = compare->shownRows()[0].values;
    // The expected texts are built without direction marks, so the shown ones must lose theirs
    // first.
    for (QString& price : shown) price = tk::text::withoutDirectionMarks(price);
    EXPECT_EQ(shown, prices);
    EXPECT_NE(prices[0], "50,000 ج.م") << "not the sample table";
}

}  // namespace
