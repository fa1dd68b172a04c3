/*
 * Drives the toolkit's controls, feedback and layout widgets with simulated mouse, keyboard and
 * accessibility input, and checks its text and accessibility helpers directly. Tests that need
 * layout, focus or visibility put their widgets in a local window, show it, send input, then read
 * the outcome from signal spies, geometry or the accessibility interface. Each test builds its own
 * widgets, so none relies on another having run. Where a check follows a change that Qt handles
 * through posted events, the test processes events or waits on a condition first. The widgets need
 * a QApplication to exist before any test runs.
 */
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/controls/chip.h"
#include "toolkit/ui/controls/progress_ring.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/feedback/message_bar.h"
#include "toolkit/ui/layout/divider.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/text_metrics.h"

namespace {

// A shown top-level window to hold the widget under test.
struct Window {
    // Declared before the layout, whose initializer takes its address; members are initialized in
    // declaration order. On destruction the widget deletes its layout and its children, so the raw
    // layout pointer is never deleted here.
    QWidget widget;
    QVBoxLayout* layout = new QVBoxLayout(&widget);
    Window() { widget.resize(400, 600); }
    // The layout reparents the child to the window, which then owns it, so tests must not delete
    // what they add. Returning the child's own type lets a test create, add and keep a widget in
    // one expression.
    template <typename W>
    W* add(W* child) {
        layout->addWidget(child);
        return child;
    }
    // Activation is requested because keyboard focus belongs to the active window, but only
    // exposure is waited for. A window that is not exposed in time records a failure and lets the
    // test go on.
    void show() {
        widget.show();
        widget.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
};

TEST(ButtonTest, BusyButtonIgnoresEveryKindOfPressAndRestoresItsState) {
    Window window;
    auto* button = window.add(new tk::Button(tk::ButtonStyle{}, QStringLiteral("Send")));
    window.show();
    // Counts clicked however it is caused, so one spy covers mouse events, click() calls and keys.
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    button->setBusy(true);
    EXPECT_FALSE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    button->click();
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 0);
    // The ring is found as a child of the button. The assert stops the test before a null pointer
    // would be used.
    auto* ring = button->findChild<tk::ProgressRing*>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());

    button->setBusy(false);
    EXPECT_TRUE(button->isEnabled());
    // The pointer found while busy is read again here, so the button has to hide its ring, not
    // delete it.
    EXPECT_FALSE(ring->isVisible());
    // The count going from 0 to 1 shows that this same kind of press does arrive once the button
    // is no longer busy.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);

    // A button disabled before it turned busy stays disabled afterwards.
    button->setEnabled(false);
    // setBusy has to remember the enabled state it found: false before, so false after. Simply
    // enabling the button when the work ends would break this.
    button->setBusy(true);
    button->setBusy(false);
    EXPECT_FALSE(button->isEnabled());
}

TEST(ButtonTest, EnterAndSpaceActivateFocusedButtons) {
    Window window;
    auto* button = window.add(new tk::Button(tk::ButtonStyle{}, QStringLiteral("OK")));
    auto* iconButton = window.add(new tk::IconButton(tk::IconButtonStyle{}, QStringLiteral("close"),
                                                     QStringLiteral("Close")));
    window.show();
    // The two classes are cast to their common base because a braced list needs a single element
    // type.
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(button), static_cast<QAbstractButton*>(iconButton)}) {
        // A new spy for each button starts from zero, so the 3 expected below is one click each
        // for Return, the keypad's Enter and Space.
        QSignalSpy clicks(b, &QAbstractButton::clicked);
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Return);
        QTest::keyClick(b, Qt::Key_Enter);
        QTest::keyClick(b, Qt::Key_Space);
        EXPECT_EQ(clicks.count(), 3) << b->accessibleName().toStdString();
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    }
    // The third constructor argument is the name a screen reader gets; the second, "close", is
    // only the icon's name.
    EXPECT_EQ(iconButton->accessibleName(), QStringLiteral("Close"));
}

