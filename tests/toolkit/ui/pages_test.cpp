/*
 * Exercises the collapsing header page and the date and time picker dialogs through synthetic
 * mouse and key events as well as direct calls, then reads back positions, opacities and
 * selections. The page tests share a 360 x 600 page with a 240 pixel header and differ in content
 * height, which decides whether there is anything to scroll. Dialogs are either built and driven
 * directly or opened through the blocking pick(); in the latter case a zero timer started
 * beforehand acts on the dialog from inside its own event loop.
 */
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include "toolkit/ui/dialogs/date_picker_dialog.h"
#include "toolkit/ui/dialogs/time_picker_dialog.h"
#include "toolkit/ui/layout/collapsing_header_page.h"
#include "toolkit/ui/layout/title_bar.h"

namespace {

// Drags in `frame` coordinates with every event sent to `target`; the pointer
// rests 120 ms (in the events' time) before the release so that the page does
// not glide on.
void drag(QWidget* target, QWidget* frame, QPoint from, QPoint to, int steps = 8) {
    // Mapped anew for each event, because the target may itself move while the page scrolls under
    // the drag.
    auto at = [&](QPoint p) { return target->mapFrom(frame, p); };
    QTest::mousePress(target, Qt::LeftButton, {}, at(from));
    // The last step lands exactly on `to`. For a drag from y 30 to 330 in 8 steps, step 4 is at 30
    // + 300 * 4 / 8 = 180.
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(target, at(from + (to - from) * i / steps));
    QTest::mouseMove(target, at(to), 120);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at(to));
}

// A page on screen with an open header and one block of content. In a height of 600, content of
// 1500 scrolls, while 100 below the 240 header leaves nothing to scroll.
struct Page {
    tk::CollapsingHeaderPage page{tk::TitleBarStyle{}, 240};
    QWidget* header = new QWidget;
    explicit Page(int contentHeight) {
        page.setHeader(header);
        auto* content = new QWidget;
        content->setFixedHeight(contentHeight);
        page.contentLayout()->addWidget(content);
        page.resize(360, 600);
        page.show();
        // EXPECT and not ASSERT: the fatal form returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
};

TEST(CollapsingHeaderPageTest, HeaderCollapsesIntoTheBarAsTheContentScrolls) {
    Page p(1500);
    QScrollBar* bar = p.page.scrollArea()->verticalScrollBar();
    EXPECT_EQ(p.page.collapseProgress(), 0);
    EXPECT_EQ(p.header->height(), 240);

    bar->setValue(92);  // half of 240 - 56
    EXPECT_NEAR(p.page.collapseProgress(), 0.5, 0.01);
    // Far beyond the 184 pixels in which the header collapses, so the progress has to stop at 1.
    bar->setValue(600);
    EXPECT_EQ(p.page.collapseProgress(), 1);
    // The header's frame shrinks to the bar, which stays pinned at the top.
    EXPECT_EQ(p.header->parentWidget()->height(), p.page.titleBar()->titleBarStyle().height);
    EXPECT_EQ(p.page.titleBar()->geometry().top(), 0);

    // A drag anywhere, the header included, scrolls the page back.
    drag(p.header, &p.page, QPoint(180, 30), QPoint(180, 330));
    // The pointer went down by 300, which takes the scroll position from 600 to 300. Any glide
    // after the release would make the number differ.
    EXPECT_EQ(bar->value(), 300);
}

TEST(CollapsingHeaderPageTest, TheTitleShowsOverTheOpenHeaderUntilTheBarTakesItOver) {
    Page p(1500);
    p.page.titleBar()->setTitle(QStringLiteral("Station"));
    // The margins are left, top, right and bottom; the 12 at the bottom is what the position check
    // below subtracts from the header's height.
    p.page.setExpandedTitle(QFont(), Qt::white, {16, 0, 16, 12});
    QWidget* title = p.page.expandedTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->accessibleName(), QStringLiteral("Station"));
    EXPECT_EQ(p.page.expandedTitleOpacity(), 1);
    // The two titles take turns: while the large one is opaque the bar's is clear, and after the
    // collapse it is the other way round.
    EXPECT_EQ(p.page.titleBar()->titleOpacity(), 0) << "the bar's own title waits";
    EXPECT_LE(title->geometry().bottom(), 240 - 12 + 3) << "at the open header's lower edge";
    // Together with the check above this places the title in the lower half of the header, between
    // 120 and 231.
    EXPECT_GT(title->geometry().top(), 240 / 2);

