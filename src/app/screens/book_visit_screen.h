// The visit booking form ("/book-visit/:propertyId"): the unit's summary, a day
// within the next 30 days, a time of day and free notes, sent as one booking
// request; a confirmation view replaces the form once the backend accepts it.
#pragma once

#include <QAbstractButton>
#include <QDate>
#include <QDialog>
#include <QTime>
#include <QWidget>

#include <nlohmann/json.hpp>

class QCalendarWidget;
class QStackedWidget;
class QLabel;
class QSpinBox;

namespace tk {
class Button;
class TextField;
}  // namespace tk

namespace zarvel::app {

// A half-width glass tile of the form: icon, small label and the chosen value.
class PickerTile : public QAbstractButton {
    Q_OBJECT
public:
    PickerTile(const QString& iconName, const QString& label, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const { return value_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString iconName_;
    QString label_;
    QString value_;
    bool keyboardFocus_ = false;
};

// The modal calendar of the form: Arabic month and day names, the week from
// Saturday with Friday and Saturday marked as the weekend, and only the days
// from `first` to `last` selectable.
class VisitDatePicker : public QDialog {
    Q_OBJECT
public:
    VisitDatePicker(QDate initial, QDate first, QDate last, QWidget* parent = nullptr);
    // False, and nothing changes, for a day outside the range.
    bool select(QDate day);
    QDate selectedDate() const;
    QCalendarWidget* calendar() const { return calendar_; }

private:
    QCalendarWidget* calendar_;
};

// The modal time picker: any time of day. Hour (1-12), minutes and the
// morning/evening mark, with the chosen time written above them exactly as the
// form's time tile writes it.
class VisitTimePicker : public QDialog {
    Q_OBJECT
public:
    explicit VisitTimePicker(QTime initial, QWidget* parent = nullptr);
    QTime selectedTime() const;
    void select(QTime time);
    // The time as the picker shows it.
    QString displayText() const;

private:
    void showTime();

    QLabel* display_ = nullptr;
    QSpinBox* hour_ = nullptr;
    QSpinBox* minute_ = nullptr;
    QAbstractButton* morning_ = nullptr;
    QAbstractButton* evening_ = nullptr;
};

class BookVisitScreen : public QWidget {
    Q_OBJECT
public:
    explicit BookVisitScreen(const QString& propertyId, QWidget* parent = nullptr);

    // "5/3/2025": day/month/year without leading zeros.
    static QString dateLabel(QDate date);
    // The time of day as the time picker shows it ("10:00 ص").
    static QString timeLabel(QTime time);
    // The request: property_id as given, date YYYY-MM-DD, time HH:MM (24-hour),
    // notes trimmed and only when not blank.
    static nlohmann::json requestBody(const QString& propertyId, QDate date, QTime time, const QString& notes);

    QString propertyId() const { return propertyId_; }
    QDate selectedDate() const { return selectedDate_; }
    QTime selectedTime() const { return selectedTime_; }
    void setSelectedDate(QDate date);
    void setSelectedTime(QTime time);
    tk::TextField* notesField() const { return notes_; }
    tk::Button* confirmButton() const { return confirm_; }
    bool isSubmitting() const { return isSubmitting_; }
    bool isBooked() const { return isBooked_; }
    PickerTile* dateTile() const { return dateTile_; }
    PickerTile* timeTile() const { return timeTile_; }

    // The pickers, opened window-modal; a confirmed choice replaces the selection.
    VisitDatePicker* openDatePicker();
    VisitTimePicker* openTimePicker();
    void submit();

private:
    QWidget* buildForm();
    QWidget* buildConfirmation();
    void setSubmitting(bool submitting);

    QString propertyId_;
    QDate selectedDate_;
    QTime selectedTime_{10, 0};
    bool isSubmitting_ = false;
    bool isBooked_ = false;
    QStackedWidget* views_;
    PickerTile* dateTile_ = nullptr;
    PickerTile* timeTile_ = nullptr;
    tk::TextField* notes_ = nullptr;
    tk::Button* confirm_ = nullptr;
};

}  // namespace zarvel::app