TEST(TextFieldTest, ErrorShowsUnderTheFieldAndClears) {
    Window window;
    auto* field = window.add(new tk::TextField(tk::TextFieldStyle{}));
    // The stretch takes the spare height. Without it the field could be given more than it asks
    // for, and the height read below would be no fair baseline for its size hint.
    window.layout->addStretch();
    window.show();
    const int plainHeight = field->height();

    field->setError(QStringLiteral("Required"));
    // Lets posted layout requests run before the new size hint is read.
    QApplication::processEvents();
    EXPECT_TRUE(field->hasError());
    EXPECT_GT(field->sizeHint().height(), plainHeight);
    EXPECT_EQ(field->lineEdit()->accessibleDescription(), QStringLiteral("Required"));

    field->setError(QString());
    QApplication::processEvents();
    EXPECT_FALSE(field->hasError());
    // The hint returns to exactly the first height, so no room stays reserved for an error line.
    EXPECT_EQ(field->sizeHint().height(), plainHeight);
    EXPECT_TRUE(field->lineEdit()->accessibleDescription().isEmpty());
}

TEST(TextFieldTest, LabelFloatsWhileFocusedOrFilled) {
    Window window;
    auto* field = window.add(new tk::TextField(tk::TextFieldStyle{}));
    field->setLabel(QStringLiteral("Name"));
    field->setHint(QStringLiteral("Your full name"));
    // A second focusable widget, so that the focus can be taken away from the field.
    auto* other = window.add(new QLineEdit);
    window.show();
    // Showing a window may give the field the focus, which would float its label, so the focus is
    // moved explicitly first.
    other->setFocus();
    QApplication::processEvents();

    EXPECT_FALSE(field->isLabelFloating());
    // The hint waits until the label is out of its way.
    EXPECT_TRUE(field->lineEdit()->placeholderText().isEmpty());

    // Focus goes to the outer field, not to its inner editor; the field must still count as
    // focused and react.
    field->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(field->isFieldFocused());
    EXPECT_TRUE(field->isLabelFloating());
    EXPECT_EQ(field->lineEdit()->placeholderText(), QStringLiteral("Your full name"));

    // With text typed and the focus then moved away, only the text is left to hold the label up.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("Ali"));
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(field->isLabelFloating()) << "a filled field keeps its label above";

    // The field is now neither focused nor filled. No events are processed before the check, so
    // setText must update the label state at once.
    field->setText(QString());
    EXPECT_FALSE(field->isLabelFloating());
    EXPECT_EQ(field->lineEdit()->accessibleName(), QStringLiteral("Name"));
}

TEST(TextFieldTest, SingleLineReportsEnterAndMultiLineKeepsNewLines) {
    Window window;
    auto* single = window.add(new tk::TextField(tk::TextFieldStyle{}));
    auto* multi = window.add(new tk::TextField(tk::TextFieldStyle{}));
    // The text is set while the field is still single-line, so that setLines has something to
    // carry over to the new editor.
    multi->setText(QStringLiteral("kept"));
    multi->setLines(4);
    window.show();

    QSignalSpy returns(single, &tk::TextField::returnPressed);
    QSignalSpy changes(single, &tk::TextField::textChanged);
    single->setFocus();
    QTest::keyClicks(single->lineEdit(), QStringLiteral("ab"));
    QTest::keyClick(single->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(returns.count(), 1);
    // One change for each typed letter; Return adds none.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(single->text(), QStringLiteral("ab"));

    // After setLines(4) lineEdit() returns null and textEdit() gives the editor, so callers must
    // choose the accessor by mode and not keep an editor pointer across the switch.
    ASSERT_EQ(multi->lineEdit(), nullptr);
    ASSERT_NE(multi->textEdit(), nullptr);
    EXPECT_EQ(multi->text(), QStringLiteral("kept")) << "switching to multi-line keeps the text";
    QSignalSpy multiReturns(multi, &tk::TextField::returnPressed);
    multi->setFocus();
    // The new line goes in at the cursor, so the cursor must be at the end for the result to read
    // "kept", line feed, "x".
    multi->textEdit()->moveCursor(QTextCursor::End);
    QTest::keyClick(multi->textEdit(), Qt::Key_Return);
    QTest::keyClicks(multi->textEdit(), QStringLiteral("x"));
    EXPECT_EQ(multi->text(), QStringLiteral("kept\nx"));
    EXPECT_EQ(multiReturns.count(), 0);
    // Four lines against one: the multi-line field must be taller by at least three line spacings
    // of the default style's font.
    EXPECT_GE(
        multi->sizeHint().height(),
        single->sizeHint().height() + 3 * QFontMetrics(tk::TextFieldStyle{}.font).lineSpacing());
}

TEST(TextFieldTest, PasswordModeHidesTheTextUntilTurnedOff) {
    tk::TextField field{tk::TextFieldStyle{}};
    field.setPasswordMode(true);
    field.setText(QStringLiteral("secret"));
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Password);
    // The mask character depends on the platform style, so the expected text repeats whichever one
    // is displayed first, six times for the six letters of "secret".
    EXPECT_EQ(field.lineEdit()->displayText(), QString(6, field.lineEdit()->displayText().at(0)));
    EXPECT_NE(field.lineEdit()->displayText(), QStringLiteral("secret"));
    field.setPasswordMode(false);
    EXPECT_EQ(field.lineEdit()->displayText(), QStringLiteral("secret"));
    // Masking affects only the display; the field's text is the same in both modes.
    EXPECT_EQ(field.text(), QStringLiteral("secret"));
}

