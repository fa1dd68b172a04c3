// A modal picker for a day, in the caller's locale and colours. Days outside
// the allowed range cannot be chosen; weekend days are marked by the caller's
// weekend, not a fixed Saturday and Sunday. Escape or the cancel button
// dismisses; Enter or the confirm button confirms.
#pragma once

#include <QDate>
#include <QDialog>
#include <QLocale>

#include <optional>

#include "toolkit/ui/style.h"
// Callers of both pickers include this header alone.
#include "toolkit/ui/dialogs/time_picker_dialog.h"

class QAbstractButton;
class QLabel;

namespace tk {

class Button;
class IconButton;

struct DatePickerOptions {
    QDate first;
    QDate last;
    QDate initial;
    QLocale locale;
    QList<Qt::DayOfWeek> weekend{Qt::Saturday, Qt::Sunday};
    // The first column of the month; the locale's first day when not set.
    std::optional<Qt::DayOfWeek> firstDayOfWeek;
    QString title;
    QString confirmText{QStringLiteral("OK")};
    QString cancelText{QStringLiteral("Cancel")};
    QString previousMonthText{QStringLiteral("Previous month")};
    QString nextMonthText{QStringLiteral("Next month")};
};

class DatePickerDialog : public QDialog {
    Q_OBJECT
public:
    DatePickerDialog(const PickerStyle& style, const DatePickerOptions& options,
                     QWidget* parent = nullptr);

    QDate selectedDate() const { return selected_; }
    // Chooses `date` when it lies in the range; false otherwise.
    bool selectDate(const QDate& date);
    // The month on display, as its first day.
    QDate shownMonth() const { return month_; }
    void showMonth(const QDate& anyDayOfMonth);
    // The button of a day of the shown month, for accessibility and tests.
    QAbstractButton* dayButton(const QDate& date) const;
    QAbstractButton* confirmButton() const;
    QAbstractButton* cancelButton() const;

    // Runs the dialog; the chosen day, or nothing when dismissed.
    static std::optional<QDate> pick(QWidget* parent, const PickerStyle& style,
                                     const DatePickerOptions& options);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildMonth();
    void updateHeader();
    QString dateText(const QDate& date, bool withYear) const;
    bool inRange(const QDate& date) const;

    PickerStyle style_;
    DatePickerOptions options_;
    QDate selected_;
    QDate month_;
    QLabel* headline_;
    QLabel* monthLabel_;
    IconButton* previous_;
    IconButton* next_;
    QWidget* grid_;
    QList<QAbstractButton*> days_;
    Button* confirm_;
    Button* cancel_;
};

}  // namespace tk
