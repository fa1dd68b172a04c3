// One booking of the bookings tab: calendar tile, the unit and the appointment,
// and the status chip.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "app/models/booking.h"

namespace zarvel::app {

// One booking: calendar tile, unit and appointment, status chip. No tap action.
class BookingRow : public QWidget {
    Q_OBJECT
public:
    explicit BookingRow(const Booking& booking, QWidget* parent = nullptr);

    // Shows `booking` instead; repaints and says so when what it shows changed.
    bool setBooking(const Booking& booking);
    // Every row is this tall.
    static int rowHeight();

    // The unit's name, else "عقار #" and its id.
    static QString titleOf(const Booking& booking);
    // date • time, as the backend sent them.
    static QString appointmentOf(const Booking& booking);
    static QString statusLabel(BookingStatus status);
    static QColor statusColor(BookingStatus status);

    QString title() const { return title_; }
    QString appointment() const { return appointment_; }
    BookingStatus status() const { return status_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString appointment_;
    BookingStatus status_;
};

}  // namespace zarvel::app
