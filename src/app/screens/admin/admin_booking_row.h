// One booking of the administration list: title and status pill, date, time
// and reference, the visitor, and the actions its status allows (or a small
// ring while an action on it runs).
#pragma once

#include <QColor>
#include <QList>

#include <functional>

#include "app/models/admin_booking.h"
#include "toolkit/ui/controls/card.h"

class QHBoxLayout;
class QVBoxLayout;

namespace tk {
class Button;
class ProgressRing;
}  // namespace tk

namespace zarvel::app {

class CardText;
class PlateLabel;

class AdminBookingRow : public tk::Card {
    Q_OBJECT
public:
    struct Status {
        QString label;
        QColor color;
    };
    struct Action {
        QString key;  // sent to the backend: "confirm", "complete", "cancel"
        QString label;
        QString icon;
        QColor color;
    };

    // The label and colour of a status key.
    static Status _status(const QString& key);
    // The actions of a status, in order; none for statuses that are closed.
    static QList<Action> actionsFor(const QString& status);
    // propertyTitle, or "حجز " and the reference when there is no title.
    static QString titleOf(const AdminBooking& booking);
    // date • time   |   مرجع: reference
    static QString detailLineOf(const AdminBooking& booking);
    // The visitor's name and phone that are not empty, joined by " • ".
    static QString visitorLineOf(const AdminBooking& booking);

    using OnAction = std::function<void(const AdminBooking&, const QString& action)>;
    AdminBookingRow(const AdminBooking& booking, OnAction onAction, QWidget* parent = nullptr);

    const AdminBooking& booking() const { return booking_; }
    // Shows `booking` instead: its texts, its status and the actions that
    // status allows. True when what the row shows changed.
    bool setBooking(const AdminBooking& booking);
    // Busy: the ring replaces the action buttons.
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    QList<tk::Button*> actionButtons() const { return buttons_; }
    QString statusText() const;
    QColor statusColor() const;
    bool hasVisitorLine() const;

private:
    void showStatus();
    void buildActions();

    AdminBooking booking_;
    OnAction onAction_;
    QList<tk::Button*> buttons_;
    QWidget* actionRow_ = nullptr;
    tk::ProgressRing* ring_;
    CardText* title_;
    PlateLabel* pill_ = nullptr;
    CardText* detail_;
    CardText* visitor_;
    QHBoxLayout* top_;
    QVBoxLayout* column_;
    bool busy_ = false;
};

}  // namespace zarvel::app
