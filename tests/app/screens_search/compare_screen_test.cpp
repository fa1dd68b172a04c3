// The compare screen over a small catalogue: where its first units come
// from, the chooser, the current unit and the buttons.
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "app/screens/compare/compare_chooser.h"
#include "app/screens/compare/compare_screen.h"
#include "app/screens/station/station_detail_screen.h"
#include "app/widgets/search_result_tile.h"
#include "search_fixture.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/feedback/message_bar.h"
#include "toolkit/ui/text/reading_order.h"

using namespace zarvel::testing;
using namespace zarvel::app;

namespace {

// Drives the compare screen through the router with simulated clicks and key presses, checking
// both the table it shows and the units held by the shared compareUnitsProvider(). The screen is
// entered from a station page, from the stations tab's compare button, or by a direct push after
// startFromFeed(). The tests wait for the table view before reading it, because the units come
// from the loopback server. The provider outlives a single test, so the SearchTest base clears it
// before and after.
QStringList comparedIds() {
    QStringList ids;
    for (const Listing& unit : compareUnitsProvider().units()) ids << unit.id;
    return ids;
}

// The helpers use EXPECT_* because ASSERT_* needs a void function. A failure inside them does not
// stop the test, so callers must check the returned pointer themselves.
class CompareScreenTest : public SearchTest {
protected:
    // Null means the current screen is not a CompareScreen. A timeout is recorded as a failure but
    // still returns the screen.
    CompareScreen* waitForTable() {
        auto* compare = screenAs<CompareScreen>();
        EXPECT_TRUE(compare);
        if (!compare) return nullptr;
        EXPECT_TRUE(waitUntil([&] { return compare->view() == CompareScreen::View::table; }));
        return compare;
    }
    // Looks the chooser up under the router right after the click, so a button that opens nothing
    // yields null. Callers hold the result in a QPointer because closing may delete it.
    CompareChooser* openChooser(tk::Button* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        return router->findChild<CompareChooser*>();
    }
};

TEST_F(CompareScreenTest, FromAStationItsFirstTwoAvailableUnitsWithTheirRows) {
    // The name equals the station_name of units 10, 11 and 12 in kFeedReply. The feed carries no
    // station id, so a different spelling here would leave the station without units.
    server.on("GET", "/api/v1/public/stations/1",
              Reply{200, R"({"data": {"id": 1, "name": "محطة النصر"}})"});
    open("/home/stations");
    router->push("/station/1");
    auto* station = screenAs<StationDetailScreen>();
    ASSERT_TRUE(station);
    ASSERT_TRUE(waitUntil([&] { return station->view() == StationDetailScreen::View::station; }));
    QTest::mouseClick(station->findChild<tk::Button*>("compareButton"), Qt::LeftButton);
    ASSERT_EQ(router->location(), "/compare");
    auto* compare = waitForTable();
    ASSERT_TRUE(compare);

    EXPECT_EQ(comparedIds(), QStringList({"11", "12"})) << "the rented unit 10 is passed over";
    ASSERT_EQ(compare->headerUnits().size(), 2);
    EXPECT_EQ(compare->headerUnits()[0]->accessibleName(), "مطعم الواحة");
    // Row 5 is the rating. It comes from the stations list, a separate reply from the feed, so the
    // table can be up while this cell still holds the dash.
    ASSERT_TRUE(waitUntil([&] { return compare->shownRows()[5].values[0] != "—"; }))
        << "the rating follows once the stations are in";
    // Price texts carry invisible direction marks that would defeat a plain comparison. Once they
    // are removed, 50000 with no price_unit reads 50K per month, and 2500000 with EGP/year reads
    // 2.5M per year.
    QStringList prices = compare->shownRows()[0].values;
    for (QString& price : prices) price = tk::text::withoutDirectionMarks(price);
    EXPECT_EQ(prices, QStringList({"50K ج/شهر", "2.5M ج/سنة"}));
    EXPECT_EQ(compare->shownRows()[5].values, QStringList({"4.5", "4.5"}));

    // A tap makes the second unit current; "اختيار" opens its page.
    QTest::mouseClick(compare->headerUnits()[1], Qt::LeftButton);
    EXPECT_EQ(compareUnitsProvider().currentIndex(), 1);
    QTest::mouseClick(compare->chooseButton(), Qt::LeftButton);
    EXPECT_EQ(router->location(), "/property/12");
}

TEST_F(CompareScreenTest, TheChooserAddsAThirdUnitOnceAndThenNoMore) {
    open("/home/stations");
    tk::IconButton* compareButton = nullptr;
    // The button is recognised by its accessible name, so changing that label breaks this lookup.
    for (auto* button : screen()->findChildren<tk::IconButton*>())
        if (button->accessibleName() == "مقارنة") compareButton = button;
    ASSERT_TRUE(compareButton);
    QTest::mouseClick(compareButton, Qt::LeftButton);
    auto* compare = waitForTable();
    ASSERT_TRUE(compare);
    // Unlike a start from a station, a start from the feed does not look at the status: the rented
    // unit 10 is taken.
    EXPECT_EQ(comparedIds(), QStringList({"10", "11"})) << "the feed's first two";

    QPointer<CompareChooser> chooser = openChooser(compare->addButton());
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(waitUntil([&] { return chooser->tiles().size() == 4; }));
    EXPECT_EQ(chooser->tileOf("10")->mark(), CompareChooser::kAddedMark);
    EXPECT_EQ(chooser->tileOf("11")->mark(), CompareChooser::kAddedMark);
    EXPECT_EQ(chooser->tileOf("13")->mark(), "");
    QTest::mouseClick(chooser->tileOf("10"), Qt::LeftButton);
    EXPECT_TRUE(chooser->isOpen()) << "a compared unit takes no tap";
    EXPECT_EQ(comparedIds(), QStringList({"10", "11"}));

    // The same matching as search; the arrows reach the units, Enter adds one.
    typeText(chooser->queryField()->lineEdit(), "كافيه");
    // Only unit 13 has a word starting with the typed text, so the four tiles shrink to one.
    ASSERT_EQ(chooser->tiles().size(), 1);
    QTest::keyClick(chooser->queryField()->lineEdit(), Qt::Key_Down);
    EXPECT_TRUE(chooser->tileOf("13")->hasFocus());
    QTest::keyClick(chooser->tileOf("13"), Qt::Key_Return);
    // Passes whether the chooser is merely closed or already deleted, in which case the QPointer
    // is null.
    EXPECT_FALSE(chooser && chooser->isOpen());
    EXPECT_EQ(comparedIds(), QStringList({"10", "11", "13"}));
    ASSERT_EQ(compare->headerUnits().size(), 3);
    // Unit 13 has price 0, which is shown as "price on contact" in the third column.
    EXPECT_EQ(compare->shownRows()[0].values[2], "السعر عند التواصل");

    // Full: the add buttons say so and open nothing.
    QTest::mouseClick(compare->addUnitButton(), Qt::LeftButton);
    EXPECT_EQ(tk::MessageBar::currentText(compare), CompareScreen::kFullMessage);
    // Carries out pending deleteLater() calls, so the chooser closed earlier is gone. Otherwise
    // findChild() below could find that one and fail the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(router->findChild<CompareChooser*>());

    // What the user built stays for the session, whoever opens compare next.
    router->back();
    QTest::mouseClick(compareButton, Qt::LeftButton);
    compare = waitForTable();
    ASSERT_TRUE(compare);
    // A fresh start from the feed would give only 10 and 11. The third id shows that the click did
    // not replace the user's selection.
    EXPECT_EQ(comparedIds(), QStringList({"10", "11", "13"}));
}

TEST_F(CompareScreenTest, EscapeClosesTheChooserThenTheScreen) {
    // The direct push below passes by the buttons, so the start is set here. It is only remembered
    // until the feed has arrived.
    compareUnitsProvider().startFromFeed();
    open("/home/stations");
    router->push("/compare");
    auto* compare = waitForTable();
    ASSERT_TRUE(compare);
    // Tab reads the page in order: title bar, the units, the bottom bar.
    flushEvents();
    compare->addButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(compare->addButton(), Qt::Key_Tab);
    EXPECT_TRUE(compare->headerUnits()[0]->hasFocus());
    QTest::keyClick(compare->headerUnits()[0], Qt::Key_Tab);
    // Moves on from the second unit, so the add button gets the focus only if both units come
    // before it in the tab order.
    QTest::keyClick(compare->headerUnits()[1], Qt::Key_Tab);
    EXPECT_TRUE(compare->addUnitButton()->hasFocus());

    QPointer<CompareChooser> chooser = openChooser(compare->addUnitButton());
    ASSERT_TRUE(chooser);
    // The first Escape must be used up by the chooser: if it also reached the screen, the location
    // would no longer be /compare.
    QTest::keyClick(chooser->queryField()->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(chooser && chooser->isOpen());
    EXPECT_EQ(router->location(), "/compare");
    QTest::keyClick(compare->chooseButton(), Qt::Key_Escape);
    EXPECT_EQ(router->location(), "/home/stations");
}

}  // namespace