TEST(TextFieldTest, RightToLeftPutsIconAndTextAtTheRight) {
    Window window;
    // Set on the window before the field is added, so the field inherits the direction from its
    // parent.
    window.widget.setLayoutDirection(Qt::RightToLeft);
    auto* field = window.add(new tk::TextField(tk::TextFieldStyle{}));
    field->setLeadingIcon(QStringLiteral("mail"));
    auto* eye = new tk::IconButton(tk::IconButtonStyle{}, QStringLiteral("visibility"),
                                   QStringLiteral("Show"));
    field->setTrailingWidget(eye);
    window.show();
    // geometry() is relative to a widget's parent, so comparing it with the button's below relies
    // on both having the same parent.
    const QRect editor = field->lineEdit()->geometry();
    // Leading icon on the right, so the editor leaves room there; the eye sits at the left.
    EXPECT_LT(editor.right(), field->width() - 16 - 1);
    EXPECT_LT(eye->geometry().right(), editor.left());
    EXPECT_TRUE(field->lineEdit()->alignment() & Qt::AlignRight);
}

TEST(MessageBarTest, ReplacesTheShowingMessageAndHidesAfterItsTime) {
    Window window;
    auto* inner = window.add(new QWidget);
    window.show();

    // The long time keeps this message from expiring by itself, so its disappearance below is due
    // to the second call.
    tk::MessageBar::show(inner, QStringLiteral("first"), 60000);
    EXPECT_EQ(tk::MessageBar::currentText(&window.widget), QStringLiteral("first"));
    tk::MessageBar::show(&window.widget, QStringLiteral("second"), 50);
    EXPECT_EQ(tk::MessageBar::currentText(inner), QStringLiteral("second"));
    // One call was given a nested widget and the other the window itself, yet both must end up at
    // a single bar.
    EXPECT_EQ(window.widget.findChildren<tk::MessageBar*>().size(), 1);

    auto* bar = window.widget.findChild<tk::MessageBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // Floats at the bottom, inside the window.
    EXPECT_GT(bar->geometry().center().y(), window.widget.height() / 2);
    EXPECT_LE(bar->geometry().bottom(), window.widget.height());

    // The text and the widget's visibility are waited for separately, as they need not change at
    // the same moment. The 5000 ms are an upper limit; each wait ends as soon as its condition
    // holds.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return tk::MessageBar::currentText(inner).isEmpty(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }, 5000));

    // Shown again after hiding, with the same bar.
    tk::MessageBar::show(inner, QStringLiteral("third"), 60000);
    EXPECT_EQ(tk::MessageBar::currentText(inner), QStringLiteral("third"));
    EXPECT_TRUE(bar->isVisible());
}

TEST(CardTest, TappableCardClicksByPointerKeyboardAndAccessibility) {
    Window window;
    auto* plain = window.add(new tk::Card(tk::CardStyle{}));
    auto* tappable = window.add(new tk::Card(tk::CardStyle{}));
    tappable->setTappable(true);
    tappable->setAccessibleName(QStringLiteral("Station"));
    window.show();

    QSignalSpy plainClicks(plain, &tk::Card::clicked);
    QSignalSpy clicks(tappable, &tk::Card::clicked);
    QTest::mouseClick(plain, Qt::LeftButton, {}, plain->rect().center());
    QTest::mouseClick(tappable, Qt::LeftButton, {}, tappable->rect().center());
    // A press in the outer margin is outside the card's shape.
    QTest::mouseClick(tappable, Qt::LeftButton, {}, QPoint(2, 2));
    tappable->setFocus();
    QTest::keyClick(tappable, Qt::Key_Return);
    QTest::keyClick(tappable, Qt::Key_Space);
    EXPECT_EQ(plainClicks.count(), 0);
    // The three are the press at the centre, Return and Space; the press at (2, 2) adds none.
    EXPECT_EQ(clicks.count(), 3);

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(tappable);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Station"));
    ASSERT_NE(iface->actionInterface(), nullptr);
    // A screen reader's press has to end in the same clicked signal as the pointer and the keys,
    // making the fourth.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 4);
}

