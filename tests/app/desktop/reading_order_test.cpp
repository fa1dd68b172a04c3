// What a screen reader following the focus meets: the detail pages read by Tab
// from their title down to their actions, their prices, facts and texts
// included; a new screen's title takes the focus once the screen is in place,
// with animations on and off; and at start-up the focus is on the first
// screen's title.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>

#include "app/screens/main/listing_card.h"
#include "app/screens/main/main_tab.h"
#include "app/screens/property/property_detail_screen.h"
#include "desktop_fixture.h"
#include "focus_events.h"
#include "toolkit/core/motion.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/info_tile.h"

using namespace zarvel::testing;
using zarvel::app::PropertyDetailScreen;

namespace {

// A null widget, or one without an accessible interface, gives an empty string, so failure
// messages can call this even when nothing has the focus.
QString spokenName(QWidget* widget) {
    QAccessibleInterface* iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString describe(QWidget* widget) {
    return widget ? QStringLiteral("%1 '%2'").arg(
                        QString::fromLatin1(widget->metaObject()->className()), spokenName(widget))
                  : QStringLiteral("nothing");
}

// Each test loads a screen, collects the widgets it expects by object name or accessor, and
// compares them with the focus that Tab or a page change really produces. The window has to be
// active before any of this is read.
class ReadingOrder : public DesktopFixture {
protected:
    void TearDown() override {
        // One test raises the motion scale to 1, and a failed ASSERT there returns before its own
        // reset. Putting it back here keeps the next test from running with animations.
        tk::motion::setScale(0);
        DesktopFixture::TearDown();
    }
    // Qt reports a focus widget only while a window of the application is active, so this comes
    // before any check of the focus. The flush lets the activation's own events arrive first.
    void activate() {
        router->activateWindow();
        QApplication::setActiveWindow(router.get());
        flushEvents();
    }
    // The stops Tab visits from the focused one until it comes round.
    static QList<QWidget*> tabCycle() {
        QList<QWidget*> cycle;
        QWidget* start = QApplication::focusWidget();
        // A null focus ends the walk. The limit of 200 ends it when Tab falls into a loop that
        // never returns to the starting widget, which the test below would not notice.
        for (QWidget* focus = start; focus && cycle.size() < 200;
             focus = QApplication::focusWidget()) {
            cycle << focus;
            QTest::keyClick(focus, Qt::Key_Tab);
            // The start was recorded before the first Tab, so leaving here keeps it from being
            // listed twice.
            if (QApplication::focusWidget() == start) break;
        }
        return cycle;
    }
    // Every one of `expected` is met by Tab from the screen's title, in that order.
    void expectReadInOrder(const QList<QWidget*>& expected) {
        activate();
        // The walk starts from whatever holds the focus, so a title that does not hold it would
        // shift every position that follows.
        QWidget* title = tk::accessible::screenTitleIn(screen());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), title)
            << "focus on " << qPrintable(describe(QApplication::focusWidget()));
        const QList<QWidget*> cycle = tabCycle();
        QStringList heard;
        for (QWidget* stop : cycle) heard << describe(stop);
        // indexOf gives -1 for a widget Tab never reached, and starting at -1 makes even a missing
        // first widget fail, since -1 is not greater than -1.
        qsizetype at = -1;
        for (QWidget* widget : expected) {
            ASSERT_NE(widget, nullptr);
            const qsizetype found = cycle.indexOf(widget);
            // Other stops may lie between the expected ones; only the order counts. With positions
            // 1, 4, 3 the third check fails, as 3 is not greater than 4, and the maximum keeps 4
            // as the mark for the next widget. A widget listed twice fails too.
            EXPECT_GT(found, at) << qPrintable(describe(widget)) << " out of order in:\n"
                                 << qPrintable(heard.join(QLatin1Char('\n')));
            at = std::max(at, found);
        }
    }
    // Hidden widgets are left out, including those under a hidden parent. A name that matches
    // nothing adds nothing and raises no failure, so callers that need a widget must check for it
    // or count the result.
    template <class W = QWidget>
    QList<QWidget*> named(const QString& name) const {
        QList<QWidget*> found;
        for (W* widget : screen()->findChildren<W*>(name))
            if (widget->isVisible()) found << widget;
        return found;
    }
    // Tiles are taken whether visible or not, in the order findChildren lists them, and that order
    // is the one Tab is then held to. A missing holder gives an empty list.
    QList<QWidget*> tilesIn(const QString& holder) const {
        QWidget* grid = screen()->findChild<QWidget*>(holder);
        QList<QWidget*> tiles;
        if (grid)
            for (auto* tile : grid->findChildren<tk::InfoTile*>()) tiles << tile;
        return tiles;
    }
};

TEST_F(ReadingOrder, TheUnitPageReadsFromItsTitleToItsPriceFactsTextAndActions) {
    // A unit priced by the year and one priced on request.
    for (const QString& id : {QStringLiteral("6"), QStringLiteral("1")}) {
        SCOPED_TRACE(id.toStdString());
        openLoaded(QStringLiteral("/property/") + id);
        auto* unit = qobject_cast<PropertyDetailScreen*>(screen());
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(unit->listing());
        const zarvel::app::Listing& listing = *unit->listing();
        QWidget* price = unit->findChild<QWidget*>(QStringLiteral("headerPrice"));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(spokenName(price), listing.spokenPrice());
        // The currency word is required only with a price above zero; the unit priced on request
        // is held to the comparison above alone.
        if (listing.price > 0) {
            EXPECT_TRUE(spokenName(price).contains(QStringLiteral("جنيه")));
        }
        const QList<QWidget*> tiles = tilesIn(QStringLiteral("specGrid"));
        ASSERT_FALSE(tiles.isEmpty());
        // U+00B2 is the superscript two, as in a square metre sign; the spoken name has to put the
        // area without that character.
        for (QWidget* tile : tiles) EXPECT_FALSE(spokenName(tile).contains(QChar(0x00B2)));

        QList<QWidget*> expected{price};
        expected << named(QStringLiteral("statusChip")) << tiles;
        // A unit may have no maps button, and a null entry would stop the order check at its
        // assertion.
        if (unit->mapsButton()) expected << unit->mapsButton();
        expected << named(QStringLiteral("description")) << unit->bookButton();
        expectReadInOrder(expected);
    }
}

