// The bookings tab of the administration screen: every booking from
// "admin/app-bookings" with the actions its status allows. An action marks its
// row busy, posts to "bookings/<id>/<action>" and reloads the list; a failure
// shows a message and brings the buttons back. The list pulls to refresh, also
// when it is empty. Only the rows in view are built; the busy booking is kept
// by id, so a row handed to it shows the ring.
#pragma once

#include <QList>

#include "app/models/admin_booking.h"
#include "app/screens/admin/admin_tab.h"

namespace tk {
class StateStack;
class PullToRefresh;
class VirtualList;
}  // namespace tk

namespace zarvel::app {

class AdminBookingRow;

class AdminBookingsTab : public AdminTab {
    Q_OBJECT
public:
    explicit AdminBookingsTab(QWidget* parent = nullptr);

    const QList<AdminBooking>& items() const;
    QString busyId() const;
    // The rows built: those of the bookings in view, and a margin around them.
    QList<AdminBookingRow*> rows() const;
    tk::VirtualList* list() const { return list_; }
    bool isEmptyShown() const;
    tk::PullToRefresh* pull() const { return pull_; }

    void _load();
    void _action(const AdminBooking& booking, const QString& action);

private:
    class Rows;

    void render();
    void showBusy();

    tk::PullToRefresh* pull_;
    tk::VirtualList* list_;
    // The bookings and the busy one, held by the list's rows that show them.
    Rows* rows_;
    QWidget* empty_;
};

}  // namespace zarvel::app