    QScrollBar* bar = p.page.scrollArea()->verticalScrollBar();
    bar->setValue(600);
    EXPECT_EQ(p.page.expandedTitleOpacity(), 0);
    EXPECT_EQ(p.page.titleBar()->titleOpacity(), 1);
}

TEST(CollapsingHeaderPageTest, ShortPageCanStillBeDraggedAndStretchesItsHeader) {
    Page p(100);
    // Header and content need 240 + 100 = 340 of the 600 pixels, so the scroll bar has no range
    // and the drag can only become a pull.
    EXPECT_EQ(p.page.scrollArea()->verticalScrollBar()->maximum(), 0);
    auto* target = p.page.scrollArea()->viewport();
    // Sent step by step instead of through drag(), because the pull must be read while the button
    // is still down.
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(&p.page, QPoint(180, 300)));
    for (int y = 310; y <= 400; y += 10)
        QTest::mouseMove(target, target->mapFrom(&p.page, QPoint(180, y)));
    // The pointer has moved 100 pixels. The bound is loose, so the ratio between the pointer's way
    // and the pull may change without breaking this.
    EXPECT_GT(p.page.overPull(), 20);
    EXPECT_GT(p.header->height(), 240) << "the header stretches with the pull";
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(&p.page, QPoint(180, 400)));
    // Letting go ends the pull and gives the header its open height back.
    EXPECT_EQ(p.page.overPull(), 0);
    EXPECT_EQ(p.header->height(), 240);

    p.page.setZoomOnOverPull(false);
    drag(target, &p.page, QPoint(180, 300), QPoint(180, 400));
    EXPECT_EQ(p.header->height(), 240);
}

TEST(CollapsingHeaderPageTest, BottomBarSitsUnderOrFloatsOver) {
    Page p(1500);
    auto* floating = new QPushButton(QStringLiteral("book"));
    floating->setFixedHeight(60);
    p.page.setBottomBar(floating, tk::CollapsingHeaderPage::BottomBarMode::floating,
                        {16, 0, 16, 16});
    // Lets pending layout requests run before the geometry is read.
    QApplication::processEvents();
    // That is x 16, y 524, width 328 and height 60: the margins are kept on three sides and the
    // bar lies over the scrolling area.
    EXPECT_EQ(floating->geometry(), QRect(16, 600 - 16 - 60, 360 - 32, 60));
    auto* fixed = new QPushButton(QStringLiteral("fixed"));
    fixed->setFixedHeight(50);
    p.page.setBottomBar(fixed, tk::CollapsingHeaderPage::BottomBarMode::fixed);
    QApplication::processEvents();
    // QRect's bottom() is top + height - 1, so a bar 50 high that starts at 550 ends at 599.
    EXPECT_EQ(fixed->geometry().bottom(), 599);
    // A fixed bar takes its 50 pixels from the scroll area, unlike the floating one it replaces.
    EXPECT_EQ(p.page.scrollArea()->height(), 550);
}

// A range of 31 days with both ends selectable and the day after `today` chosen at first. The
// results expected below are counted from that initial day.
tk::DatePickerOptions egyptOptions(QDate today) {
    tk::DatePickerOptions options;
    options.first = today;
    options.last = today.addDays(30);
    options.initial = today.addDays(1);
    options.locale = QLocale(QLocale::Arabic, QLocale::Egypt);
    options.weekend = {Qt::Friday, Qt::Saturday};
    return options;
}

