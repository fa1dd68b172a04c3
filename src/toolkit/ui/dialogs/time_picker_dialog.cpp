/*
 * Edits one time of day, time_, held on a 24-hour clock, and shows it in the unit boxes, the AM/PM
 * chips and the headline. The boxes do not change their own value: keys, wheel and arrows call
 * back into the dialog, which computes a new time and passes it to setTime(). That stores it and
 * calls refresh(), which writes it to all the views. The locale's short time pattern decides
 * between 12 and 24 hours and also drives the headline through format().
 */
#include "toolkit/ui/dialogs/time_picker_dialog.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/chip.h"
#include "toolkit/ui/dialogs/picker_parts.h"
#include "toolkit/ui/paint/transition.h"
#include "toolkit/ui/text/accessible.h"

namespace tk {
using namespace picker;

// An hour or a minute: arrow keys, the wheel and typed digits change it.
class TimePickerDialog::UnitBox : public QWidget {
public:
    // Both limits are included in the range. The style is kept by reference, so it must outlive
    // the box; the dialog passes its own member.
    UnitBox(const PickerStyle& style, int minimum, int maximum, const QString& name,
            QWidget* parent)
        : QWidget(parent), style_(style), minimum_(minimum), maximum_(maximum) {
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(96, 80);
        setAccessibleName(name);
        accessible::setRole(this, QAccessible::SpinBox);
    }
    // Receives the value asked for. The owner decides what to do with it and answers with
    // setValue(); until then the box shows the old number.
    std::function<void(int)> changed;
    // Set for a unit whose steps carry over (hours across noon and midnight).
    std::function<void(int)> stepped;
    int value() const { return value_; }
    // Does not call changed, so refresh() can set the boxes without starting another round.
    void setValue(int value) {
        value_ = value;
        setAccessibleDescription(QString::number(value));
        update();
    }
    void step(int by) {
        if (stepped) {
            stepped(by);
            return;
        }
        const int span = maximum_ - minimum_ + 1;
        // Wraps within the range without carrying into another unit. For minutes the span is 60:
        // 59 and one up gives 0, while 0 and one down gives -1 % 60 = -1, then (-1 + 60) % 60 =
        // 59. The second remainder is needed because % keeps the sign in C++.
        const int next = ((value_ - minimum_ + by) % span + span) % span + minimum_;
        if (changed) changed(next);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool focused = hasFocus();
        painter.setPen(focused ? QPen(style_.primary, 2) : Qt::NoPen);
        painter.setBrush(focused ? blend(Qt::transparent, style_.primary, 0.14)
                                 : blend(Qt::transparent, style_.text, 0.06));
        // The focus pen is 2 pixels wide, so an inset of 1 keeps it inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        painter.setPen(focused ? style_.primary : style_.text);
        painter.setFont(style_.dialFont);
        painter.drawText(rect(), Qt::AlignCenter, twoDigits(value_));
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Up) {
            step(1);
        } else if (event->key() == Qt::Key_Down) {
            step(-1);
        } else if (event->text().size() == 1 && event->text().at(0).isDigit()) {
            const int digit = event->text().at(0).digitValue();
            // Two typed digits make a number; a number out of range starts over.
            int typed = typed_ >= 0 ? typed_ * 10 + digit : digit;
            // In the minute box, 4 then 5 gives 4, then 45. 7 then 5 would be 75, which is above
            // 59, so the box takes 5 alone.
            if (typed > maximum_) typed = digit;
            // Holds the first digit only while a second may follow; -1 means the next digit starts
            // a new number.
            typed_ = typed_ >= 0 ? -1 : typed;
            // In a 12-hour box a first 0 is below the minimum, so it is not reported but is still
            // remembered, and 0 then 9 gives 9.
            if (typed >= minimum_ && typed <= maximum_ && changed) changed(typed);
        } else {
            // Keys not used here go on to the dialog, Escape among them.
            QWidget::keyPressEvent(event);
        }
    }
    void focusOutEvent(QFocusEvent* event) override {
        // Drops a half-typed number, so a digit typed after coming back is not joined to the old
        // one.
        typed_ = -1;
        QWidget::focusOutEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        const int dy = event->angleDelta().y();
        // Only the direction counts, so one wheel event is one step whatever its size. A purely
        // sideways scroll changes nothing.
        if (dy != 0) step(dy > 0 ? 1 : -1);
        event->accept();
    }
    void mousePressEvent(QMouseEvent*) override { setFocus(Qt::MouseFocusReason); }

private:
    const PickerStyle& style_;
    int minimum_;
    int maximum_;
    int value_ = 0;
    int typed_ = -1;
};

