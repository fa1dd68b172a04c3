/*
 * Two modal pickers, one for a date and one for a time, share the label, button, window and
 * dimming helpers at the top. In the date dialog a click on a day or an arrow key goes through
 * selectDate(), which checks the range and then redraws the grid and headline from selected_; the
 * month arrows move only month_. In the time dialog the hour and minute boxes and the AM/PM chips
 * hand their changes to setTime(), and refresh() writes time_ back into them. Each pick() runs its
 * dialog to the end and gives a value only if the user accepted.
 */
#include "toolkit/ui/date_picker_dialog.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

#include "toolkit/ui/accessible.h"
#include "toolkit/ui/button.h"
#include "toolkit/ui/chip.h"
#include "toolkit/ui/transition.h"

namespace tk {
namespace {

// Six rows of seven hold every case: a month of 31 days after 6 blank cells needs 37 of the 42.
// The count is fixed, so the dialog keeps its height from month to month.
constexpr int kRows = 6;

// The colour goes in as the palette's WindowText, the role a QLabel draws its text with.
QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    return l;
}

// A button with no fill of its own: hover and press show as two strengths of the primary colour.
ButtonStyle dialogButton(const PickerStyle& style) {
    ButtonStyle s;
    s.text = style.primary;
    s.font = style.buttonFont;
    s.padding = {16, 8, 16, 8};
    s.radius = 20;
    s.hoverOverlay = blend(Qt::transparent, style.primary, 0.1);
    s.pressedOverlay = blend(Qt::transparent, style.primary, 0.2);
    s.focusRing = style.primary;
    s.disabledText = style.muted;
    return s;
}

// The radius is half the size, which makes the hover and press overlays round.
IconButtonStyle navigationButton(const PickerStyle& style) {
    IconButtonStyle s;
    s.size = 40;
    s.iconSize = 24;
    s.icon = style.text;
    s.disabledIcon = blend(Qt::transparent, style.muted, 0.5);
    s.radius = 20;
    s.hoverOverlay = blend(Qt::transparent, style.text, 0.08);
    s.pressedOverlay = blend(Qt::transparent, style.text, 0.14);
    s.focusRing = style.primary;
    return s;
}

// A frameless dialog window with its own rounded surface.
void prepareWindow(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Without a translucent background the corners outside the rounded surface would be filled in,
    // and the window would look square.
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    dialog->setModal(true);
}

void paintSurface(QWidget* widget, const PickerStyle& style) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(style.outline, 1));
    painter.setBrush(style.surface);
    // A 1 px pen is centred on the path, so the half pixel inset keeps the whole outline inside
    // the widget. On the bare rect its outer half would be clipped.
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), style.radius, style.radius);
}

// Dims the caller's window while a picker is open.
class Scrim : public QWidget {
public:
    Scrim(QWidget* window, const QColor& color) : QWidget(window), color_(color) {
        // The scrim is only drawn: mouse events pass through it to whatever lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
        raise();
        // A child added to a window that is already visible stays hidden until it is shown.
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

private:
    QColor color_;
};

// One day of the month grid.
class DayButton : public QAbstractButton {
public:
    DayButton(const PickerStyle& style, QWidget* parent) : QAbstractButton(parent), style_(style) {
        setCheckable(true);
        // The buttons never take the focus, so it stays on the grid and the arrow keys keep
        // reaching the dialog.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        // Repaints the button when the pointer enters or leaves, which the underMouse() test in
        // paintEvent() depends on.
        setAttribute(Qt::WA_Hover);
        setFixedSize(style.daySize, style.daySize);
    }
    // Reuses the button for another date. An invalid date makes a blank cell: no text, disabled
    // and not painted, but still holding its place in the grid.
    void setDay(const QDate& date, bool enabled, bool weekend, bool today, const QString& name) {
        date_ = date;
        weekend_ = weekend;
        today_ = today;
        setText(date.isValid() ? QString::number(date.day()) : QString());
        setAccessibleName(name);
        setEnabled(date.isValid() && enabled);
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    QDate date() const { return date_; }

protected:
    // A click on a checkable button would normally toggle it. Doing nothing here leaves the check
    // mark to rebuildMonth(), which sets it from selected_.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        if (!date_.isValid()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle = QRectF(rect()).adjusted(2, 2, -2, -2);
        QColor color = weekend_ ? style_.weekend : style_.text;
        // The selected day is a filled circle and skips the hover, today and disabled looks below.
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(style_.primary);
            painter.drawEllipse(circle);
            color = style_.onPrimary;
        } else {
            if (underMouse() && isEnabled()) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(blend(Qt::transparent, style_.text, 0.08));
                painter.drawEllipse(circle);
            }
            if (today_) {
                painter.setPen(QPen(style_.primary, 1));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(circle);
                color = style_.primary;
            }
            // Comes after the today branch so that a disabled today keeps its ring but has a faded
            // number.
            if (!isEnabled()) color = blend(Qt::transparent, style_.muted, 0.45);
        }
        painter.setPen(color);
        painter.setFont(style_.font);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    // A reference, not a copy: the style must outlive the button. The dialog passes its own style_
    // member.
    const PickerStyle& style_;
    QDate date_;
    bool weekend_ = false;
    bool today_ = false;
};