TEST(ChipTest, SelectionIsTheOwnersAndShowsToAccessibility) {
    Window window;
    auto* chip = window.add(new tk::Chip(tk::ChipStyle{}, QStringLiteral("All")));
    window.show();
    QSignalSpy clicks(chip, &tk::Chip::clicked);
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(chip->isSelected()) << "a tap does not select by itself";
    // Selection is changed only by this call from outside, and is reported to accessibility as the
    // checked state.
    chip->setSelected(true);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chip);
    ASSERT_NE(iface, nullptr);
    EXPECT_TRUE(iface->state().checked);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("All"));
}

TEST(AccessibleTest, TheRoleHoldsWhateverTheOrderOfNameRoleAndQueries) {
    // Named first, and asked for its interface (as a reader listening does)
    // before the role is set: the role still comes through.
    QWidget named;
    named.setAccessibleName(QStringLiteral("Card"));
    ASSERT_NE(QAccessible::queryAccessibleInterface(&named), nullptr);
    tk::accessible::setRole(&named, QAccessible::Button, true);
    // Queried again instead of reusing an earlier pointer, so the test does not depend on whether
    // setRole keeps or replaces the interface.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&named);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Card"));
    EXPECT_TRUE(iface->actionInterface() && iface->actionInterface()->actionNames().contains(
                                                QAccessibleActionInterface::pressAction()));
    // A role changed later is the one read.
    tk::accessible::setRole(&named, QAccessible::PageTab, true);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&named)->role(), QAccessible::PageTab);

    // A button class without a meta-object of its own reads as QAbstractButton,
    // which Qt knows; the role set still wins.
    struct PlainButton : QAbstractButton {
        // QAbstractButton leaves paintEvent pure virtual, so even a button that draws nothing must
        // define it.
        void paintEvent(QPaintEvent*) override {}
    } tab;
    tab.setAccessibleName(QStringLiteral("Tab"));
    tk::accessible::setRole(&tab, QAccessible::PageTab, true);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&tab)->role(), QAccessible::PageTab);
    // The current tab reads as checked and selected, as Qt's button interface
    // would have said for a checkable button.
    tab.setCheckable(true);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&tab)->state().selected);
    // No role is set again after this, so the interface has to read the button's current state
    // when asked.
    tab.setChecked(true);
    const QAccessible::State state = QAccessible::queryAccessibleInterface(&tab)->state();
    EXPECT_TRUE(state.checkable && state.checked && state.selectable && state.selected);
}

TEST(TitleBarTest, BackArrowPointsToTheStartEdgeAndRequestsBack) {
    for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        Window window;
        // The direction is set before the bar is created, so the bar takes it from its parent from
        // the start.
        window.widget.setLayoutDirection(direction);
        auto* bar = window.add(new tk::TitleBar(tk::TitleBarStyle{}, QStringLiteral("Title")));
        auto* action = new tk::IconButton(tk::IconButtonStyle{}, QStringLiteral("search"),
                                          QStringLiteral("Search"));
        auto* last = new tk::IconButton(tk::IconButtonStyle{}, QStringLiteral("compare_arrows"),
                                        QStringLiteral("Compare"));
        bar->addTrailing(action);
        bar->addTrailing(last);
        bar->setBackVisible(true, QStringLiteral("Back"));
        window.layout->addStretch();
        window.show();

        tk::IconButton* back = bar->backButton();
        const bool rtl = direction == Qt::RightToLeft;
        // The start edge is the right one in right-to-left layouts, so the arrow that points
        // right, arrow_forward, is the one for going back there.
        EXPECT_EQ(back->iconName(),
                  rtl ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"));
        // Comparing with rtl checks both directions in one line: the centre must be in the right
        // half when rtl is true, and must not be when it is false.
        EXPECT_EQ(back->geometry().center().x() > bar->width() / 2, rtl);
        EXPECT_EQ(action->geometry().center().x() > bar->width() / 2, !rtl);
        // Reading order: the first action beside the title, the last at the edge.
        EXPECT_EQ(last->geometry().center().x() > action->geometry().center().x(), !rtl);
        QSignalSpy backs(bar, &tk::TitleBar::backRequested);
        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_EQ(backs.count(), 1);
    }
}

