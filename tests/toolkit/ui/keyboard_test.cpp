// The application-wide keyboard: Tab in reading order, focus scrolled into
// view, Enter presses, arrows move within groups, focus back to the opener.
#include <QAccessible>
#include <QApplication>
#include <QFocusFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "toolkit/routing/router.h"
#include "toolkit/ui/controls/reading_stop.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/dialogs/modal_dialog.h"
#include "toolkit/ui/dialogs/time_picker_dialog.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/fixed_grid.h"
#include "toolkit/ui/layout/paged_view.h"

namespace {

// Each test gets a fresh fixture and so an empty window, and whatever it adds goes away with that
// window. The usual course is to build the children, call showAndFocus() on the first stop and
// then walk with tab() or single keys.
class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test in the same process, so install() has to bear being called again.
        tk::keyboard::install();
        window.setLayoutDirection(Qt::RightToLeft);
        window.resize(400, 300);
    }
    QPushButton* button(const QString& name, const QRect& geometry, QWidget* parent) {
        auto* b = new QPushButton(name, parent);
        // tab() reports object names, so a button's name doubles as its text. The geometry is
        // relative to the parent, which matters for buttons placed inside a frame.
        b->setObjectName(name);
        b->setGeometry(geometry);
        return b;
    }
    // Presses Tab (or Shift+Tab) `count` times and names the stops visited.
    QStringList tab(int count, bool forward = true) {
        QStringList visited;
        for (int i = 0; i < count; ++i) {
            // The key goes to whatever has the focus at that moment, so each step starts where the
            // last one ended; something must be focused before the first call. Backwards is sent
            // as Tab with Shift and not as Key_Backtab.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            visited << QApplication::focusWidget()->objectName();
        }
        return visited;
    }
    void showAndFocus(QWidget* first) {
        window.show();
        // A widget gets the real focus once its window is active, hence the wait before
        // setFocus(). A failed ASSERT leaves this helper but not the test that called it.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus(Qt::OtherFocusReason);
    }

    QWidget window;
};

TEST_F(Keyboard, TabFollowsReadingOrderWhateverTheCreationOrder) {
    // Created bottom row first, and a late one in the top row at the end edge:
    // right to left, a row reads from the right.
    button("bottomEnd", {10, 200, 80, 30}, &window);
    button("bottomStart", {300, 200, 80, 30}, &window);
    auto* topStart = button("topStart", {300, 10, 80, 30}, &window);
    auto* hidden = button("hidden", {150, 100, 80, 30}, &window);
    hidden->hide();
    auto* frame = new QWidget(&window);
    frame->setGeometry(0, 60, 400, 100);
    // The frame starts at y = 60, so this button lies at y = 70 in the window, between the rows at
    // 10 and 200. Comparing its own y of 10 would put it in the top row by mistake.
    button("middle", {150, 10, 80, 30}, frame);
    showAndFocus(topStart);
    // Made after the window was shown, so it needs its own show(); children added earlier appear
    // along with the window.
    button("topEnd", {10, 10, 80, 30}, &window)->show();  // arrives with data

    // From topStart at x = 300 the walk goes left to topEnd, down to middle, then along the bottom
    // row from x = 300 to x = 10, and wraps to the beginning. The hidden button is passed over.
    // Backwards from topStart, the wrap comes first.
    EXPECT_EQ(tab(5), (QStringList{"topEnd", "middle", "bottomStart", "bottomEnd", "topStart"}));
    EXPECT_EQ(tab(2, false), (QStringList{"bottomEnd", "bottomStart"}));
}