// Pads with a zero on the left: 7 gives "07", 12 stays "12".
QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

// ---------------------------------------------------------------------------- date

DatePickerDialog::DatePickerDialog(const PickerStyle& style, const DatePickerOptions& options, QWidget* parent)
    : QDialog(parent), style_(style), options_(options) {
    prepareWindow(this);
    setLocale(options_.locale);
    setAccessibleName(options_.title);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 12);
    column->setSpacing(8);
    if (!options_.title.isEmpty()) column->addWidget(label(options_.title, style_.titleFont, style_.muted, this));
    headline_ = label(QString(), style_.headlineFont, style_.text, this);
    column->addWidget(headline_);

    auto* navigation = new QHBoxLayout;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // "Previous" points to the start edge, "next" to the end edge.
    previous_ = new IconButton(navigationButton(style_), rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"),
                               options_.previousMonthText, this);
    next_ = new IconButton(navigationButton(style_), rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                           options_.nextMonthText, this);
    monthLabel_ = label(QString(), style_.font, style_.text, this);
    monthLabel_->setAlignment(Qt::AlignCenter);
    navigation->addWidget(previous_);
    navigation->addWidget(monthLabel_, 1);
    navigation->addWidget(next_);
    column->addLayout(navigation);
    // The arrows change only the month on show; selected_ stays, and its day is checked again when
    // its month comes back.
    connect(previous_, &IconButton::clicked, this, [this] { showMonth(month_.addMonths(-1)); });
    connect(next_, &IconButton::clicked, this, [this] { showMonth(month_.addMonths(1)); });

    grid_ = new QWidget(this);
    // The grid holds the keyboard focus for all the days. It handles no keys itself, so they
    // travel up to the dialog's keyPressEvent().
    grid_->setFocusPolicy(Qt::StrongFocus);
    accessible::setRole(grid_, QAccessible::Table);
    auto* cells = new QGridLayout(grid_);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(2);
    const int firstDay = options_.firstDayOfWeek ? *options_.firstDayOfWeek : options_.locale.firstDayOfWeek();
    for (int c = 0; c < 7; ++c) {
        // Qt counts days from 1 (Monday) to 7 (Sunday). With firstDay 7, column 0 gives (6 + 0) %
        // 7 + 1 = 7, Sunday, and column 1 gives 7 % 7 + 1 = 1, Monday.
        const int dayOfWeek = (firstDay - 1 + c) % 7 + 1;
        auto* name = label(options_.locale.dayName(dayOfWeek, QLocale::NarrowFormat), style_.smallFont,
                           style_.muted, grid_);
        name->setAlignment(Qt::AlignCenter);
        cells->addWidget(name, 0, c);
    }
    // The 42 buttons are made once; rebuildMonth() gives them new dates for each month. Row 0
    // holds the day names, so cell 9 lands in row 2, column 2.
    for (int i = 0; i < kRows * 7; ++i) {
        auto* day = new DayButton(style_, grid_);
        connect(day, &QAbstractButton::clicked, this, [this, day] {
            if (selectDate(day->date())) grid_->setFocus();
        });
        days_.append(day);
        cells->addWidget(day, 1 + i / 7, i % 7);
    }
    column->addWidget(grid_);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    cancel_ = new Button(dialogButton(style_), options_.cancelText, this);
    confirm_ = new Button(dialogButton(style_), options_.confirmText, this);
    actions->addWidget(cancel_);
    actions->addWidget(confirm_);
    column->addLayout(actions);
    connect(cancel_, &Button::clicked, this, &QDialog::reject);
    connect(confirm_, &Button::clicked, this, &QDialog::accept);

    // Without a valid start date the picker opens on today. The date is then moved to the nearer
    // bound if it lies outside the range, so that showMonth() accepts its month and the confirm
    // button starts enabled.
    QDate initial = options_.initial.isValid() ? options_.initial : QDate::currentDate();
    if (options_.first.isValid() && initial < options_.first) initial = options_.first;
    if (options_.last.isValid() && initial > options_.last) initial = options_.last;
    // Must be set before showMonth(), because rebuildMonth() compares each cell with it to place
    // the check mark.
    selected_ = initial;
    showMonth(initial);
    updateHeader();
    grid_->setFocus();
}