// The application's direction for one test.
struct Direction {
    explicit Direction(Qt::LayoutDirection d) { QApplication::setLayoutDirection(d); }
    // Runs also when a failed ASSERT leaves the test early. It sets left to right whatever the
    // direction was before, so these objects should not be nested.
    ~Direction() { QApplication::setLayoutDirection(Qt::LeftToRight); }
};

TEST(DatePickerTest, DaysOutsideTheRangeCannotBeChosen) {
    Direction rtl(Qt::RightToLeft);
    // A fixed day, so that the range crosses a month's end: it runs from 5 March to 4 April.
    const QDate today(2025, 3, 5);
    tk::DatePickerDialog dialog(tk::PickerStyle{}, egyptOptions(today));
    EXPECT_EQ(dialog.selectedDate(), today.addDays(1));
    EXPECT_FALSE(dialog.selectDate(today.addDays(-1)));
    EXPECT_FALSE(dialog.selectDate(today.addDays(31)));
    // A refused day leaves the earlier choice as it was.
    EXPECT_EQ(dialog.selectedDate(), today.addDays(1));
    EXPECT_TRUE(dialog.selectDate(today));
    EXPECT_TRUE(dialog.selectDate(today.addDays(30)));
    EXPECT_EQ(dialog.shownMonth(), QDate(2025, 4, 1)) << "choosing a day shows its month";

    // Turning the page does not touch the choice, which is still 4 April when the disabled day is
    // tried.
    dialog.showMonth(QDate(2025, 3, 1));
    QAbstractButton* before = dialog.dayButton(QDate(2025, 3, 4));
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(before->isEnabled());
    // Both ways in are tried, the call and the mouse, since a disabled day must react to neither.
    before->click();
    QTest::mouseClick(before, Qt::LeftButton);
    EXPECT_EQ(dialog.selectedDate(), today.addDays(30));
    QAbstractButton* first = dialog.dayButton(today);
    first->click();
    EXPECT_EQ(dialog.selectedDate(), today);

    // Months wholly outside the range are not offered.
    dialog.showMonth(QDate(2025, 2, 1));
    // February ends before the first day, 5 March, so the request leaves March on show.
    EXPECT_EQ(dialog.shownMonth(), QDate(2025, 3, 1));

    // Keys move the choice but stop at the range's ends.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Up);
    // Up means a week earlier, 26 February, which is before the range; the choice stays on its
    // first day.
    EXPECT_EQ(dialog.selectedDate(), today);
    QTest::keyClick(&dialog, Qt::Key_Down);
    EXPECT_EQ(dialog.selectedDate(), today.addDays(7));
    // In right to left the left arrow goes forward in time.
    QTest::keyClick(&dialog, Qt::Key_Left);
    // One day on from 12 March. The arrow follows the application's direction set at the top of
    // the test.
    EXPECT_EQ(dialog.selectedDate(), today.addDays(8));
}

TEST(DatePickerTest, ConfirmReturnsTheDayAndEscapeDismisses) {
    const QDate today = QDate::currentDate();
    // pick() blocks until the dialog closes, so the keys have to be queued before it. The timer
    // fires in the dialog's own event loop, when it is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<tk::DatePickerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog, Qt::Key_Down);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    // The initial day is one day after today, and Down adds a week: 1 + 7 = 8.
    EXPECT_EQ(tk::DatePickerDialog::pick(nullptr, tk::PickerStyle{}, egyptOptions(today)),
              today.addDays(8));

    QTimer::singleShot(0,
                       [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    // Dismissal gives an empty optional, not the initial day.
    EXPECT_FALSE(
        tk::DatePickerDialog::pick(nullptr, tk::PickerStyle{}, egyptOptions(today)).has_value());
}

TEST(DatePickerTest, ItsCornersShowTheDimmedWindowBehindIt) {
    // Without a compositor a translucent window's clear pixels are black: the
    // picker paints what lies under its corners itself.
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 160, 0));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(420, 860);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    tk::PickerStyle style;
    QColor corner;
    QColor behind;
    // Both colours must be taken while the dialog is open: after pick() returns, dialog and
    // dimming are no longer there to grab.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        corner = dialog->grab().toImage().pixelColor(0, 0);
        // The dialog's top left corner in the window's coordinates, so that both samples show the
        // same spot on the screen.
        const QPoint at = window.mapFromGlobal(dialog->mapToGlobal(QPoint()));
        behind = window.grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    tk::DatePickerDialog::pick(&window, style, egyptOptions(QDate::currentDate()));
    // Both colours start out invalid; this fails if the timer's function never ran or gave up for
    // want of a dialog.
    ASSERT_TRUE(corner.isValid());
    EXPECT_EQ(corner.alpha(), 255);
    EXPECT_NEAR(corner.green(), behind.green(), 2) << "the window, dimmed by the scrim";
    EXPECT_LT(corner.green(), 160) << "dimmed";
    EXPECT_GT(corner.green(), 0) << "not black";
}

