// The shapes every screen stands on: the pressable base, the state stack, the
// page scaffold with its title bar, and the information tile.
#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "toolkit/core/motion.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/pressable.h"
#include "toolkit/ui/controls/progress_ring.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/bottom_bar.h"
#include "toolkit/ui/layout/fixed_grid.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/scroll_column.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/info_tile.h"
#include "toolkit/ui/text/paragraph.h"

namespace {

// Gives each test its own window with a vertical layout. Widgets put into the layout become
// children of the window and are destroyed with it, which is why the tests create them with new
// and do not delete them.
class Pieces : public ::testing::Test {
protected:
    // With a scale of 0 the tests can read end values, such as a hover progress of 1, directly
    // after the event that causes them.
    void SetUp() override { tk::motion::setScale(0); }
    // Call it after the widgets are in place. A failed ASSERT in here returns from this helper
    // only, not from the test that called it. Several tests calculate with the default width of
    // 400.
    void show(QSize size = {400, 600}) {
        window.resize(size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
    // Declared after the window because its initializer needs it; the window then owns the layout.
    QVBoxLayout* layout = new QVBoxLayout(&window);
};

// A pressable that records what its parent receives and shows its overlay.
class Probe : public tk::Pressable {
public:
    // The minimum size guarantees that points such as (5, 5) lie inside and (-20, -20) outside.
    explicit Probe(const tk::PressableStyle& style) : tk::Pressable(style) {
        setMinimumSize(100, 40);
    }
    using tk::Pressable::overlayColor;

protected:
    // Nothing needs to be drawn, as the tests read overlayColor() instead of pixels.
    void paintEvent(QPaintEvent*) override {}
};

// Stands in as the parent of a control. Qt passes a key event that a widget ignores on to its
// parent, so the list holds just what the child did not use.
class KeySink : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// Hover is a faint white and pressed a stronger black, so a check can tell from the colour alone
// which of them is in force.
tk::PressableStyle feedback() {
    tk::PressableStyle s;
    s.hoverOverlay = QColor(255, 255, 255, 20);
    s.pressedOverlay = QColor(0, 0, 0, 40);
    return s;
}

TEST_F(Pieces, APressableTracksHoverPressAndKeyboardFocusAndClicksOnlyWhenReleasedOnIt) {
    auto* sink = new KeySink;
    auto* sinkLayout = new QVBoxLayout(sink);
    auto* probe = new Probe(feedback());
    sinkLayout->addWidget(probe);
    layout->addWidget(sink);
    show();
    QSignalSpy clicks(probe, &QAbstractButton::clicked);

    EXPECT_EQ(probe->overlayColor().alpha(), 0) << "at rest";
    // Sent by hand, so that hovering does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), probe->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(probe, &enter);
    EXPECT_EQ(probe->hoverProgress(), 1);
    EXPECT_EQ(probe->overlayColor(), QColor(255, 255, 255, 20));

    QTest::mousePress(probe, Qt::LeftButton);
    EXPECT_EQ(probe->pressProgress(), 1);
    // The probe is still hovered here: pressing replaces the hover colour and does not mix with
    // it.
    EXPECT_EQ(probe->overlayColor(), QColor(0, 0, 0, 40));
    QTest::mouseRelease(probe, Qt::LeftButton);
    EXPECT_EQ(probe->pressProgress(), 0);
    EXPECT_EQ(clicks.count(), 1);
    // Pressed on it, released elsewhere: no click.
    QTest::mousePress(probe, Qt::LeftButton);
    QTest::mouseRelease(probe, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(clicks.count(), 1);

    probe->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(probe->hasKeyboardFocus());
    EXPECT_EQ(probe->focusProgress(), 0) << "no ring after a click";
    // Setting focus on a widget that already has it does nothing in Qt, so the focus must go
    // before it can arrive again with another reason.
    probe->clearFocus();
    probe->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(probe->hasKeyboardFocus());
    EXPECT_EQ(probe->focusProgress(), 1);

    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(probe, key);
    // One click by mouse and three by key; the press that was released outside added none.
    EXPECT_EQ(clicks.count(), 4);
    // Arrows go on to the parent (a list's scroll area) unless asked otherwise.
    QTest::keyClick(probe, Qt::Key_Down);
    // The list also proves that Return, Enter and Space were used up by the probe and did not
    // travel on.
    EXPECT_EQ(sink->keys, QList<int>{Qt::Key_Down});
}

TEST_F(Pieces, APressableSwitchedOffOnlyShowsAndHandsPressesToItsParent) {
    auto* probe = new Probe(feedback());
    layout->addWidget(probe);
    show();
    QSignalSpy clicks(probe, &QAbstractButton::clicked);
    probe->setPressable(false);

    EXPECT_EQ(probe->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(probe, Qt::LeftButton);
    // click() is tried as well as the mouse, because a call from code bypasses the mouse handling.
    probe->click();
    EXPECT_EQ(clicks.count(), 0);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), probe->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(probe, &enter);
    EXPECT_EQ(probe->overlayColor().alpha(), 0);

    // Made pressable again first, so that the missing overlay and click below are due to the
    // disabled state alone.
    probe->setPressable(true);
    probe->setEnabled(false);
    EXPECT_EQ(probe->overlayColor().alpha(), 0) << "disabled";
    probe->click();
    EXPECT_EQ(clicks.count(), 0);
}

// Qt's buttons hand their children the button colour roles; a pressable's
// labels keep the text colour they were given.
TEST_F(Pieces, LabelsInsideAPressableKeepTheirOwnColour) {
    auto* probe = new Probe(feedback());
    auto* inner = new QVBoxLayout(probe);
    auto* label = new QLabel(QStringLiteral("caption"));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    // Adding the label to this layout makes it a child of the button, which is the moment its
    // colour role could change.
    inner->addWidget(label);
    layout->addWidget(probe);
    show();
    // The red was set for WindowText. If the label drew with the button's text role, that entry of
    // its palette would go unused.
    EXPECT_EQ(label->foregroundRole(), QPalette::WindowText);
}

TEST_F(Pieces, AStateStackShowsOneViewAtATimeAndTakesItsHeight) {
    tk::StateStackStyle style;
    auto* states = new tk::StateStack(style);
    states->setRetryText(QStringLiteral("Retry"));
    auto* content = new QWidget;
    content->setFixedHeight(300);
    states->setContent(content);
    auto* prompt = new QWidget;
    prompt->setFixedHeight(80);
    states->addView(QStringLiteral("prompt"), prompt);
    layout->addWidget(states);
    // The stretch takes up the spare height of the 600 pixel window, leaving the stack free to be
    // as tall as its view.
    layout->addStretch(1);
    show();
    // Connected after the setup, so the counts below start with showLoading().
    QSignalSpy changes(states, &tk::StateStack::stateChanged);
    QSignalSpy retries(states, &tk::StateStack::retryRequested);

    states->showLoading();
    EXPECT_EQ(states->state(), tk::StateStack::State::loading);
    EXPECT_TRUE(states->findChild<tk::ProgressRing*>()->isVisible());
    EXPECT_FALSE(content->isVisible());

    states->showError(QStringLiteral("The server is busy"));
    EXPECT_EQ(states->message(), QStringLiteral("The server is busy"));
    ASSERT_TRUE(states->retryButton()->isVisible());
    EXPECT_EQ(states->retryButton()->text(), QStringLiteral("Retry"));
    QTest::mouseClick(states->retryButton(), Qt::LeftButton);
    EXPECT_EQ(retries.count(), 1);

    states->showEmpty(QStringLiteral("event"), QStringLiteral("Nothing yet"));
    // Hidden paragraphs are found too, which is why the visible ones are counted instead of the
    // size of the list.
    const auto lines = states->findChildren<tk::Paragraph*>();
    int shownLines = 0;
    for (auto* line : lines) shownLines += line->isVisible() ? 1 : 0;
    EXPECT_EQ(shownLines, 1) << "one line without a detail";
    states->showEmpty(QStringLiteral("event"), QStringLiteral("Nothing yet"),
                      QStringLiteral("Add one"));
    // The state is already empty, so this call updates the texts without a change of state.
    EXPECT_EQ(states->detail(), QStringLiteral("Add one"));

    states->showContent();
    QTest::qWait(1);
    // The height follows from layout requests that wait in the event queue; they are delivered
    // here so that it can be read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(states->height(), 300);
    states->showView(QStringLiteral("prompt"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(states->viewName(), QStringLiteral("prompt"));
    EXPECT_EQ(states->height(), 80) << "as tall as the view it shows";
    // Loading, error, empty, content and prompt make five.
    EXPECT_EQ(changes.count(), 5) << "the second empty notice was no change of state";
    states->showView(QStringLiteral("prompt"));
    EXPECT_EQ(changes.count(), 5) << "no change, no signal";
}

TEST_F(Pieces, TheScaffoldGoesBackScrollsByKeysFromTheBarAndCentresItsColumn) {
    tk::TitleBarStyle bar;
    auto* page = new tk::PageScaffold(bar, QStringLiteral("Title"));
    int backs = 0;
    page->setBackAction(QStringLiteral("Back"), [&] { ++backs; });
    page->setColumnWidth(300);
    auto* tall = new QWidget;
    // Taller than the 600 pixel window, so that there is something to scroll when Page Down is
    // pressed.
    tall->setMinimumHeight(2000);
    page->contentLayout()->addWidget(tall);
    auto* bottom = new tk::BottomBar(tk::BottomBarStyle{});
    bottom->addWidget(new QWidget, 1);
    page->setBottomBar(bottom);
    // Without margins the page is as wide as the window, which the horizontal position below
    // relies on.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    show({800, 600});

    QTest::mouseClick(page->titleBar()->backButton(), Qt::LeftButton);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(page->titleBar()->backButton()->accessibleName(), QStringLiteral("Back"));
    EXPECT_EQ(page->scrollBody()->scrollArea()->accessibleName(), QStringLiteral("Title"));
    EXPECT_EQ(tall->width(), 300);
    // (800 - 300) / 2 = 250.
    EXPECT_EQ(tall->mapTo(page, QPoint()).x(), 250) << "centred in an 800 wide window";
    EXPECT_GT(bottom->y(), page->scrollBody()->y()) << "the bar under the body";

    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // A precondition for the key check: with no range the scroll value could not move whatever the
    // key did.
    ASSERT_GT(page->scrollBody()->scrollArea()->verticalScrollBar()->maximum(), 0);
    page->titleBar()->backButton()->setFocus(Qt::TabFocusReason);
    // The key goes to the button in the bar, outside the scrolling body, and still has to reach
    // the scroll area.
    QTest::keyClick(page->titleBar()->backButton(), Qt::Key_PageDown);
    EXPECT_GT(page->scrollBody()->scrollArea()->verticalScrollBar()->value(), 0);

    auto* fixed = new QWidget;
    page->setBody(fixed);
    EXPECT_EQ(page->body(), fixed);
    // The replaced body is deleted later, through the event queue. Until such events are
    // delivered, findChild() could still come upon it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->findChild<tk::ScrollColumn*>(), nullptr) << "the scrolling body is gone";
}

TEST_F(Pieces, TheTitleBarsCentralWidgetFillsTheRowAndMakesRoomForWhatShows) {
    tk::TitleBarStyle style;
    auto* bar = new tk::TitleBar(style);
    bar->setBackVisible(true, QStringLiteral("Back"));
    auto* field = new QWidget;
    field->setFixedHeight(30);
    auto* clear =
        new tk::IconButton(tk::IconButtonStyle{}, QStringLiteral("close"), QStringLiteral("Clear"));
    // Hidden before it joins the bar, so the first measurement sees a bar with no trailing widget
    // on show.
    clear->hide();
    bar->setCentralWidget(field);
    bar->addTrailing(clear);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addStretch(1);
    // The positions are worked out from the left, which holds only in this direction.
    window.setLayoutDirection(Qt::LeftToRight);
    show();

    // Where the back button ends, counted from the bar's left edge.
    const int back = style.sidePadding + style.iconButton.size;
    EXPECT_EQ(field->x(), back + style.centralGap);
    // QRect's right() is the last pixel inside, so 1 is added to get the edge itself.
    EXPECT_EQ(field->geometry().right() + 1, 400 - style.sidePadding) << "to the edge";
    clear->show();
    // No events are processed after show(), so the bar has to lay itself out again by the time the
    // field's geometry is read.
    EXPECT_EQ(field->geometry().right() + 1, clear->x() - style.centralGap)
        << "the field makes room for a widget that shows";
}

TEST_F(Pieces, AnInfoTileIsNamedByItsLabelAndValue) {
    tk::InfoTileStyle style;
    auto* tile = new tk::InfoTile(style, QStringLiteral("square_foot"), QStringLiteral("120 m²"),
                                  QStringLiteral("Area"));
    layout->addWidget(tile);
    show();
    // A reader hears the label first, although the constructor takes the value before it.
    EXPECT_EQ(tile->accessibleName(), QStringLiteral("Area: 120 m²"));
    // A value of 100000 characters must not reach the layout at full length; the check asks for
    // fewer than 1000 and leaves the exact cap open.
    const QString huge(100000, QLatin1Char('x'));
    tk::InfoTile capped(style, QString(), huge, QStringLiteral("Label"));
    EXPECT_LT(capped.value().size(), 1000) << "outside texts are capped";
}

TEST_F(Pieces, ATileShowsALongValueWholeWhenItsRowHasRoomAndElseInItsTooltip) {
    // Two tiles in a row of three: the long value takes the free cell.
    tk::InfoTileStyle style;
    style.padding = {12, 12, 12, 12};
    const QString longValue = QStringLiteral("A station with a rather long name");
    auto* holder = new QWidget;
    // Three columns with gaps of 10, and only two tiles to go in, so one cell stays free for the
    // long value to spread into.
    auto* grid = new tk::FixedGrid(3, 1.0, 10, holder);
    grid->setFitToContent(true);
    auto* tile = new tk::InfoTile(style, QString(), longValue, QStringLiteral("Station"));
    grid->addWidget(tile);
    grid->addWidget(new tk::InfoTile(style, QString(), QStringLiteral("20"), QStringLiteral("P")));
    layout->addWidget(holder);
    show();
    // Two gaps of 10 leave 380 of 400 pixels, or 126 per column. Margins can only make an equal
    // cell narrower, so a hint above 126 proves that the value would not fit in one.
    ASSERT_GT(tile->sizeHint().width(), (400 - 20) / 3) << "more than an equal cell";
    EXPECT_GE(tile->width(), tile->sizeHint().width());
    // Makes the tiles paint at their present size before the cut and the tooltip are read.
    window.grab();
    EXPECT_EQ(tk::text::cutShortfall(tile), 0);
    EXPECT_TRUE(tile->toolTip().isEmpty());

    // Too narrow for it even so: cut, whole in the tooltip and to a reader.
    window.resize(160, 600);
    QCoreApplication::processEvents();
    window.grab();
    EXPECT_GT(tk::text::cutShortfall(tile), 0);
    // The tooltip carries the label as well and matches the accessible name, so a cut value is
    // complete in both. While the value fitted, the tooltip was empty.
    EXPECT_EQ(tile->toolTip(), QStringLiteral("Station: ") + longValue);
    EXPECT_EQ(tile->accessibleName(), QStringLiteral("Station: ") + longValue);
}

}  // namespace