// Both bounds are inclusive, and an invalid bound leaves that side open. An invalid date is never
// in range.
bool DatePickerDialog::inRange(const QDate& date) const {
    if (!date.isValid()) return false;
    if (options_.first.isValid() && date < options_.first) return false;
    if (options_.last.isValid() && date > options_.last) return false;
    return true;
}

// The order is fixed as day name, day, month and optional year, such as "Tuesday, 5 March 2024".
// Names come from the locale, while the numbers are in plain 0 to 9 digits.
QString DatePickerDialog::dateText(const QDate& date, bool withYear) const {
    const QLocale& locale = options_.locale;
    const QString separator = locale.textDirection() == Qt::RightToLeft ? QStringLiteral("، ") : QStringLiteral(", ");
    QString text = locale.dayName(date.dayOfWeek()) + separator + QString::number(date.day()) + QLatin1Char(' ') +
                   locale.monthName(date.month());
    if (withYear) text += QLatin1Char(' ') + QString::number(date.year());
    return text;
}

// The one way the selection changes after construction. A date out of range changes nothing and
// returns false, so the arrow keys simply stop at the bounds.
bool DatePickerDialog::selectDate(const QDate& date) {
    if (!inRange(date)) return false;
    selected_ = date;
    // Both branches end in rebuildMonth(), which moves the check mark. showMonth() can't refuse
    // here, as a month that holds a date in range is never wholly outside it.
    if (date.year() != month_.year() || date.month() != month_.month()) {
        showMonth(date);
    } else {
        rebuildMonth();
    }
    updateHeader();
    return true;
}

