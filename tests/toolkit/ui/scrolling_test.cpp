#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>
#include "toolkit/core/motion.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"
#include "toolkit/ui/interaction/drag_scroller.h"
#include "toolkit/ui/layout/paged_view.h"

namespace {

// Drags with the left button from `from` to `to`, given in coordinates of
// `frame`, with every event sent to `target` (the pressed child, which may move
// as the drag scrolls it) at the point over the same place of the frame.
// With `holdStill`, the pointer rests 120 ms (in the events' time) before the
// release, so nothing glides on.
void drag(QWidget* target, QWidget* frame, QPoint from, QPoint to, int steps = 8,
          bool holdStill = false) {
    auto at = [&](QPoint p) { return target->mapFrom(frame, p); };
    QTest::mousePress(target, Qt::LeftButton, {}, at(from));
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(target, at(from + (to - from) * i / steps));
    if (holdStill) QTest::mouseMove(target, at(to), 120);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at(to));
}

void wheel(QWidget* widget, QPoint pixels, QPoint angle) {
    const QPointF pos = widget->rect().center();
    QWheelEvent event(pos, widget->mapToGlobal(pos), pixels, angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

struct Pager {
    QWidget window;
    tk::PagedView* view = new tk::PagedView;
    QList<QPushButton*> buttons;
    explicit Pager(Qt::LayoutDirection direction, int pages = 3) {
        window.setLayoutDirection(direction);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        for (int i = 0; i < pages; ++i) {
            auto* button = new QPushButton(QString::number(i));
            buttons.append(button);
            view->addPage(button);
        }
        window.resize(300, 150);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST(PagedViewTest, AnimateToPageReportsThePageOnceTheMoveSettles) {
    Pager pager(Qt::LeftToRight);
    QSignalSpy changes(pager.view, &tk::PagedView::pageChanged);
    EXPECT_TRUE(pager.view->isAttached());

    // Animations off: the move settles at once.
    pager.view->animateToPage(2);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 2);
    EXPECT_EQ(pager.buttons[2]->geometry().left(), 0);

    // With a real animation the page is reported only after the move.
    tk::motion::setScale(1);
    pager.view->setAnimation({40, QEasingCurve::OutCubic});
    pager.view->animateToPage(0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(pager.view->currentIndex(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() == 2; }, 3000));
    tk::motion::setScale(0);
    EXPECT_EQ(changes.at(1).at(0).toInt(), 0);
    EXPECT_EQ(pager.buttons[0]->geometry().left(), 0);

    // Moving to the page already shown, or past the ends, reports nothing new.
    pager.view->animateToPage(0);
    pager.view->animateToPage(-1);
    EXPECT_EQ(changes.count(), 2);
}

TEST(PagedViewTest, DragTurnsThePageTowardsTheReadingDirectionWithoutClicking) {
    struct Case {
        Qt::LayoutDirection direction;
        int dx;  // a drag that shows the next page
    };
    for (const Case c : {Case{Qt::LeftToRight, -200}, Case{Qt::RightToLeft, 200}}) {
        Pager pager(c.direction);
        QSignalSpy changes(pager.view, &tk::PagedView::pageChanged);
        QSignalSpy clicks(pager.buttons[0], &QPushButton::clicked);
        // Page 0 starts at the start edge: the whole view.
        EXPECT_EQ(pager.buttons[0]->geometry().left(), 0);
        EXPECT_EQ(pager.buttons[1]->geometry().left(), c.direction == Qt::RightToLeft ? -300 : 300);

        const QPoint start(150, 75);
        drag(pager.buttons[0], &pager.window, start, start + QPoint(c.dx, 0));
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(changes.at(0).at(0).toInt(), 1);
        EXPECT_EQ(clicks.count(), 0) << "a drag is not a click";
        EXPECT_FALSE(pager.buttons[0]->isDown());

        // A short drag back and forth stays on the page; a plain click still clicks.
        drag(pager.buttons[1], &pager.window, start, start + QPoint(c.dx / 10, 0), 2);
        EXPECT_EQ(pager.view->currentIndex(), 1);
        QSignalSpy secondClicks(pager.buttons[1], &QPushButton::clicked);
        QTest::mouseClick(pager.buttons[1], Qt::LeftButton, {}, start);
        EXPECT_EQ(secondClicks.count(), 1);
    }
}

TEST(PagedViewTest, HorizontalWheelAndArrowKeysTurnPages) {
    Pager pager(Qt::RightToLeft);
    QSignalSpy changes(pager.view, &tk::PagedView::pageChanged);
    // A touchpad swipe that moves content to the right shows the next page in right to left.
    wheel(pager.view, QPoint(30, 0), QPoint(240, 0));
    wheel(pager.view, QPoint(30, 0), QPoint(240, 0));
    EXPECT_EQ(pager.view->currentIndex(), 1);
    // A mouse wheel without pixel deltas counts notches: one notch the other way goes back.
    wheel(pager.view, QPoint(), QPoint(-120, 0));
    EXPECT_EQ(pager.view->currentIndex(), 0);
    pager.view->setFocus();
    // The left arrow goes on in right to left.
    QTest::keyClick(pager.view, Qt::Key_Left);
    QTest::keyClick(pager.view, Qt::Key_Left);
    EXPECT_EQ(pager.view->currentIndex(), 2);
    QTest::keyClick(pager.view, Qt::Key_Right);
    EXPECT_EQ(pager.view->currentIndex(), 1);
    // Vertical wheel passes through.
    wheel(pager.view, QPoint(0, -60), QPoint(0, -120));
    EXPECT_EQ(pager.view->currentIndex(), 1);
    EXPECT_EQ(changes.count(), 5);
}

struct Refreshable {
    QWidget window;
    QScrollArea* area = new QScrollArea;
    tk::PullToRefresh* pull;
    QPushButton* button = new QPushButton(QStringLiteral("row"));
    explicit Refreshable(int contentHeight) {
        auto* content = new QWidget;
        content->setMinimumHeight(contentHeight);
        auto* column = new QVBoxLayout(content);
        column->addWidget(button);
        column->addStretch();
        area->setWidget(content);
        area->setWidgetResizable(true);
        pull = new tk::PullToRefresh(area, tk::PullToRefreshStyle{});
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pull);
        window.resize(300, 400);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST(PullToRefreshTest, WheelOverScrollAtTheTopAsksForARefresh) {
    struct Case {
        const char* name;
        QPoint pixels;
        QPoint angle;
        int events;
    };
    // Touchpads give pixel deltas; plain wheels only angles.
    for (const Case c : {Case{"touchpad", QPoint(0, 60), QPoint(0, 60), 3},
                         Case{"wheel", QPoint(), QPoint(0, 120), 3}}) {
        Refreshable page(100);  // shorter than the view
        QList<tk::RefreshDone> requests;
        QObject::connect(page.pull, &tk::PullToRefresh::refreshRequested,
                         [&](tk::RefreshDone done) { requests.append(done); });
        for (int i = 0; i < c.events - 1; ++i) wheel(page.area->viewport(), c.pixels, c.angle);
        EXPECT_TRUE(requests.isEmpty()) << c.name;
        wheel(page.area->viewport(), c.pixels, c.angle);
        ASSERT_EQ(requests.size(), 1) << c.name;
        EXPECT_TRUE(page.pull->isRefreshing());
        // More pulling while refreshing asks nothing more.
        for (int i = 0; i < 4; ++i) wheel(page.area->viewport(), c.pixels, c.angle);
        EXPECT_EQ(requests.size(), 1);
        requests.first()();
        EXPECT_FALSE(page.pull->isRefreshing());
        requests.first()();  // a second call is harmless
    }
}

TEST(PullToRefreshTest, DragDownAtTheTopAsksForARefreshAndScrollingDragDoesNot) {
    Refreshable page(2000);
    QSignalSpy requests(page.pull, &tk::PullToRefresh::refreshRequested);
    QSignalSpy clicks(page.button, &QPushButton::clicked);
    QScrollBar* bar = page.area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    // Dragging up scrolls the content.
    const QPoint onButton = page.button->mapTo(&page.window, page.button->rect().center());
    drag(page.button, &page.window, onButton,
         onButton + QPoint(0, 150));  // down at the top: a pull
    EXPECT_EQ(requests.count(), 1);
    EXPECT_EQ(clicks.count(), 0);
    // Nobody ended it yet; the receiver ends it.
    EXPECT_TRUE(page.pull->isRefreshing());
    page.pull->endRefresh();

    const QPoint middle = page.area->viewport()->rect().center();
    drag(page.area->viewport(), page.area->viewport(), middle, middle - QPoint(0, 120));
    EXPECT_GT(bar->value(), 100);
    const int scrolled = bar->value();
    // Away from the top a downward drag scrolls back instead of pulling.
    drag(page.area->viewport(), page.area->viewport(), middle, middle + QPoint(0, 60));
    EXPECT_LT(bar->value(), scrolled);
    EXPECT_EQ(requests.count(), 1);
}

TEST(PullToRefreshTest, DragsOnTextInputsSelectTextInstead) {
    Refreshable page(100);
    auto* input = new QLineEdit(QStringLiteral("some text to select"));
    page.area->widget()->layout()->addWidget(input);
    QApplication::processEvents();
    QSignalSpy requests(page.pull, &tk::PullToRefresh::refreshRequested);
    const QPoint onInput = input->mapTo(&page.window, input->rect().center());
    drag(input, &page.window, onInput, onInput + QPoint(0, 200));
    EXPECT_EQ(requests.count(), 0);
}

TEST(PullToRefreshTest, WithoutReceiverTheSpinnerEndsAtOnceAndDoneOutlivesTheWidget) {
    Refreshable page(100);
    page.pull->refresh();
    EXPECT_FALSE(page.pull->isRefreshing());

    tk::RefreshDone kept;
    QObject::connect(page.pull, &tk::PullToRefresh::refreshRequested,
                     [&](tk::RefreshDone done) { kept = done; });
    page.pull->refresh();
    EXPECT_TRUE(page.pull->isRefreshing());
    delete page.pull;
    kept();  // the widget is gone: nothing happens
}

TEST(DragScrollerTest, DraggingARowRevealsWhatLiesTowardsItsEnd) {
    for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QWidget window;
        window.setLayoutDirection(direction);
        auto* area = new QScrollArea(&window);
        area->setGeometry(0, 0, 300, 80);
        auto* row = new QWidget;
        row->setFixedSize(1200, 60);
        auto* chip = new QPushButton(QStringLiteral("chip"), row);
        chip->setGeometry(0, 0, 1200, 60);
        area->setWidget(row);
        tk::DragScroller::install(area, Qt::Horizontal);
        window.resize(300, 80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QScrollBar* bar = area->horizontalScrollBar();
        const int startValue = bar->value();
        QSignalSpy clicks(chip, &QPushButton::clicked);
        // Towards the end: leftwards in left to right, rightwards in right to left.
        const int dx = direction == Qt::RightToLeft ? 150 : -150;
        drag(chip, &window, QPoint(150, 30), QPoint(150 + dx, 30), 8, true);
        EXPECT_EQ(bar->value(), startValue + 150) << (direction == Qt::RightToLeft ? "rtl" : "ltr");
        EXPECT_EQ(clicks.count(), 0);
    }
}

}  // namespace