namespace {

// Tells whether a time pattern uses a 12-hour clock by looking for an a or A outside quoted text:
// "h:mm AP" does, "HH:mm" does not. A doubled quote flips the flag twice and so leaves it as it
// was.
bool hasAmPm(const QString& pattern) {
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('A'))) return true;
    }
    return false;
}

}  // namespace

// Expands the locale's short pattern one run of equal characters at a time. In an English locale
// 13:05 becomes "1:05 PM" with "h:mm AP" and "13:05" with "HH:mm".
QString TimePickerDialog::format(const QTime& time, const QLocale& locale) {
    const QString pattern = locale.timeFormat(QLocale::ShortFormat);
    const bool twelve = hasAmPm(pattern);
    QString out;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted literal text; two quotes stand for one.
            int j = i + 1;
            while (j < pattern.size()) {
                if (pattern.at(j) == QLatin1Char('\'')) {
                    // Inside quoted text, a doubled quote adds one apostrophe and the text goes
                    // on: 'o''clock' gives o'clock.
                    if (j + 1 < pattern.size() && pattern.at(j + 1) == QLatin1Char('\'')) {
                        out += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += pattern.at(j++);
            }
            // The closing quote came straight after the opening one, so the pair itself stands for
            // an apostrophe.
            if (j == i + 1) out += QLatin1Char('\'');
            // Steps past the closing quote. If there was none, i ends beyond the pattern and the
            // loop stops.
            i = j + 1;
            continue;
        }
        int run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c) ++run;
        // Characters outside Latin-1 become 0 here, match no case and are copied unchanged by the
        // default branch.
        const char ch = c.toLatin1();
        switch (ch) {
            case 'H':
            case 'h': {
                int hour = time.hour();
                // Hours 0 and 12 both read 12, and 13 reads 1. An H keeps the 24-hour number even
                // beside an AM/PM marker.
                if (ch == 'h' && twelve) hour = hour % 12 == 0 ? 12 : hour % 12;
                out += run >= 2 ? twoDigits(hour) : QString::number(hour);
                break;
            }
            case 'm':
                out += run >= 2 ? twoDigits(time.minute()) : QString::number(time.minute());
                break;
            case 's':
                out += run >= 2 ? twoDigits(time.second()) : QString::number(time.second());
                break;
            case 'A':
            case 'a': {
                QString text = time.hour() < 12 ? locale.amText() : locale.pmText();
                if (ch == 'a') text = text.toLower();
                out += text;
                // "AP" / "ap" is one marker.
                if (run == 1 && i + 1 < pattern.size() &&
                    pattern.at(i + 1).toLower() == QLatin1Char('p'))
                    ++run;
                break;
            }
            case 't':
                break;  // no time zone for a time of day
            default:
                out += QString(run, c);
                break;
        }
        i += run;
    }
    // A dropped time zone can leave its space behind: "HH:mm t" would otherwise end in a blank.
    return out.trimmed();
}