// A refused month leaves month_ and the grid as they were. With a first date of 15 March, February
// is refused because 1 March is not after it, while March passes because 1 April is.
void DatePickerDialog::showMonth(const QDate& anyDayOfMonth) {
    if (!anyDayOfMonth.isValid()) return;
    const QDate month(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    // Months wholly outside the range are not shown.
    if (options_.first.isValid() && month.addMonths(1) <= options_.first) return;
    if (options_.last.isValid() && month > options_.last) return;
    // month_ is always the first of its month; the weekday offset and the arrow tests in
    // rebuildMonth() rely on that.
    month_ = month;
    rebuildMonth();
}

void DatePickerDialog::rebuildMonth() {
    const QLocale& locale = options_.locale;
    // The standalone form is for a month name without a day. Some languages inflect the name
    // inside a date, which is why dateText() uses monthName() instead.
    monthLabel_->setText(locale.standaloneMonthName(month_.month()) + QLatin1Char(' ') + QString::number(month_.year()));
    const int firstDay = options_.firstDayOfWeek ? *options_.firstDayOfWeek : locale.firstDayOfWeek();
    // The number of blank cells before day 1. For a month that starts on a Wednesday (3) in weeks
    // that start on Sunday (7), (3 - 7 + 7) % 7 = 3. Adding 7 keeps the result from going
    // negative.
    const int lead = (month_.dayOfWeek() - firstDay + 7) % 7;
    const QDate today = QDate::currentDate();
    for (int i = 0; i < days_.size(); ++i) {
        auto* day = static_cast<DayButton*>(days_[i]);
        // With a lead of 3, cell 2 gives 0 and stays blank, and cell 3 gives day 1. Cells past the
        // end of the month are blank too.
        const int dayNumber = i - lead + 1;
        const QDate date = dayNumber >= 1 && dayNumber <= month_.daysInMonth()
                               ? QDate(month_.year(), month_.month(), dayNumber)
                               : QDate();
        const bool weekend = date.isValid() && options_.weekend.contains(static_cast<Qt::DayOfWeek>(date.dayOfWeek()));
        day->setDay(date, inRange(date), weekend, date == today, date.isValid() ? dateText(date, true) : QString());
        day->setChecked(date.isValid() && date == selected_);
    }
    // These two tests match the refusals in showMonth(), so an enabled arrow always has a month to
    // go to. With a first date of 15 March, "previous" works in April (1 April is later) but not
    // in March.
    previous_->setEnabled(!options_.first.isValid() || month_ > options_.first);
    next_->setEnabled(!options_.last.isValid() || month_.addMonths(1) <= options_.last);
}

// Call after each change of selected_. The headline leaves out the year, but the grid's accessible
// name includes it.
void DatePickerDialog::updateHeader() {
    headline_->setText(selected_.isValid() ? dateText(selected_, false) : QString());
    grid_->setAccessibleName(selected_.isValid() ? dateText(selected_, true) : QString());
    confirm_->setEnabled(inRange(selected_));
}

// Searches only the month on show and gives null for a date outside it. Pass a valid date: blank
// cells hold an invalid one, which compares equal to any other invalid date.
QAbstractButton* DatePickerDialog::dayButton(const QDate& date) const {
    for (QAbstractButton* button : days_) {
        if (static_cast<DayButton*>(button)->date() == date) return button;
    }
    return nullptr;
}

QAbstractButton* DatePickerDialog::confirmButton() const { return confirm_; }
QAbstractButton* DatePickerDialog::cancelButton() const { return cancel_; }

void DatePickerDialog::keyPressEvent(QKeyEvent* event) {
    // Left and right follow the screen: in a right-to-left layout the next day is drawn on the
    // left, so the signs swap.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int days = 0;
    switch (event->key()) {
        case Qt::Key_Left: days = rtl ? 1 : -1; break;
        case Qt::Key_Right: days = rtl ? -1 : 1; break;
        case Qt::Key_Up: days = -7; break;
        case Qt::Key_Down: days = 7; break;
        // addMonths() shortens the day when the new month lacks it: 31 March goes back to 28 or 29
        // February. If the result is out of range, the selection stays.
        case Qt::Key_PageUp: selectDate(selected_.addMonths(-1)); return;
        case Qt::Key_PageDown: selectDate(selected_.addMonths(1)); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The same condition that enables the confirm button, so the keyboard can't accept a
            // date the button would not.
            if (inRange(selected_)) accept();
            return;
        // QDialog handles the remaining keys, among them Escape, which rejects the dialog.
        default: QDialog::keyPressEvent(event); return;
    }
    selectDate(selected_.addDays(days));
}

void DatePickerDialog::paintEvent(QPaintEvent*) { paintSurface(this, style_); }

std::optional<QDate> DatePickerDialog::pick(QWidget* parent, const PickerStyle& style,
                                            const DatePickerOptions& options) {
    // exec() runs an event loop in which the parent's window, and the scrim with it, may be
    // destroyed. The QPointer is then null and the delete below does nothing. Without a parent
    // there is no window to dim.
    QPointer<Scrim> scrim = parent ? new Scrim(parent->window(), style.scrim) : nullptr;
    DatePickerDialog dialog(style, options, parent);
    const int result = dialog.exec();
    // Runs before the result is checked, so the dimming goes on cancel as well as on accept.
    delete scrim.data();
    if (result != QDialog::Accepted) return std::nullopt;
    return dialog.selectedDate();
}

// ---------------------------------------------------------------------------- time

// An hour or a minute: arrow keys, the wheel and typed digits change it.
class TimePickerDialog::UnitBox : public QWidget {
public:
    UnitBox(const PickerStyle& style, int minimum, int maximum, const QString& name, QWidget* parent)
        : QWidget(parent), style_(style), minimum_(minimum), maximum_(maximum) {
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(96, 80);
        setAccessibleName(name);
        accessible::setRole(this, QAccessible::SpinBox);
    }
    // Receives the value the user asked for. The box never changes value_ itself: the owner
    // decides and calls setValue().
    std::function<void(int)> changed;
    // Set for a unit whose steps carry over (hours across noon and midnight).
    std::function<void(int)> stepped;
    int value() const { return value_; }
    // Does not call changed, so the dialog can write values back from refresh() without starting
    // another round.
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
        // Wraps within the range. For minutes, 59 and one up gives 60 % 60 = 0; 0 and one down
        // gives -1 % 60 = -1, then (-1 + 60) % 60 = 59. The second modulo is needed because %
        // keeps the sign of a negative number.
        const int next = ((value_ - minimum_ + by) % span + span) % span + minimum_;
        if (changed) changed(next);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool focused = hasFocus();
        painter.setPen(focused ? QPen(style_.primary, 2) : Qt::NoPen);
        painter.setBrush(focused ? blend(Qt::transparent, style_.primary, 0.14) : blend(Qt::transparent, style_.text, 0.06));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        painter.setPen(focused ? style_.primary : style_.text);
        QFont font = style_.headlineFont;
        // pixelSize() is -1 for a font sized in points, so 40 also serves as the size in that
        // case.
        font.setPixelSize(std::max(font.pixelSize(), 40));
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, twoDigits(value_));
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Up) {
            step(1);
        } else if (event->key() == Qt::Key_Down) {
            step(-1);
        } else if (event->text().size() == 1 && event->text().at(0).isDigit()) {
            // digitValue() also reads the digits of other scripts, which isDigit() lets through.
            const int digit = event->text().at(0).digitValue();
            // Two typed digits make a number; a number out of range starts over.
            int typed = typed_ >= 0 ? typed_ * 10 + digit : digit;
            // In a 0 to 23 box, 2 then 5 would make 25, so the value becomes 5.
            if (typed > maximum_) typed = digit;
            // A first digit is kept for the next key; a second one ends the entry whether or not
            // it fitted, and a third starts a new number.
            typed_ = typed_ >= 0 ? -1 : typed;
            // In a 1 to 12 box a first 0 is not reported, but it is still remembered, so 0 then 7
            // gives 7.
            if (typed >= minimum_ && typed <= maximum_ && changed) changed(typed);
        } else {
            QWidget::keyPressEvent(event);
        }
    }
    void focusOutEvent(QFocusEvent* event) override {
        // Drops a half-typed number, so a digit typed on return to the box starts afresh.
        typed_ = -1;
        QWidget::focusOutEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        const int dy = event->angleDelta().y();
        // One step per wheel event, by direction only. A purely sideways scroll has a vertical
        // delta of 0 and changes nothing.
        if (dy != 0) step(dy > 0 ? 1 : -1);
        event->accept();
    }
    void mousePressEvent(QMouseEvent*) override { setFocus(Qt::MouseFocusReason); }

