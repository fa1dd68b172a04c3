// The feed and a unit page with the keyboard alone: Tab reads the feed in
// order and keeps the focused control in view, Enter opens a unit, Escape
// comes back to the card that opened it.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "app/screens/main/listing_card.h"
#include "app/screens/main/main_tab.h"
#include "desktop_fixture.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/pressable.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/title_bar.h"

using namespace zarvel::testing;
using zarvel::app::MainTab;

namespace {

// True when `widget` lies inside the visible part of every scroll area around it.
bool inView(QWidget* widget) {
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (!area) continue;
        const QRect shown(widget->mapTo(area->viewport(), QPoint()), widget->size());
        if (!area->viewport()->rect().intersects(shown)) return false;
        if (shown.height() <= area->viewport()->height() &&
            !area->viewport()->rect().contains(shown))
            return false;
    }
    return true;
}

class KeyboardJourney : public DesktopFixture {
protected:
    MainTab* openFeed(QSize size) {
        tk::Router& shown = openLoaded(QStringLiteral("/home/main"), size);
        auto* tab = shown.findChild<MainTab*>();
        EXPECT_NE(tab, nullptr);
        if (!tab) return nullptr;
        EXPECT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::units; }));
        EXPECT_TRUE(waitForLoads());
        shown.activateWindow();
        QApplication::setActiveWindow(&shown);
        return tab;
    }
    static void pressTab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
};

TEST_F(KeyboardJourney, TabReadsTheFeedInOrderAndKeepsTheFocusInView) {
    for (const QSize size : {kPhoneWindow, kDesktopWindow}) {
        SCOPED_TRACE(size.width());
        MainTab* tab = openFeed(size);
        ASSERT_NE(tab, nullptr);
        const QList<QWidget*> chain = tk::keyboard::focusChain(router.get());
        ASSERT_GT(chain.size(), 5);
        chain.first()->setFocus(Qt::TabFocusReason);
        // The feed's own stops in the order Tab meets them; their places are taken
        // at the end, at one scroll position.
        QList<QWidget*> visited;
        QList<QRect> places;
        for (int i = 0; i < chain.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(inView(focus))
                << focus->metaObject()->className() << " " << qPrintable(focus->accessibleName());
            if (tab->isAncestorOf(focus)) visited << focus;
            pressTab();
        }
        // Back to the top, so the pinned title bar and the content line up as laid out.
        for (QScrollArea* area : tab->findChildren<QScrollArea*>())
            area->verticalScrollBar()->setValue(0);
        for (QWidget* w : visited) places << QRect(w->mapTo(tab, QPoint()), w->size());
        EXPECT_EQ(QApplication::focusWidget(), chain.first()) << "Tab comes round";
        // Reading order: each stop lies below the one before, or on its row
        // further from the right edge (right to left).
        for (qsizetype i = 1; i < places.size(); ++i) {
            const QRect a = places[i - 1];
            const QRect b = places[i];
            const bool sameRow =
                std::abs(a.top() - b.top()) <= std::min(a.height(), b.height()) / 2;
            const bool below = b.top() >= a.top();
            EXPECT_TRUE(sameRow ? b.right() <= a.right() + 1 : below)
                << qPrintable(visited[i - 1]->accessibleName()) << " then "
                << qPrintable(visited[i]->accessibleName()) << " at " << a.x() << "," << a.y()
                << " " << a.width() << "x" << a.height() << " and " << b.x() << "," << b.y() << " "
                << b.width() << "x" << b.height();
        }
        const QList<zarvel::app::ListingCard*> cards = tab->cards();
        ASSERT_FALSE(cards.isEmpty());
        for (auto* card : cards) EXPECT_TRUE(visited.contains(card));
    }
}

TEST_F(KeyboardJourney, EnterOpensAUnitAndEscapeReturnsToItsCard) {
    MainTab* tab = openFeed(kDesktopWindow);
    ASSERT_NE(tab, nullptr);
    const QList<zarvel::app::ListingCard*> cards = tab->cards();
    ASSERT_GT(cards.size(), 2);
    QWidget* card = cards[2];
    card->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return router->location().startsWith("/property/"); }));
    ASSERT_TRUE(waitForLoads());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : router.get(),
                    Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/home/main"; }));
    EXPECT_EQ(QApplication::focusWidget(), card);
    EXPECT_TRUE(inView(card));
}

TEST_F(KeyboardJourney, TheFocusRingShowsAfterTheKeyboardOnlyNeverAfterAClick) {
    // A click opens a unit and a click on its arrow comes back; no ring on
    // either side, wherever the focus lands.
    const auto ringShown = [] {
        auto* pressable = qobject_cast<tk::Pressable*>(QApplication::focusWidget());
        return pressable && pressable->focusProgress() > 0;
    };
    MainTab* tab = openFeed(kDesktopWindow);
    ASSERT_NE(tab, nullptr);
    QTest::mouseClick(tab->cards()[1], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return router->location().startsWith("/property/"); }));
    ASSERT_TRUE(waitForLoads());
    flushEvents();
    EXPECT_FALSE(ringShown()) << (QApplication::focusWidget()
                                      ? QApplication::focusWidget()->metaObject()->className()
                                      : "no focus");
    tk::IconButton* back = nullptr;
    for (auto* bar : router->findChildren<tk::TitleBar*>())
        if (bar->isVisible() && bar->backButton() && bar->backButton()->isVisible())
            back = bar->backButton();
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/home/main"; }));
    flushEvents();
    EXPECT_FALSE(ringShown());

    // Tab from there: the ring shows.
    pressTab();
    EXPECT_TRUE(ringShown());
}

}  // namespace