TEST(TimePickerTest, FormatsWithTheLocalesPatternInWesternDigits) {
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // The locale supplies the order and the mark for the day half, while the digits stay 0 to 9.
    EXPECT_EQ(tk::TimePickerDialog::format(QTime(10, 0), arabic), QStringLiteral("10:00 ص"));
    EXPECT_EQ(tk::TimePickerDialog::format(QTime(21, 5), arabic), QStringLiteral("9:05 م"));
    // In a 12 hour pattern the hour after midnight is written as 12, so 0:07 becomes 12:07 AM.
    EXPECT_EQ(tk::TimePickerDialog::format(QTime(0, 7), english), QStringLiteral("12:07 AM"));
    EXPECT_EQ(tk::TimePickerDialog::format(QTime(21, 5), german), QStringLiteral("21:05"));
}

TEST(TimePickerTest, KeysChangeHoursAndMinutesAndTheDayHalf) {
    tk::TimePickerOptions options;
    options.initial = QTime(10, 0);
    options.locale = QLocale(QLocale::Arabic, QLocale::Egypt);
    tk::TimePickerDialog dialog(tk::PickerStyle{}, options);
    ASSERT_FALSE(dialog.uses24Hours());
    QWidget* hour = nullptr;
    QWidget* minute = nullptr;
    // The two fields are found by their accessible names, which have to equal the texts in the
    // options.
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (w->accessibleName() == options.hourText) hour = w;
        if (w->accessibleName() == options.minuteText) minute = w;
    }
    ASSERT_NE(hour, nullptr);
    QTest::keyClick(hour, Qt::Key_Up);
    QTest::keyClick(hour, Qt::Key_Up);
    // The step from 11 to 12 crosses into the other day half, so the keys walk through the whole
    // day and not just one half of it.
    EXPECT_EQ(dialog.selectedTime(), QTime(12, 0)) << "10 AM and two hours up is noon";
    QTest::keyClick(hour, Qt::Key_Down);
    EXPECT_EQ(dialog.selectedTime(), QTime(11, 0));
    QTest::keyClicks(hour, QStringLiteral("09"));
    // Typed digits replace the hour and keep the day half: at 11 in the morning, 09 means 9:00 and
    // not 21:00.
    EXPECT_EQ(dialog.selectedTime(), QTime(9, 0));
    ASSERT_NE(minute, nullptr);
    QTest::keyClicks(minute, QStringLiteral("45"));
    QTest::keyClick(minute, Qt::Key_Down);
    EXPECT_EQ(dialog.selectedTime(), QTime(9, 44));
    dialog.setTime(QTime(23, 59));
    QTest::keyClick(minute, Qt::Key_Up);
    // From 59 the minute goes to 0 without a carry; the hour stays 23 and the day does not roll
    // over.
    EXPECT_EQ(dialog.selectedTime(), QTime(23, 0)) << "minutes wrap within the hour";
}

}  // namespace