private:
    const PickerStyle& style_;
    int minimum_;
    int maximum_;
    int value_ = 0;
    // The first typed digit while a second may follow, or -1 when there is none.
    int typed_ = -1;
};

namespace {

// True for a pattern such as "h:mm AP", false for "HH:mm". Letters between quotes are literal text
// and don't count; a doubled quote flips the flag twice and so leaves it unchanged.
bool hasAmPm(const QString& pattern) {
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('A'))) return true;
    }
    return false;
}

}  // namespace

// Walks the locale's short time pattern and replaces each run of a letter with its value: 15:05
// gives "3:05 PM" for "h:mm AP" in English and "15:05" for "HH:mm". Numbers come out in plain 0 to
// 9 digits.
QString TimePickerDialog::format(const QTime& time, const QLocale& locale) {
    const QString pattern = locale.timeFormat(QLocale::ShortFormat);
    const bool twelve = hasAmPm(pattern);
    QString out;
    // No increment here: each branch moves i past what it has read.
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted literal text; two quotes stand for one.
            int j = i + 1;
            while (j < pattern.size()) {
                if (pattern.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < pattern.size() && pattern.at(j + 1) == QLatin1Char('\'')) {
                        out += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += pattern.at(j++);
            }
            // Nothing between the quotes means the pair itself stands for one quote character.
            if (j == i + 1) out += QLatin1Char('\'');
            // j is on the closing quote. If the pattern ends without one, j is at the end and the
            // loop stops.
            i = j + 1;
            continue;
        }
        // The run length picks the form: "h" gives 7 and "hh" gives 07.
        int run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c) ++run;
        // A character outside Latin-1 becomes 0 here, falls to the default case and is copied as
        // it is.
        const char ch = c.toLatin1();
        switch (ch) {
            case 'H':
            case 'h': {
                int hour = time.hour();
                // On a 12-hour clock 0 and 12 both show as 12, and 13 shows as 1. "H" keeps the
                // 24-hour value.
                if (ch == 'h' && twelve) hour = hour % 12 == 0 ? 12 : hour % 12;
                out += run >= 2 ? twoDigits(hour) : QString::number(hour);
                break;
            }
            case 'm': out += run >= 2 ? twoDigits(time.minute()) : QString::number(time.minute()); break;
            case 's': out += run >= 2 ? twoDigits(time.second()) : QString::number(time.second()); break;
            case 'A':
            case 'a': {
                QString text = time.hour() < 12 ? locale.amText() : locale.pmText();
                if (ch == 'a') text = text.toLower();
                out += text;
                // "AP" / "ap" is one marker.
                if (run == 1 && i + 1 < pattern.size() && pattern.at(i + 1).toLower() == QLatin1Char('p')) ++run;
                break;
            }
            case 't': break;  // no time zone for a time of day
            default: out += QString(run, c); break;
        }
        i += run;
    }
    // A skipped time zone can leave its separating space at the end.
    return out.trimmed();
}