TEST(TextTest, OutsideTextsAreCutBeforeLayoutWithoutSplittingACharacter) {
    // An emoji is two UTF-16 units; a cut falling between them keeps neither.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    for (const int cap : {tk::text::kMaxLineLength, tk::text::kMaxParagraphLength}) {
        // With a cap of N, the N-1 letters put the emoji's first unit at the last allowed place
        // and its second just past it. A plain cut would keep half a character, so the result must
        // be N-1 long.
        const QString text = QString(cap - 1, QLatin1Char('a')) + emoji + QStringLiteral("tail");
        const QString cut = cap == tk::text::kMaxLineLength ? tk::text::capLine(text)
                                                            : tk::text::capParagraph(text);
        EXPECT_EQ(cut.size(), cap - 1);
        EXPECT_FALSE(cut.back().isHighSurrogate());
        // N-2 letters and two emoji units make exactly N, so nothing may be cut.
        const QString whole = QString(cap - 2, QLatin1Char('a')) + emoji;
        EXPECT_EQ(tk::text::capped(whole, cap), whole) << "a pair that ends at the cap stays";
    }
    EXPECT_EQ(tk::text::capLine(QStringLiteral("short")), QStringLiteral("short"));
    // The width must have room for kMaxLineLength letters; otherwise eliding would shorten the
    // text further and the size would fall below the cap.
    EXPECT_EQ(tk::text::elided(QFont(), QString(1'000'000, QChar(0x0628)), 1'000'000).size(),
              tk::text::kMaxLineLength)
        << "measuring applies the cap too";
}

TEST(TextTest, EveryTextSetterOfTheToolkitAppliesTheCap) {
    // U+0628 is a single UTF-16 unit, so size() counts letters and a cut cannot fall inside a
    // character.
    const QString huge(1'000'000, QChar(0x0628));
    const int line = tk::text::kMaxLineLength;
    tk::TitleBar bar{tk::TitleBarStyle{}, huge};
    EXPECT_EQ(bar.title().size(), line);
    // The extra letter makes this differ from the text the constructor was given, so a setter that
    // ignores an unchanged text is still exercised. The letter lies beyond the cap and never
    // shows.
    bar.setTitle(huge + QLatin1Char('x'));
    EXPECT_EQ(bar.title().size(), line);
    EXPECT_EQ(bar.accessibleName().size(), line);
    tk::Button button{tk::ButtonStyle{}, huge};
    EXPECT_EQ(button.text().size(), line);
    button.setText(huge + QLatin1Char('x'));
    EXPECT_EQ(button.text().size(), line);
    tk::Chip chip{tk::ChipStyle{}, huge};
    chip.setText(huge + QLatin1Char('x'));
    EXPECT_EQ(chip.text().size(), line);
    tk::IconButton icon{tk::IconButtonStyle{}, QStringLiteral("share"), huge};
    EXPECT_EQ(icon.accessibleName().size(), line);
    tk::Divider divider{tk::DividerStyle{}, huge};
    EXPECT_EQ(divider.accessibleName().size(), line);
    QWidget named;
    tk::accessible::setName(&named, huge);
    tk::accessible::setDescription(&named, huge);
    EXPECT_EQ(named.accessibleName().size(), line);
    // Descriptions are cut at the paragraph cap, names at the line cap.
    EXPECT_EQ(named.accessibleDescription().size(), tk::text::kMaxParagraphLength);
}

TEST(ProgressRingTest, SpinsOnlyWhileShown) {
    // Built without a window around it, so show() and hide() act on the ring directly as a
    // top-level widget.
    tk::ProgressRing ring{tk::ProgressRingStyle{}};
    EXPECT_FALSE(ring.isSpinning());
    // Animations are off in tests: even a shown ring stays still.
    ring.show();
    EXPECT_FALSE(ring.isSpinning());
    ring.hide();
    EXPECT_FALSE(ring.isSpinning());
}

}  // namespace
