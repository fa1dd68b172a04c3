// The session's compared units and the table built from them.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/models/station.h"
#include "app/providers/compare_provider.h"
#include "app/screens/compare/compare_screen.h"
#include "qt_printing.h"
#include "toolkit/ui/text/reading_order.h"

using zarvel::app::CompareScreen;
using zarvel::app::CompareUnits;
using zarvel::app::Listing;
using zarvel::app::Station;

namespace {

// Checks the rules of the compared selection and the table text made from it, on hand-built
// listings with no server. startFromStation() and startFromFeed() only note where the first units
// should come from, and resolve() then picks up to two from the feed it is given. add() takes
// further units up to three and marks the selection as the user's, after which later starts have
// no effect. CompareScreen::rows() is tested on its own, from units and stations to labelled rows.
Listing unit(const QString& id, const QString& stationName, const QString& status = "available") {
    Listing u;
    u.id = id;
    u.title = "وحدة " + id;
    u.stationName = stationName;
    u.status = status;
    return u;
}

TEST(CompareUnits, AUnitCannotBeAddedTwiceNorAFourth) {
    CompareUnits units;
    QSignalSpy changed(&units, &CompareUnits::changed);
    EXPECT_EQ(units.add(unit("1", "أ")), CompareUnits::AddResult::added);
    EXPECT_EQ(units.add(unit("1", "أ")), CompareUnits::AddResult::alreadyCompared);
    EXPECT_EQ(units.add(unit("2", "أ")), CompareUnits::AddResult::added);
    EXPECT_EQ(units.add(unit("3", "ب")), CompareUnits::AddResult::added);
    EXPECT_TRUE(units.isFull());
    EXPECT_EQ(units.add(unit("4", "ب")), CompareUnits::AddResult::full);
    EXPECT_EQ(units.units().size(), 3);
    // Five add() calls but three signals: the duplicate and the fourth unit change nothing and so
    // announce nothing.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(units.isChosenByUser());
}

TEST(CompareUnits, StartsFromAStationsAvailableUnitsOrTheFeed) {
    const QList<Listing> feed{
        unit("1", "محطة ب"), unit("2", "محطة أ", "rented"),
        unit("3", "محطة أ"), unit("4", "محطة أ", "reserved"),
        unit("5", "محطة أ"), unit("6", "محطة ج", "rented"),
    };
    const struct {
        const char* station;
        QStringList ids;
    } cases[] = {
        {"محطة أ", {"3", "5"}},  // available first, in feed order
        {"محطة ب", {"1"}},       // only one unit there
        {"محطة ج", {"6"}},       // none available: its others fill up
        {"محطة د", {}},
    };
    for (const auto& c : cases) {
        CompareUnits units;
        units.startFromStation(QString::fromUtf8(c.station));
        EXPECT_TRUE(units.isWaitingForFeed());
        // resolve() reports true even for the last case, where no unit matches and the selection
        // stays empty.
        EXPECT_TRUE(units.resolve(feed));
        QStringList ids;
        for (const Listing& u : units.units()) ids << u.id;
        EXPECT_EQ(ids, c.ids) << c.station;
        // Units picked by resolve() do not count as the user's choice, so a later start may still
        // replace them.
        EXPECT_FALSE(units.isChosenByUser());
    }
    CompareUnits fromFeed;
    fromFeed.startFromFeed();
    fromFeed.resolve(feed);
    ASSERT_EQ(fromFeed.units().size(), 2);
    EXPECT_EQ(fromFeed.units()[0].id, "1");
    // Unit 2 is rented, yet a start from the feed takes it: availability matters only when
    // starting from a station.
    EXPECT_EQ(fromFeed.units()[1].id, "2");
}

TEST(CompareUnits, WhatTheUserChoseWinsOverLaterStarts) {
    const QList<Listing> feed{unit("1", "أ"), unit("2", "أ"), unit("3", "ب")};
    CompareUnits units;
    units.startFromFeed();
    units.resolve(feed);
    // This add() is what turns the resolved pair into the user's own selection; without it the
    // start from a station below would take effect.
    units.add(feed[2]);
    units.setCurrentIndex(2);
    units.startFromStation("ب");
    EXPECT_FALSE(units.isWaitingForFeed());
    // False means nothing was applied: the ignored start left no request waiting, so the three
    // units and the current index stay.
    EXPECT_FALSE(units.resolve(feed));
    EXPECT_EQ(units.units().size(), 3);
    ASSERT_TRUE(units.current());
    EXPECT_EQ(units.current()->id, "3");
    units.setCurrentIndex(7);  // out of range: ignored
    EXPECT_EQ(units.currentIndex(), 2);
}

TEST(CompareRows, ValuesAUnitLacksShowADash) {
    Listing full = unit("1", "محطة النصر", "reserved");
    full.type = "restaurant";
    full.price = 50000;
    full.area = 120;
    full.features = {"مكيف", "موقف"};
    Listing bare;  // the record's defaults: no price, area, station or features
    bare.id = "2";
    Listing odd = unit("3", "محطة مجهولة");
    // An explicitly empty type gives a dash, whereas the untouched default in `bare` gives the
    // "other" label.
    odd.type = "";
    odd.price = 1500;
    // Not an EGP unit: the price row shows 1.5K with no currency or period after it.
    odd.priceUnit = "USD/month";
    Station station;
    station.name = "محطة النصر";
    station.rating = 4.5;

    // The rating is found by matching a unit's stationName with a station's name. `odd` names a
    // station that is not in the list, so its location is shown but its rating is a dash.
    QList<CompareScreen::Row> rows = CompareScreen::rows({full, bare, odd}, {station});
    for (CompareScreen::Row& row : rows)
        for (QString& value : row.values) value = tk::text::withoutDirectionMarks(value);
    const QList<CompareScreen::Row> expected{
        {"السعر", {"50K ج/شهر", "السعر عند التواصل", "1.5K"}},
        {"المساحة", {"120 م²", "—", "—"}},
        {"النوع", {"مطعم", "أخرى", "—"}},
        {"الموقع", {"محطة النصر", "—", "محطة مجهولة"}},
        {"الحالة", {"محجوز", "متاح", "متاح"}},
        {"التقييم", {"4.5", "—", "—"}},
        {"المرافق", {"مكيف، موقف", "—", "—"}},
    };
    // The loop below indexes both lists by the same i, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].label, expected[i].label);
        EXPECT_EQ(rows[i].values, expected[i].values) << rows[i].label.toStdString();
    }
}

}  // namespace