// Seconds are dropped from the initial time, and an invalid one becomes 10:00. use24_ rests on the
// same pattern test as format(), so the boxes and the headline agree on the kind of clock.
TimePickerDialog::TimePickerDialog(const PickerStyle& style, const TimePickerOptions& options, QWidget* parent)
    : QDialog(parent), style_(style), options_(options),
      time_(options.initial.isValid() ? QTime(options.initial.hour(), options.initial.minute()) : QTime(10, 0)),
      use24_(!hasAmPm(options.locale.timeFormat(QLocale::ShortFormat))) {
    prepareWindow(this);
    setLocale(options_.locale);
    setAccessibleName(options_.title);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 12);
    column->setSpacing(12);
    if (!options_.title.isEmpty()) column->addWidget(label(options_.title, style_.titleFont, style_.muted, this));
    headline_ = label(QString(), style_.headlineFont, style_.text, this);
    column->addWidget(headline_);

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
        auto* up = new IconButton(navigationButton(style_), QStringLiteral("expand_less"), box->accessibleName() + QStringLiteral(" +"), clock);
        auto* down = new IconButton(navigationButton(style_), QStringLiteral("expand_more"), box->accessibleName() + QStringLiteral(" -"), clock);
        // The arrows take no focus, so a click on one leaves it where it was and Tab skips them.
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
    // Only a 12-hour clock has AM and PM chips, which is why refresh() tests am_ and pm_ before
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
        segment.focusRing = style_.primary;
        auto* periods = new QVBoxLayout;
        periods->setSpacing(6);
        auto* am = new Chip(segment, options_.locale.amText(), clock);
        auto* pm = new Chip(segment, options_.locale.pmText(), clock);
        am_ = am;
        pm_ = pm;
        // Each chip acts only when the time is in the other half of the day, so a second click
        // changes nothing. The shift of 12 hours stays within the day: 15:20 becomes 03:20.
        connect(am, &Chip::clicked, this, [this] { if (time_.hour() >= 12) setTime(time_.addSecs(-12 * 3600)); });
        connect(pm, &Chip::clicked, this, [this] { if (time_.hour() < 12) setTime(time_.addSecs(12 * 3600)); });
        periods->addStretch();
        periods->addWidget(am);
        periods->addWidget(pm);
        periods->addStretch();
        row->addSpacing(8);
        row->addLayout(periods);
    }
    row->addStretch();
    column->addWidget(clock);

    // Reached by typed digits only, since stepped takes over the steps. On a 12-hour clock the
    // current half of the day is kept: at 15:00, typing 4 gives 4 + 12 = 16, and typing 12 gives 0
    // + 12 = 12, noon.
    hour_->changed = [this](int value) {
        int hour = value;
        if (!use24_) hour = value % 12 + (time_.hour() >= 12 ? 12 : 0);
        setTime(QTime(hour, time_.minute()));
    };
    // Stepping the hour moves the clock, so 11 AM and one up is noon.
    hour_->stepped = [this](int by) { setTime(time_.addSecs(by * 3600)); };
    // Minutes have no stepped handler, so they wrap without touching the hour: 10:59 and one up is
    // 10:00.
    minute_->changed = [this](int value) { setTime(QTime(time_.hour(), value)); };

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    cancel_ = new Button(dialogButton(style_), options_.cancelText, this);
    confirm_ = new Button(dialogButton(style_), options_.confirmText, this);
    actions->addWidget(cancel_);
    actions->addWidget(confirm_);
    column->addLayout(actions);
    connect(cancel_, &Button::clicked, this, &QDialog::reject);
    connect(confirm_, &Button::clicked, this, &QDialog::accept);

    // Needs the headline, both boxes and any chips in place, as it writes to all of them.
    refresh();
    hour_->setFocus();
}

