// The visit booking form ("/book-visit/:propertyId"): the unit's summary, a day
// within the next 30 days, a time of day and free notes, sent as one booking
// request; a confirmation view replaces the form once the backend accepts it.
#pragma once

#include <QDate>
#include <QTime>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <optional>

#include "app/models/listing.h"
#include "app/providers/loaded.h"
#include "toolkit/state/provider.h"

namespace tk {
class StateStack;
class Button;
class DatePickerDialog;
class TextField;
class TimePickerDialog;
}  // namespace tk

class QLabel;

namespace zarvel::app {

class PickerTile;

class BookVisitScreen : public QWidget {
    Q_OBJECT
public:
    explicit BookVisitScreen(const QString& propertyId, QWidget* parent = nullptr);

    // The three lines summing up the unit being booked: its kind and id; its
    // area and station; its full price and period. Without a unit read (yet,
    // or at all) the fixed lines the form was drawn with.
    struct Summary {
        QString title;
        QString place;
        QString price;
        bool operator==(const Summary&) const = default;
    };
    static Summary summary(const QString& propertyId, const std::optional<Listing>& unit);
    Summary shownSummary() const;

    // "5/3/2025": day/month/year without leading zeros.
    static QString dateLabel(QDate date);
    // The time of day as the time picker writes it in the active locale ("10:00 ص").
    static QString timeLabel(QTime time);
    // The request: property_id as given, date YYYY-MM-DD, time HH:MM (24-hour),
    // notes trimmed and only when not blank.
    static nlohmann::ordered_json requestBody(const QString& propertyId, QDate date, QTime time,
                                              const QString& notes);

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
    tk::DatePickerDialog* openDatePicker();
    tk::TimePickerDialog* openTimePicker();
    void submit();

private:
    QWidget* buildForm();
    QWidget* buildConfirmation();
    void setSubmitting(bool submitting);
    void showSummary(const Summary& lines);

    // The time the form starts with.
    static constexpr int kDefaultHour = 10;

    QString propertyId_;
    QDate selectedDate_;
    QTime selectedTime_{kDefaultHour, 0};
    bool isSubmitting_ = false;
    bool isBooked_ = false;
    tk::StateStack* states_;
    PickerTile* dateTile_ = nullptr;
    PickerTile* timeTile_ = nullptr;
    tk::TextField* notes_ = nullptr;
    tk::Button* confirm_ = nullptr;
    QLabel* summaryTitle_ = nullptr;
    QLabel* summaryPlace_ = nullptr;
    QLabel* summaryPrice_ = nullptr;
    tk::Subscription<Loaded<std::optional<Listing>>> unit_;
};

}  // namespace zarvel::app