TEST_F(ReadingOrder, TheStationAndShopPagesReadTheirTextsAndFactsBeforeTheirActions) {
    openLoaded(QStringLiteral("/station/1"));
    QList<QWidget*> station = named(QStringLiteral("openingBadge"));
    station << named(QStringLiteral("ratingBadge")) << named(QStringLiteral("address"))
            << named(QStringLiteral("hours")) << named(QStringLiteral("description"))
            << tilesIn(QStringLiteral("infoGrid")) << named(QStringLiteral("bookButton"));
    // Absent widgets drop out of the list silently, so the count guards against an order check on
    // too little. Six names matching one widget each leave at least two info tiles to reach 8.
    EXPECT_GE(station.size(), 8);
    expectReadInOrder(station);

    openLoaded(QStringLiteral("/shop/1"));
    QList<QWidget*> shop = named(QStringLiteral("price"));
    shop << named(QStringLiteral("availability")) << named(QStringLiteral("description"));
    // Only direct children count as tiles, so labels nested inside one are not expected to be
    // stops of their own. With five names matching once each, the count below still asks for three
    // of these.
    if (QWidget* features = screen()->findChild<QWidget*>(QStringLiteral("features")))
        for (QWidget* tile : features->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            shop << tile;
    shop << named(QStringLiteral("owner")) << named(QStringLiteral("bookButton"));
    EXPECT_GE(shop.size(), 8);
    expectReadInOrder(shop);
}

// Opening a unit from the feed: the unit's title takes the focus, and a reader
// is told so only once the page stands in place, never while it slides in.
TEST_F(ReadingOrder, AnOpenedUnitsTitleTakesTheFocusOnceThePageIsInPlace) {
    // Scale 0 checks the page change without animation and 1 with it; the same end state is
    // required of both.
    for (const double scale : {0.0, 1.0}) {
        SCOPED_TRACE(scale);
        openLoaded(QStringLiteral("/home/main"), kDesktopWindow);
        auto* tab = screenAs<zarvel::app::MainTab>();
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !tab->cards().isEmpty(); }));
        activate();
        QWidget* card = tab->cards().first();
        card->setFocus(Qt::TabFocusReason);
        // Set only after the feed is loaded and the card focused, so the animation under test is
        // the one from card to unit.
        tk::motion::setScale(scale);

        QStringList heardMidway;
        // The listener has to exist before the key press, or focus events from the start of the
        // transition would be missed. It collects offenders instead of asserting, so a failure can
        // list them all.
        FocusEvents heard([&](QWidget* widget) {
            if (router->isTransitionRunning()) heardMidway << describe(widget);
        });
        QTest::keyClick(card, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return router->location().startsWith("/property/"); }));
        auto* unit = waitForScreen<PropertyDetailScreen>();
        ASSERT_NE(unit, nullptr);
        // The location can change before the unit has loaded or the page has settled, so all three
        // conditions must hold at the same moment.
        ASSERT_TRUE(waitUntil([&] {
            return unit->listing() && !router->isTransitionRunning() &&
                   QApplication::focusWidget() == tk::accessible::screenTitleIn(unit);
        })) << "focus on "
            << qPrintable(describe(QApplication::focusWidget()));
        // Lets focus events still waiting be delivered before the collected lists are judged.
        flushEvents();
        EXPECT_TRUE(heardMidway.isEmpty()) << qPrintable(heardMidway.join(QLatin1Char('\n')));
        ASSERT_FALSE(heard.widgets.isEmpty());
        // Earlier reports outside a transition are allowed; the last one must name the widget
        // where the focus came to rest.
        EXPECT_EQ(heard.widgets.last(), QApplication::focusWidget());
        EXPECT_EQ(spokenName(QApplication::focusWidget()), unit->listing()->title);
        // The next pass opens the feed again before choosing its own scale, so it must not inherit
        // this one.
        tk::motion::setScale(0);
    }
}

TEST_F(ReadingOrder, AtStartUpTheFocusIsOnTheFirstScreensTitle) {
    // From the splash to the feed, as the application starts.
    open(QStringLiteral("/splash"));
    activate();
    // No key or click is sent: the splash has to move on to the feed by itself within the limit.
    ASSERT_TRUE(waitUntil([&] { return router->location() == QStringLiteral("/home/main"); },
                          kWaitLimitMs));
    ASSERT_TRUE(waitForLoads());
    QWidget* title = tk::accessible::screenTitleIn(screen());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), title)
        << "focus on " << qPrintable(describe(QApplication::focusWidget()));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(title);
    EXPECT_EQ(iface->role(), QAccessible::Heading);
    EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());

    // Started straight at a unit: its title.
    openLoaded(QStringLiteral("/property/1"));
    activate();
    EXPECT_EQ(QApplication::focusWidget(), tk::accessible::screenTitleIn(screen()))
        << "focus on " << qPrintable(describe(QApplication::focusWidget()));
}

}  // namespace