TEST_F(Keyboard, LayersLyingOverOneAnotherReadByTheirRanksAndTextsAreStopsWithARing) {
    // A page's layers, all at the top: the content (created first, under the
    // others) reads after the bar and the header; a floating bar reads last.
    auto* content = new QWidget(&window);
    content->setGeometry(0, 0, 400, 300);
    auto* price = new QLabel(QStringLiteral("price"), content);
    price->setObjectName("price");
    price->setGeometry(200, 150, 100, 30);
    // A QLabel takes no focus by itself; this call makes it a stop, and the style given is that of
    // its ring.
    tk::setReadingStop(price, tk::FocusRingStyle{});
    button("inContent", {200, 200, 80, 30}, content);
    auto* header = new QWidget(&window);
    header->setGeometry(0, 0, 400, 120);
    button("photos", {150, 40, 80, 30}, header);
    auto* bar = new QWidget(&window);
    bar->setGeometry(0, 0, 400, 40);
    auto* back = button("back", {300, 5, 80, 30}, bar);
    auto* floating = new QWidget(&window);
    floating->setGeometry(0, 250, 400, 50);
    button("book", {100, 10, 80, 30}, floating);
    // Lower ranks read first. By position alone content, header and bar would tie, as all three
    // start at y = 0. Within the content, position still decides: price at y = 150 comes before
    // the button at 200.
    tk::keyboard::setReadingRank(bar, 0);
    tk::keyboard::setReadingRank(header, 1);
    tk::keyboard::setReadingRank(content, 2);
    tk::keyboard::setReadingRank(floating, 3);
    showAndFocus(back);

    EXPECT_EQ(tab(5), (QStringList{"photos", "price", "inContent", "book", "back"}));
    // The text drew a ring while the keyboard had put the focus on it, and
    // a reader never meets the ring.
    const auto ringShown = [&] {
        // Searches the whole window because a QFocusFrame is not a child of the widget it
        // surrounds; Qt places it under one of that widget's ancestors.
        for (auto* ring : window.findChildren<QFocusFrame*>())
            if (ring->isVisible()) return true;
        return false;
    };
    // The full round above ended on back, so two steps lead through photos to price.
    tab(2);
    EXPECT_EQ(QApplication::focusWidget(), price);
    EXPECT_TRUE(ringShown());
    // The ring may lie among the content's child widgets, yet it must not show up among its
    // accessible children.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(content);
    for (int i = 0; i < face->childCount(); ++i)
        EXPECT_FALSE(qobject_cast<QFocusFrame*>(face->child(i)->object()));
    tab(1);
    EXPECT_FALSE(ringShown());
    // The click makes the mouse the last input used. The focus is then set by hand with the mouse
    // reason, so the check covers a label that has the focus but was not reached by keyboard.
    QTest::mouseClick(price, Qt::LeftButton);
    price->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(ringShown());
}

TEST_F(Keyboard, TabStaysInsideADialogDrawnInTheWindowAndEnterAccepts) {
    auto* behind = button("behind", {10, 10, 80, 30}, &window);
    showAndFocus(behind);
    // The dialog is a child of the window and drawn inside it, so the button behind is still in
    // the same window and Tab has to be held back from it.
    auto* dialog = new tk::ModalDialog(tk::DialogStyle{}, QStringLiteral("Title"), &window);
    // A plain QWidget ignores the Return key, which leaves the key for the dialog to handle.
    auto* field = new QWidget;
    field->setObjectName("field");
    field->setFocusPolicy(Qt::StrongFocus);
    field->setMinimumHeight(20);
    dialog->contentLayout()->addWidget(field);
    auto* cancel = new QPushButton("cancel");
    cancel->setObjectName("cancel");
    auto* ok = new QPushButton("ok");
    ok->setObjectName("ok");
    dialog->addAction(cancel, tk::ModalDialog::Rejected);
    dialog->addAction(ok, tk::ModalDialog::Accepted);
    QSignalSpy accepted(dialog, &tk::ModalDialog::accepted);
    dialog->open();
    field->setFocus(Qt::OtherFocusReason);
    const QStringList visited = tab(3);
    EXPECT_FALSE(visited.contains("behind")) << qPrintable(visited.join(','));
    // Three steps over three stops must meet each of them once. The order is left open here.
    EXPECT_TRUE(visited.contains("ok") && visited.contains("cancel") && visited.contains("field"));
    // Set again explicitly, so the Enter check does not depend on where the walk ended.
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1) << "Enter on a control that does not use it accepts";
}

TEST_F(Keyboard, AFocusedWidgetIsScrolledIntoViewInScrollAreasAndPagers) {
    auto* layout = new QVBoxLayout(&window);
    auto* top = new QPushButton("top");
    top->setObjectName("top");
    layout->addWidget(top);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // Puts the pager 900 pixels down in a window 300 high, so it cannot be seen without scrolling.
    column->addSpacing(900);
    auto* pager = new tk::PagedView;
    pager->setFixedHeight(60);
    QList<QPushButton*> pageButtons;
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget;
        auto* b = new QPushButton(QStringLiteral("page %1").arg(i), page);
        b->setObjectName(QStringLiteral("page%1").arg(i));
        pageButtons << b;
        pager->addPage(page);
    }
    column->addWidget(pager);
    scroll->setWidget(content);
    showAndFocus(top);
    ASSERT_EQ(scroll->verticalScrollBar()->value(), 0);

    // Each Tab has to reach the next page's button, keep it in view in the scroll area and turn
    // the pager to it. After step i the current page must be i, although pages 1 and 2 were not
    // the current one when the walk began.
    for (int i = 0; i < 3; ++i) {
        tab(1);
        ASSERT_EQ(QApplication::focusWidget(), pageButtons[i])
            << QApplication::focusWidget()->metaObject()->className();
        // The button's rect in the viewport's coordinates. It must be contained whole; merely
        // touching the visible part is not enough.
        const QRect shown(pageButtons[i]->mapTo(scroll->viewport(), QPoint()),
                          pageButtons[i]->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << i;
        EXPECT_EQ(pager->currentIndex(), i);
    }
}

