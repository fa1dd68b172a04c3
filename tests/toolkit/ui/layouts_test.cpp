/*
 * Checks the toolkit's mirroring, layouts and small controls with exact numbers, in many cases in
 * both directions. Layout tests ask for the height at a given width, set that geometry by hand and
 * compare the children's rects. Control tests send mouse, key or accessibility input and then read
 * the state, with signal spies counting the reports where that matters. Each test builds its own
 * widgets, so the order of the tests does not matter to them.
 */
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include "qt_wait.h"
#include "toolkit/ui/controls/bottom_navigation_bar.h"
#include "toolkit/ui/controls/switch.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/feedback/page_dots.h"
#include "toolkit/ui/layout/fixed_grid.h"
#include "toolkit/ui/layout/flow_layout.h"
#include "toolkit/ui/paint/mirror.h"

namespace {

// A container with `count` fixed-size children laid out by `layout`.
QList<QWidget*> fill(QWidget& host, QLayout* layout, int count, QSize size = {}) {
    QList<QWidget*> children;
    for (int i = 0; i < count; ++i) {
        auto* child = new QWidget;
        // A default QSize is invalid and leaves the child free to be sized by the layout, as the
        // grid tests need. The flow test passes a size because its children must keep theirs.
        if (size.isValid()) child->setFixedSize(size);
        layout->addWidget(child);
        children.append(child);
    }
    return children;
}

TEST(MirrorTest, LogicalGeometryLandsOnTheVisualSide) {
    // A 200-wide widget; right to left, x and x + width swap ends.
    const tk::Mirror ltr(Qt::LeftToRight, 200);
    // Right to left, a rect's new x is 200 - x - width, here 200 - 10 - 30 = 160. A point has no
    // width, so x = 10 becomes 190.
    const tk::Mirror rtl(Qt::RightToLeft, 200);
    EXPECT_EQ(ltr(QRectF(10, 5, 30, 20)), QRectF(10, 5, 30, 20));
    EXPECT_EQ(rtl(QRectF(10, 5, 30, 20)), QRectF(160, 5, 30, 20));
    // Whole pixels agree with QStyle::visualRect.
    EXPECT_EQ(rtl(QRect(10, 5, 30, 20)), QRect(160, 5, 30, 20));
    EXPECT_EQ(rtl(QRect(0, 0, 200, 1)), QRect(0, 0, 200, 1));
    EXPECT_EQ(rtl(QPointF(10, 7)), QPointF(190, 7));
    // The first argument is the distance from the start edge. Left to right that is x = 16; right
    // to left it is 200 - 16 - 20 = 164. atEnd() gives the same two values the other way round.
    EXPECT_EQ(ltr.atStart(16, 4, {20, 10}), QRectF(16, 4, 20, 10));
    EXPECT_EQ(rtl.atStart(16, 4, {20, 10}), QRectF(164, 4, 20, 10));
    EXPECT_EQ(ltr.atEnd(16, 4, {20, 10}), QRectF(164, 4, 20, 10));
    EXPECT_EQ(rtl.atEnd(16, 4, {20, 10}), QRectF(16, 4, 20, 10));
    // AlignAbsolute stops Qt from swapping left and right once more in a right-to-left widget;
    // without it the mirroring would be undone.
    EXPECT_EQ(ltr.start(), Qt::AlignLeft | Qt::AlignAbsolute);
    EXPECT_EQ(rtl.start(), Qt::AlignRight | Qt::AlignAbsolute);
    EXPECT_EQ(rtl.end(), Qt::AlignLeft | Qt::AlignAbsolute);
    EXPECT_EQ(rtl.forward(), -1);
    EXPECT_EQ(rtl.pick(1, 2), 2);

    // Within a span: a row from x = 50 to x = 150 mirrors about its own middle.
    const tk::Mirror row(Qt::RightToLeft, QRectF(50, 0, 100, 10));
    // The two ends of the span add up to 200, so x becomes 200 - 50 - 10 = 140. A mirror about 0
    // to 100 would give 40 instead.
    EXPECT_EQ(row(QRectF(50, 0, 10, 10)), QRectF(140, 0, 10, 10));
    EXPECT_EQ(row.atStart(0, 0, {10, 10}), QRectF(140, 0, 10, 10));
    EXPECT_EQ(row.atEnd(0, 0, {10, 10}), QRectF(50, 0, 10, 10));

    QWidget widget;
    widget.resize(200, 40);
    widget.setLayoutDirection(Qt::RightToLeft);
    EXPECT_TRUE(tk::Mirror::isRightToLeft(&widget));
    // Built from a widget, the mirror takes both width and direction from it: 200 - 0 - 50 = 150.
    EXPECT_EQ(tk::Mirror(&widget)(QRectF(0, 0, 50, 40)), QRectF(150, 0, 50, 40));
}

TEST(FixedGridTest, TwoColumnsOfFixedRatioCellsMirroredInRightToLeft) {
    // The left edges expected for the first two cells. One is at 0 and the other at 170 + 12 =
    // 182, and they change places with the direction.
    struct Case {
        Qt::LayoutDirection direction;
        int firstLeft;
        int secondLeft;
    };
    // Width 352, spacing 12: cells are 170 wide and 170 / 0.72 = 236.1 high.
    for (const Case c : {Case{Qt::LeftToRight, 0, 182}, Case{Qt::RightToLeft, 182, 0}}) {
        QWidget host;
        host.setLayoutDirection(c.direction);
        auto* grid = new tk::FixedGrid(2, 0.72, 12, &host);
        const QList<QWidget*> cells = fill(host, grid, 5);
        EXPECT_TRUE(grid->hasHeightForWidth());
        const int height = grid->heightForWidth(352);
        // Three rows: 3 × 236.1 + 2 × 12.
        EXPECT_NEAR(height, 3 * 170 / 0.72 + 24, 1.0);
        host.resize(352, height);
        grid->setGeometry(QRect(0, 0, 352, height));

        EXPECT_EQ(cells[0]->geometry().left(), c.firstLeft);
        EXPECT_EQ(cells[1]->geometry().left(), c.secondLeft);
        EXPECT_EQ(cells[0]->width(), 170);
        EXPECT_NEAR(cells[0]->height(), 236, 1);
        // The third cell opens the second row, so it is back at the start edge, one cell and one
        // gap further down.
        EXPECT_EQ(cells[2]->geometry().left(), c.firstLeft);
        EXPECT_NEAR(cells[2]->geometry().top(), 236 + 12, 1);
        EXPECT_EQ(cells[4]->geometry().left(), c.firstLeft)
            << "a lone last cell starts at the start edge";
    }
}

TEST(FixedGridTest, HiddenItemsTakeNoCellAndEmptyGridTakesNoHeight) {
    QWidget host;
    auto* grid = new tk::FixedGrid(3, 1.05, 10, &host);
    EXPECT_EQ(grid->heightForWidth(300), 0);
    const QList<QWidget*> cells = fill(host, grid, 4);
    cells[0]->hide();
    // Three visible cells fit in one row.
    EXPECT_NEAR(grid->heightForWidth(320), 100 / 1.05, 1.0);
}

TEST(FixedGridTest, WithADesignWidthTheCountFollowsTheWidthAndCellsKeepTheirShape) {
    // Drawn for 388: two columns of 188 × 261. Wider grids add columns whose
    // cells stay near 188 wide; narrower ones keep the drawn two.
    struct Case {
        int width;
        int columns;
    };
    QWidget host;
    auto* grid = new tk::FixedGrid(2, 0.72, 12, &host);
    grid->setDesignWidth(388);
    const QList<QWidget*> cells = fill(host, grid, 8);
    // Sample cell widths: 480 keeps two columns of 234, 600 gives three of 192, 728 four of 173,
    // 1248 six of 198 and 1880 nine of about 198. At 300 the two columns shrink to 144.
    for (const Case c : {Case{300, 2}, Case{388, 2}, Case{480, 2}, Case{600, 3}, Case{728, 4},
                         Case{1248, 6}, Case{1880, 9}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(grid->columnsFor(c.width), c.columns);
        const int height = grid->heightForWidth(c.width);
        grid->setGeometry(QRect(0, 0, c.width, height));
        EXPECT_EQ(grid->currentColumns(), c.columns);
        const QRect first = cells[0]->geometry();
        EXPECT_NEAR(first.width() / qreal(first.height()), 0.72, 0.01);
        if (c.width >= 388) {
            // The count changes in whole steps, so the width can stray from 188 by up to a third,
            // about 62. The widest stray in these cases is 234 at 480, which is 46 over. Below 388
            // the cells just shrink and the check is skipped.
            EXPECT_NEAR(first.width(), 188, 188 / 3.0);
        }
        const int rows = (8 + c.columns - 1) / c.columns;
        // QRect::bottom() is the last row of pixels inside the rect, hence the + 1. The rounded-up
        // division above gives 3 rows for 8 cells in 3 columns and serves the message alone.
        EXPECT_EQ(cells[7]->geometry().bottom() + 1, height) << rows << " rows fill the height";
        // Nine columns are more than the eight cells, so the index is capped to stay inside the
        // list.
        EXPECT_EQ(cells[std::min(c.columns, 8) - 1]->geometry().top(), 0)
            << "the first row is full";
    }
    grid->setDesignWidth(0);
    EXPECT_EQ(grid->columnsFor(1880), 2) << "without a design width the count is fixed";
}

// A cell that asks for a width.
class Asking : public QWidget {
public:
    explicit Asking(int width) : width_(width) {}
    // The hinted height of 10 is there to be ignored: the grid takes its row height from the
    // ratio.
    QSize sizeHint() const override { return {width_, 10}; }

private:
    int width_;
};

TEST(FixedGridTest, FittedToContentACellTakesTheRoomItsRowCanGive) {
    // Three columns in 320 with 10 between: cells of 100.
    struct Case {
        const char* what;
        QList<int> needs;
        QList<int> widths;
    };
    // In the third case the last cell lacks 60 while its neighbours can spare 60 and 10. They give
    // in that proportion, about 51 and 9, and end at 49 and 91. In the fifth, the free third cell
    // yields 100 plus its gap of 10, so the first cell has 210 and takes the missing 40 from its
    // neighbour, leaving 60.
    const Case cases[] = {
        {"everything fits: equal cells", {60, 80, 100}, {100, 100, 100}},
        {"the neighbours give what they do not need", {50, 50, 200}, {50, 50, 200}},
        {"they give by their room when less is needed", {40, 90, 160}, {49, 91, 160}},
        {"no room anywhere: equal cells", {300, 300, 300}, {100, 100, 100}},
        {"a short row's free cells first", {250, 50}, {250, 60}},
        {"a lone cell grows into its row", {320}, {320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QWidget host;
            host.setLayoutDirection(direction);
            auto* grid = new tk::FixedGrid(3, 2.0, 10, &host);
            grid->setFitToContent(true);
            QList<QWidget*> cells;
            for (const int need : c.needs) {
                cells.append(new Asking(need));
                grid->addWidget(cells.last());
            }
            grid->setGeometry(QRect(0, 0, 320, grid->heightForWidth(320)));
            int start = 0;
            for (int i = 0; i < cells.size(); ++i) {
                const QRect cell = cells[i]->geometry();
                EXPECT_EQ(cell.width(), c.widths[i]) << i;
                // The height comes from the plain cell, 100 / 2.0 = 50, even where a cell has
                // grown to 320 wide.
                EXPECT_EQ(cell.height(), 50) << "the row keeps its height";
                // From the start edge, 10 apart.
                EXPECT_EQ(direction == Qt::LeftToRight ? cell.left() : 319 - cell.right(), start);
                start += cell.width() + 10;
            }
        }
    }
}

TEST(FlowLayoutTest, WrapsRowsFromTheStartEdge) {
    for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QWidget host;
        host.setLayoutDirection(direction);
        auto* flow = new tk::FlowLayout(&host, 8, 8);
        const QList<QWidget*> chips = fill(host, flow, 3, QSize(60, 30));
        // Two chips fit in 130 (60 + 8 + 60); the third wraps.
        EXPECT_EQ(flow->heightForWidth(130), 30 + 8 + 30);
        flow->setGeometry(QRect(0, 0, 130, 68));
        const bool rtl = direction == Qt::RightToLeft;
        // Right to left, the first chip starts at 130 - 60 = 70 and the second at 70 - 8 - 60 = 2.
        // The wrapped chip is back at 70, one row of 30 and a gap of 8 further down.
        EXPECT_EQ(chips[0]->geometry().left(), rtl ? 70 : 0);
        EXPECT_EQ(chips[1]->geometry().left(), rtl ? 2 : 68);
        EXPECT_EQ(chips[2]->geometry().top(), 38);
        EXPECT_EQ(chips[2]->geometry().left(), rtl ? 70 : 0);
    }
}

TEST(TabStripTest, TapsAndKeysChangeTheCurrentTab) {
    QWidget host;
    host.setLayoutDirection(Qt::RightToLeft);
    auto* strip =
        new tk::TabStrip(tk::TabStripStyle{},
                         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, &host);
    strip->resize(300, 48);
    host.show();
    QSignalSpy changes(strip, &tk::TabStrip::currentChanged);
    EXPECT_EQ(strip->currentIndex(), 0);
    // In right to left the first tab sits at the right.
    EXPECT_GT(strip->tab(0)->geometry().left(), strip->tab(2)->geometry().left());
    QTest::mouseClick(strip->tab(2), Qt::LeftButton);
    EXPECT_EQ(strip->currentIndex(), 2);
    strip->setCurrentIndex(2);
    strip->setFocus();
    // Right arrow moves towards the start edge in right to left.
    QTest::keyClick(strip, Qt::Key_Right);
    EXPECT_EQ(strip->currentIndex(), 1);
    // The click and the arrow key count. Setting index 2 again in between changes nothing and must
    // not emit.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(strip->tab(1)->isChecked());
}

TEST(TabStripTest, OnlyTheKeyboardLeavesAMarkOnTheFocusedTab) {
    tk::TabStripStyle style;
    // Strong colours that the pixel test below can tell apart from the rest of the tab.
    style.focusRing = Qt::red;
    style.indicator = Qt::yellow;
    QWidget host;
    auto* strip = new tk::TabStrip(style, {QStringLiteral("A"), QStringLiteral("B")}, &host);
    strip->resize(200, 48);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // Renders the tab to an image and looks at four pixels at half its height. The thresholds are
    // loose so that a blended edge still counts as red or yellow.
    const auto marked = [&](int index) {
        const QImage shot = strip->tab(index)->grab().toImage();
        // Along the tab's left edge, where only a focus mark is drawn.
        for (int x = 0; x < 4; ++x) {
            const QColor c = shot.pixelColor(x, shot.height() / 2);
            const bool red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
            const bool yellow = c.red() > 200 && c.green() > 200 && c.blue() < 80;
            if (red || yellow) return true;
        }
        return false;
    };
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    // The focus goes to the other tab first, so the later setFocus() on tab 0 is a real change of
    // focus and sends a focus event.
    strip->tab(1)->setFocus(Qt::MouseFocusReason);
    // Shift moves neither focus nor selection, so it records the use of the keyboard and nothing
    // else.
    QTest::keyClick(strip->tab(1), Qt::Key_Shift);  // the keyboard in use
    strip->tab(0)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(strip->tab(0)->hasFocus());
    EXPECT_TRUE(marked(0)) << "the ring after Tab";
    QTest::mouseClick(strip->tab(1), Qt::LeftButton);
    EXPECT_EQ(strip->currentIndex(), 1);
    EXPECT_FALSE(strip->tab(0)->hasFocus()) << "the click takes the focus along";
    // The tab that lost the focus must drop its ring, and the one that gained it by the click must
    // not get one.
    EXPECT_FALSE(marked(0));
    EXPECT_FALSE(marked(1)) << "no mark after a click";
}

TEST(TabStripTest, AScreenReadersToggleSelectsTheTab) {
    tk::TabStrip strip(tk::TabStripStyle{}, {QStringLiteral("A"), QStringLiteral("B")});
    strip.resize(200, 48);
    strip.show();
    QSignalSpy changes(&strip, &tk::TabStrip::currentChanged);
    QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(strip.tab(1));
    ASSERT_TRUE(tab && tab->actionInterface());
    const QStringList actions = tab->actionInterface()->actionNames();
    // Which action a checkable button offers can differ, so press is used if it is listed and
    // toggle otherwise. The assertion below makes sure that the chosen one is really on offer.
    const QString action = actions.contains(QAccessibleActionInterface::pressAction())
                               ? QAccessibleActionInterface::pressAction()
                               : QAccessibleActionInterface::toggleAction();
    ASSERT_TRUE(actions.contains(action)) << actions.join(u',').toStdString();
    tab->actionInterface()->doAction(action);
    // The action may take effect later, as a button's animated click does, so the test waits for
    // the index and does not read it at once.
    zarvel::testing::waitUntil([&] { return strip.currentIndex() == 1; });
    EXPECT_EQ(strip.currentIndex(), 1);
    // One action must give one report, even though two tabs change their checked state.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(strip.tab(0)->isChecked());
}

TEST(BottomNavigationBarTest, TapReportsTheItemAndTheOwnerKeepsTheSelection) {
    tk::BottomNavigationBar bar(tk::BottomNavigationBarStyle{},
                                {{QStringLiteral("dashboard"), QStringLiteral("One"), {}},
                                 {QStringLiteral("settings"), QStringLiteral("Two"), {}}});
    bar.resize(200, 64);
    bar.show();
    QSignalSpy taps(&bar, &tk::BottomNavigationBar::tapped);
    QTest::mouseClick(bar.item(1), Qt::LeftButton);
    ASSERT_EQ(taps.count(), 1);
    EXPECT_EQ(taps.at(0).at(0).toInt(), 1);
    // A tap is a report and no more: the index and both checked states stay as they were. An owner
    // that wants the selection to follow has to set it in answer to the signal.
    EXPECT_EQ(bar.currentIndex(), 0);
    EXPECT_TRUE(bar.item(0)->isChecked());
    EXPECT_FALSE(bar.item(1)->isChecked());
    EXPECT_EQ(bar.item(1)->text(), QStringLiteral("Two"));
}

TEST(SwitchTest, TogglesByPointerAndKeyboard) {
    // The switch starts off. The click turns it on and Space turns it off again, so each kind of
    // input has to flip the state once.
    tk::Switch toggle{tk::SwitchStyle{}};
    toggle.show();
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle.isChecked());
    toggle.setFocus();
    QTest::keyClick(&toggle, Qt::Key_Space);
    EXPECT_FALSE(toggle.isChecked());
}

TEST(PageDotsTest, CurrentStaysWithinTheCount) {
    tk::PageDots dots{tk::PageDotsStyle{}};
    dots.setCount(5);
    dots.setCurrent(4);
    EXPECT_EQ(dots.current(), 4);
    // With five dots the valid indexes are 0 to 4, so 7 must leave the current one at 4.
    dots.setCurrent(7);
    EXPECT_EQ(dots.current(), 4);
    // Fewer pages than the current index: back to the first.
    dots.setCount(2);
    EXPECT_EQ(dots.current(), 0);
    // The hint follows the new count: two dots in the default style ask for 30.
    EXPECT_EQ(dots.sizeHint().width(), 18 + 6 + 6);
}

}  // namespace
