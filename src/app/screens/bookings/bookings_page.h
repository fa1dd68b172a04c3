// One page of the bookings tab's pager: the rows of one status under
// pull-to-refresh, or the page's empty notice.
#pragma once

#include <QList>
#include <QWidget>

#include "app/models/booking.h"
#include "app/screens/bookings/booking_row.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"

namespace tk {
class ListRows;
class StateStack;
class VirtualList;
}  // namespace tk

namespace zarvel::app {

// One page of the pager: the rows under pull-to-refresh, or the empty panel.
class BookingsPage : public QWidget {
    Q_OBJECT
public:
    explicit BookingsPage(QWidget* parent = nullptr);
    void setBookings(const QList<Booking>& bookings);
    // The rows built: those of the bookings in view, and a margin around them.
    QList<BookingRow*> rows() const;
    tk::VirtualList* list() const;
    bool isEmptyShown() const;
    tk::PullToRefresh* pull() const { return pull_; }

signals:
    void refreshRequested(tk::RefreshDone done);

private:
    tk::StateStack* states_;
    tk::PullToRefresh* pull_;
    tk::VirtualList* list_;
    tk::ListRows* rows_;
};

}  // namespace zarvel::app