TEST_F(Keyboard, EnterPressesAndArrowsMoveWithinGroups) {
    // A two-by-two grid, right to left: 0 at the top right, 1 at the top left.
    auto* grid = new QWidget(&window);
    grid->setGeometry(0, 0, 400, 200);
    auto* cells = new tk::FixedGrid(2, 2.0, 10, grid);
    QList<QPushButton*> buttons;
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::number(i));
        b->setObjectName(QString::number(i));
        cells->addWidget(b);
        buttons << b;
    }
    auto* tabs = new tk::TabStrip(tk::TabStripStyle{}, {"A", "B", "C"}, &window);
    tabs->setGeometry(0, 220, 400, 48);
    showAndFocus(buttons[0]);

    struct Move {
        Qt::Key key;
        int to;
    };
    // Buttons 2 and 3 form the lower row, again from the right. The walk goes left from 0 to 1,
    // down to 3, right to 2 and up to 0. The last Right finds no neighbour and must leave the
    // focus where it is.
    for (const Move m : {Move{Qt::Key_Left, 1}, Move{Qt::Key_Down, 3}, Move{Qt::Key_Right, 2},
                         Move{Qt::Key_Up, 0}, Move{Qt::Key_Right, 0}}) {
        QTest::keyClick(QApplication::focusWidget(), m.key);
        EXPECT_EQ(QApplication::focusWidget(), buttons[m.to]) << m.key;
    }
    QSignalSpy clicks(buttons[0], &QPushButton::clicked);
    QTest::keyClick(buttons[0], Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);

    tabs->tab(0)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), tabs->tab(0));
    EXPECT_EQ(tk::keyboard::focusChain(tabs).size(), 1) << "Tab meets the chosen tab only";
    // Right to left, the next tab lies to the left. Unlike in the grid, the arrow moves the
    // selection as well as the focus.
    QTest::keyClick(tabs->tab(0), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), tabs->tab(1));
    EXPECT_EQ(tabs->currentIndex(), 1) << "among tabs the arrows choose";
}

TEST_F(Keyboard, EnterOnTheTimePickersHourConfirms) {
    tk::PickerStyle style;
    tk::TimePickerOptions options;
    tk::TimePickerDialog dialog(style, options, &window);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    QWidget* hour = nullptr;
    // The hour field is found by its accessible role, not by a name. The first spin box in child
    // order is taken as the hour, so the test relies on it being created before any other.
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (iface && iface->role() == QAccessible::SpinBox) {
            hour = w;
            break;
        }
    }
    ASSERT_NE(hour, nullptr);
    hour->setFocus(Qt::TabFocusReason);
    QTest::keyClick(hour, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
}

// Serves both routes, so each page has a button named "second". The final check therefore compares
// pointers, since a name could not tell the pages apart.
class OpenerPage : public QWidget {
public:
    OpenerPage() {
        auto* layout = new QVBoxLayout(this);
        for (const char* name : {"first", "second"}) {
            auto* b = new QPushButton(QString::fromLatin1(name));
            b->setObjectName(QString::fromLatin1(name));
            layout->addWidget(b);
        }
    }
};

TEST_F(Keyboard, FocusReturnsToTheControlThatOpenedAPage) {
    tk::RouteTable table;
    table.route("/a", [](const tk::RouteMatch&) -> QWidget* { return new OpenerPage; });
    table.route("/b", [](const tk::RouteMatch&) -> QWidget* { return new OpenerPage; });
    auto* layout = new QVBoxLayout(&window);
    auto* router = new tk::Router(std::move(table), "/a");
    layout->addWidget(router);
    // The second button is chosen on purpose: a router that merely focused the first control on
    // return would fail. The pointer is used again after the way back, so the page must stay alive
    // while "/b" is on top.
    auto* second = router->currentPage()->findChild<QPushButton*>("second");
    showAndFocus(second);
    router->push("/b");
    ASSERT_EQ(router->location(), "/b");
    // Escape stands for going back and is sent to whatever the new page has focused.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(router->location(), "/a");
    EXPECT_EQ(QApplication::focusWidget(), second);
}

}  // namespace