// All edits come through here. An invalid time is ignored, and seconds are cut off, so the picked
// time is always a whole minute.
void TimePickerDialog::setTime(const QTime& time) {
    if (!time.isValid()) return;
    time_ = QTime(time.hour(), time.minute());
    refresh();
}

// Makes every part of the dialog show time_. The boxes don't report values set this way, so this
// can't call itself again through setTime().
void TimePickerDialog::refresh() {
    const int hour = time_.hour();
    hour_->setValue(use24_ ? hour : (hour % 12 == 0 ? 12 : hour % 12));
    minute_->setValue(time_.minute());
    if (am_) static_cast<Chip*>(am_)->setSelected(hour < 12);
    if (pm_) static_cast<Chip*>(pm_)->setSelected(hour >= 12);
    headline_->setText(format(time_, options_.locale));
}

QAbstractButton* TimePickerDialog::confirmButton() const { return confirm_; }
QAbstractButton* TimePickerDialog::cancelButton() const { return cancel_; }

void TimePickerDialog::paintEvent(QPaintEvent*) { paintSurface(this, style_); }

std::optional<QTime> TimePickerDialog::pick(QWidget* parent, const PickerStyle& style,
                                            const TimePickerOptions& options) {
    // Held by a QPointer because the window that owns the scrim may go away while exec() is
    // running.
    QPointer<Scrim> scrim = parent ? new Scrim(parent->window(), style.scrim) : nullptr;
    TimePickerDialog dialog(style, options, parent);
    const int result = dialog.exec();
    delete scrim.data();
    if (result != QDialog::Accepted) return std::nullopt;
    return dialog.selectedTime();
}

}  // namespace tk