// An invalid initial time starts the picker at 10:00, and the seconds of a valid one are dropped.
TimePickerDialog::TimePickerDialog(const PickerStyle& style, const TimePickerOptions& options,
                                   QWidget* parent)
    : QDialog(parent),
      style_(style),
      options_(options),
      time_(options.initial.isValid() ? QTime(options.initial.hour(), options.initial.minute())
                                      : QTime(10, 0)),
      use24_(!hasAmPm(options.locale.timeFormat(QLocale::ShortFormat))) {
    setLocale(options_.locale);
    const Header header = picker::addHeader(this, style_, options_.title, 12);
    QVBoxLayout* column = header.column;
    headline_ = header.headline;

    // Hours then minutes read left to right in every language.
    auto* clock = new QWidget(this);
    clock->setLayoutDirection(Qt::LeftToRight);
    auto* row = new QHBoxLayout(clock);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    hour_ = new UnitBox(style_, use24_ ? 0 : 1, use24_ ? 23 : 12, options_.hourText, clock);
    minute_ = new UnitBox(style_, 0, 59, options_.minuteText, clock);
    auto unitColumn = [&](UnitBox* box) {
        auto* stack = new QVBoxLayout;
        stack->setSpacing(2);
        auto* up = new IconButton(navigationButton(style_), QStringLiteral("expand_less"),
                                  box->accessibleName() + QStringLiteral(" +"), clock);
        auto* down = new IconButton(navigationButton(style_), QStringLiteral("expand_more"),
                                    box->accessibleName() + QStringLiteral(" -"), clock);
        // The arrows stay out of the Tab order and do not take the focus from a box when clicked.
        up->setFocusPolicy(Qt::NoFocus);
        down->setFocusPolicy(Qt::NoFocus);
        connect(up, &IconButton::clicked, box, [box] { box->step(1); });
        connect(down, &IconButton::clicked, box, [box] { box->step(-1); });
        stack->addWidget(up, 0, Qt::AlignHCenter);
        stack->addWidget(box);
        stack->addWidget(down, 0, Qt::AlignHCenter);
        return stack;
    };
    row->addStretch();
    row->addLayout(unitColumn(hour_));
    auto* colon = label(QStringLiteral(":"), style_.headlineFont, style_.text, clock);
    row->addWidget(colon);
    row->addLayout(unitColumn(minute_));
    // The chips exist only on a 12-hour clock, which is why refresh() tests am_ and pm_ before
    // using them.
    if (!use24_) {
        ChipStyle segment;
        segment.fill = Qt::transparent;
        segment.outline = style_.outline;
        segment.text = style_.muted;
        segment.selectedFill = blend(Qt::transparent, style_.primary, 0.18);
        segment.selectedOutline = style_.primary;
        segment.selectedText = style_.primary;
        segment.font = style_.font;
        segment.selectedFont = style_.font;
        segment.fixedWidth = 56;
        segment.pressable.focusRing = style_.primary;
        auto* periods = new QVBoxLayout;
        periods->setSpacing(6);
        auto* am = new Chip(segment, options_.locale.amText(), clock);
        auto* pm = new Chip(segment, options_.locale.pmText(), clock);
        am_ = am;
        pm_ = pm;
        connect(am, &Chip::clicked, this, [this] {
            // Moves by exactly half a day, so 15:20 becomes 3:20; pressing the half already in
            // force leaves the time alone.
            if (time_.hour() >= 12) setTime(time_.addSecs(-12 * 3600));
        });
        connect(pm, &Chip::clicked, this, [this] {
            if (time_.hour() < 12) setTime(time_.addSecs(12 * 3600));
        });
        periods->addStretch();
        periods->addWidget(am);
        periods->addWidget(pm);
        periods->addStretch();
        row->addSpacing(8);
        row->addLayout(periods);
    }
    row->addStretch();
    column->addWidget(clock);

    hour_->changed = [this](int value) {
        int hour = value;
        // The box knows only 1 to 12, so the present half of the day is kept. In the afternoon 3
        // gives 15 and 12 gives 12; in the morning 12 gives 0.
        if (!use24_) hour = value % 12 + (time_.hour() >= 12 ? 12 : 0);
        setTime(QTime(hour, time_.minute()));
    };
    // Stepping the hour moves the clock, so 11 AM and one up is noon.
    hour_->stepped = [this](int by) { setTime(time_.addSecs(by * 3600)); };
    minute_->changed = [this](int value) { setTime(QTime(time_.hour(), value)); };

    const Actions actions =
        picker::addActions(this, column, style_, options_.cancelText, options_.confirmText);
    cancel_ = actions.cancel;
    confirm_ = actions.confirm;

    // Needs the boxes, any chips and the headline to exist, so it runs after they are built.
    refresh();
    hour_->setFocus();
}

void TimePickerDialog::setTime(const QTime& time) {
    // An invalid time is ignored and the current one stays.
    if (!time.isValid()) return;
    time_ = QTime(time.hour(), time.minute());
    refresh();
}

void TimePickerDialog::refresh() {
    const int hour = time_.hour();
    // The reverse of the mapping in hour_->changed: 0 and 12 show as 12, and 13 shows as 1.
    hour_->setValue(use24_ ? hour : (hour % 12 == 0 ? 12 : hour % 12));
    minute_->setValue(time_.minute());
    if (am_) static_cast<Chip*>(am_)->setSelected(hour < 12);
    if (pm_) static_cast<Chip*>(pm_)->setSelected(hour >= 12);
    headline_->setText(format(time_, options_.locale));
}

QAbstractButton* TimePickerDialog::confirmButton() const {
    return confirm_;
}
QAbstractButton* TimePickerDialog::cancelButton() const {
    return cancel_;
}

void TimePickerDialog::paintEvent(QPaintEvent*) {
    paintSurface(this, style_);
}

void TimePickerDialog::keyPressEvent(QKeyEvent* event) {
    // The hour and minute boxes leave Enter to the dialog: it confirms.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Uses click() so that Enter takes the same path as pressing the button.
        confirm_->click();
        event->accept();
        return;
    }
    // QDialog still handles the rest, including Escape, which rejects.
    QDialog::keyPressEvent(event);
}

std::optional<QTime> TimePickerDialog::pick(QWidget* parent, const PickerStyle& style,
                                            const TimePickerOptions& options) {
    // Lives on the stack for the length of the call, so the time is read out before it goes. A
    // dismissed dialog gives an empty optional, which cannot be confused with midnight.
    TimePickerDialog dialog(style, options, parent);
    if (!runOverScrim(dialog, parent, style)) return std::nullopt;
    return dialog.selectedTime();
}

}  // namespace tk
