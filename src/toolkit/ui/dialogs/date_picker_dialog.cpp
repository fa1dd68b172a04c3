/*
 * A modal date picker that shows one month as a grid of 42 reusable day buttons. Two states drive
 * it: selected_, the chosen date, and month_, the first day of the month on show. Clicks and keys
 * go through selectDate(), which refuses dates out of range and then refreshes the grid and the
 * header; the arrows beside the month name call showMonth() and leave the selection alone. The
 * window frame, action buttons and dimming come from the shared picker helpers, and pick() wraps
 * it all in one call.
 */
#include "toolkit/ui/dialogs/date_picker_dialog.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/dialogs/picker_parts.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/transition.h"
#include "toolkit/ui/text/accessible.h"

namespace tk {
using namespace picker;
namespace {

// The longest case, 6 blank cells and 31 days, takes 37 cells: five rows (35) are too few, six
// (42) are enough.
constexpr int kRows = 6;

// One day of the month grid.
class DayButton : public QAbstractButton {
public:
    DayButton(const PickerStyle& style, QWidget* parent) : QAbstractButton(parent), style_(style) {
        setCheckable(true);
        // Keyboard focus belongs to the grid as a whole; a day that took it on a click would draw
        // it away.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        // Gives a repaint on pointer enter and leave, so the hover circle appears and goes.
        setAttribute(Qt::WA_Hover);
        setFixedSize(style.daySize, style.daySize);
    }
    // Called for each cell whenever the month is rebuilt. With an invalid date the cell is empty,
    // disabled and unpainted, yet keeps its space.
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
    // Keeps a click from toggling the check mark, which only rebuildMonth() sets.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        if (!date_.isValid()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle = QRectF(rect()).adjusted(2, 2, -2, -2);
        QColor color = weekend_ ? style_.weekend : style_.text;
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
            // The last colour choice wins: a disabled day is faded even if it is today or a
            // weekend.
            if (!isEnabled()) color = blend(Qt::transparent, style_.muted, 0.45);
        }
        painter.setPen(color);
        painter.setFont(style_.font);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    // Not a copy, so the dialog's style_ has to live as long as its buttons.
    const PickerStyle& style_;
    QDate date_;
    bool weekend_ = false;
    bool today_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------- date

DatePickerDialog::DatePickerDialog(const PickerStyle& style, const DatePickerOptions& options,
                                   QWidget* parent)
    : QDialog(parent), style_(style), options_(options) {
    setLocale(options_.locale);
    const Header header = picker::addHeader(this, style_, options_.title, 8);
    QVBoxLayout* column = header.column;
    headline_ = header.headline;

    auto* navigation = new QHBoxLayout;
    // "Previous" points to the start edge, "next" to the end edge.
    const Mirror mirror(this);
    // The icons are chosen once, during construction, while keyPressEvent() asks for the direction
    // at each key.
    const QString start =
        mirror.pick(QStringLiteral("chevron_left"), QStringLiteral("chevron_right"));
    const QString end =
        mirror.pick(QStringLiteral("chevron_right"), QStringLiteral("chevron_left"));
    previous_ = new IconButton(navigationButton(style_), start, options_.previousMonthText, this);
    next_ = new IconButton(navigationButton(style_), end, options_.nextMonthText, this);
    monthLabel_ = label(QString(), style_.font, style_.text, this);
    monthLabel_->setAlignment(Qt::AlignCenter);
    navigation->addWidget(previous_);
    navigation->addWidget(monthLabel_, 1);
    navigation->addWidget(next_);
    column->addLayout(navigation);
    connect(previous_, &IconButton::clicked, this, [this] { showMonth(month_.addMonths(-1)); });
    connect(next_, &IconButton::clicked, this, [this] { showMonth(month_.addMonths(1)); });

    grid_ = new QWidget(this);
    // Key presses on the grid are not handled there and pass up to the dialog.
    grid_->setFocusPolicy(Qt::StrongFocus);
    accessible::setRole(grid_, QAccessible::Table);
    auto* cells = new QGridLayout(grid_);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(2);
    const int firstDay =
        options_.firstDayOfWeek ? *options_.firstDayOfWeek : options_.locale.firstDayOfWeek();
    for (int c = 0; c < 7; ++c) {
        // Turns a column into Qt's weekday, 1 for Monday to 7 for Sunday. With weeks starting on
        // Saturday (6), column 2 gives (5 + 2) % 7 + 1 = 1, Monday.
        const int dayOfWeek = (firstDay - 1 + c) % 7 + 1;
        auto* name = label(options_.locale.dayName(dayOfWeek, QLocale::NarrowFormat),
                           style_.smallFont, style_.muted, grid_);
        name->setAlignment(Qt::AlignCenter);
        cells->addWidget(name, 0, c);
    }
    for (int i = 0; i < kRows * 7; ++i) {
        auto* day = new DayButton(style_, grid_);
        // Reads the date at the time of the click, since the same button stands for other dates in
        // other months.
        connect(day, &QAbstractButton::clicked, this, [this, day] {
            if (selectDate(day->date())) grid_->setFocus();
        });
        days_.append(day);
        cells->addWidget(day, 1 + i / 7, i % 7);
    }
    column->addWidget(grid_);

    const Actions actions =
        picker::addActions(this, column, style_, options_.cancelText, options_.confirmText);
    cancel_ = actions.cancel;
    confirm_ = actions.confirm;

    // Falls back to today, then moves into the allowed range: with a last date of 10 May, a start
    // of 20 May becomes 10 May.
    QDate initial = options_.initial.isValid() ? options_.initial : QDate::currentDate();
    if (options_.first.isValid() && initial < options_.first) initial = options_.first;
    if (options_.last.isValid() && initial > options_.last) initial = options_.last;
    // Set first, because showMonth() marks the cell that equals it.
    selected_ = initial;
    showMonth(initial);
    updateHeader();
    grid_->setFocus();
}

// The bounds themselves are allowed, and an invalid bound sets no limit.
bool DatePickerDialog::inRange(const QDate& date) const {
    if (!date.isValid()) return false;
    if (options_.first.isValid() && date < options_.first) return false;
    if (options_.last.isValid() && date > options_.last) return false;
    return true;
}

QString DatePickerDialog::dateText(const QDate& date, bool withYear) const {
    const QLocale& locale = options_.locale;
    // The locale's own comma (U+060C in Arabic): punctuation, not a text to translate.
    const QString separator = locale.textDirection() == Qt::RightToLeft ? QStringLiteral("\u060C ")
                                                                        : QStringLiteral(", ");
    QString text = locale.dayName(date.dayOfWeek()) + separator + QString::number(date.day()) +
                   QLatin1Char(' ') + locale.monthName(date.month());
    if (withYear) text += QLatin1Char(' ') + QString::number(date.year());
    return text;
}

// Returns false and leaves everything as it was when the date is not allowed; callers need no
// check of their own.
bool DatePickerDialog::selectDate(const QDate& date) {
    if (!inRange(date)) return false;
    selected_ = date;
    if (date.year() != month_.year() || date.month() != month_.month()) {
        showMonth(date);
    } else {
        rebuildMonth();
    }
    updateHeader();
    return true;
}

// A month counts if at least one of its days is in range. Otherwise the call does nothing and the
// current month stays.
void DatePickerDialog::showMonth(const QDate& anyDayOfMonth) {
    if (!anyDayOfMonth.isValid()) return;
    const QDate month(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    // Months wholly outside the range are not shown.
    if (options_.first.isValid() && month.addMonths(1) <= options_.first) return;
    if (options_.last.isValid() && month > options_.last) return;
    month_ = month;
    rebuildMonth();
}

void DatePickerDialog::rebuildMonth() {
    const QLocale& locale = options_.locale;
    monthLabel_->setText(locale.standaloneMonthName(month_.month()) + QLatin1Char(' ') +
                         QString::number(month_.year()));
    const int firstDay =
        options_.firstDayOfWeek ? *options_.firstDayOfWeek : locale.firstDayOfWeek();
    // Blank cells before the 1st. If the month starts on Sunday (7) and weeks on Monday (1), (7 -
    // 1 + 7) % 7 = 6, so day 1 falls in the last column.
    const int lead = (month_.dayOfWeek() - firstDay + 7) % 7;
    const QDate today = QDate::currentDate();
    for (int i = 0; i < days_.size(); ++i) {
        auto* day = static_cast<DayButton*>(days_[i]);
        const int dayNumber = i - lead + 1;
        const QDate date = dayNumber >= 1 && dayNumber <= month_.daysInMonth()
                               ? QDate(month_.year(), month_.month(), dayNumber)
                               : QDate();
        // Validity is tested first because an invalid date has weekday 0, which is no
        // Qt::DayOfWeek.
        const bool weekend = date.isValid() && options_.weekend.contains(
                                                   static_cast<Qt::DayOfWeek>(date.dayOfWeek()));
        day->setDay(date, inRange(date), weekend, date == today,
                    date.isValid() ? dateText(date, true) : QString());
        day->setChecked(date.isValid() && date == selected_);
    }
    // Each arrow is off exactly when showMonth() would refuse its month. With a last date of 31
    // May, "next" is off in May, as 1 June is later; with 1 June it is on.
    previous_->setEnabled(!options_.first.isValid() || month_ > options_.first);
    next_->setEnabled(!options_.last.isValid() || month_.addMonths(1) <= options_.last);
}

void DatePickerDialog::updateHeader() {
    headline_->setText(selected_.isValid() ? dateText(selected_, false) : QString());
    grid_->setAccessibleName(selected_.isValid() ? dateText(selected_, true) : QString());
    confirm_->setEnabled(inRange(selected_));
}

// Null when the date is not in the month on show. The date should be valid, as blank cells match
// an invalid one.
QAbstractButton* DatePickerDialog::dayButton(const QDate& date) const {
    for (QAbstractButton* button : days_) {
        if (static_cast<DayButton*>(button)->date() == date) return button;
    }
    return nullptr;
}

QAbstractButton* DatePickerDialog::confirmButton() const {
    return confirm_;
}
QAbstractButton* DatePickerDialog::cancelButton() const {
    return cancel_;
}

void DatePickerDialog::keyPressEvent(QKeyEvent* event) {
    // Left and right follow the grid as drawn: right is the next day left to right.
    const int forward = Mirror(this).forward();
    int days = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            days = -forward;
            break;
        case Qt::Key_Right:
            days = forward;
            break;
        case Qt::Key_Up:
            days = -7;
            break;
        case Qt::Key_Down:
            days = 7;
            break;
        case Qt::Key_PageUp:
            // A day the new month lacks becomes its last day: 31 May goes back to 30 April.
            selectDate(selected_.addMonths(-1));
            return;
        case Qt::Key_PageDown:
            selectDate(selected_.addMonths(1));
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter on a selection out of range is swallowed and the dialog stays open.
            if (inRange(selected_)) accept();
            return;
        default:
            QDialog::keyPressEvent(event);
            return;
    }
    // Only the four arrow keys get here; the other cases have returned. A step can cross into the
    // next or previous month, and selectDate() then shows it.
    selectDate(selected_.addDays(days));
}

void DatePickerDialog::paintEvent(QPaintEvent*) {
    paintSurface(this, style_);
}

std::optional<QDate> DatePickerDialog::pick(QWidget* parent, const PickerStyle& style,
                                            const DatePickerOptions& options) {
    DatePickerDialog dialog(style, options, parent);
    // A dialog that was not accepted gives no date, whatever was selected in it.
    if (!runOverScrim(dialog, parent, style)) return std::nullopt;
    return dialog.selectedDate();
}

}  // namespace tk
