// One page of the bookings tab's pager: the rows of one status under
// pull-to-refresh, or the page's empty notice.
#pragma once

#include <QList>
#include <QWidget>

#include "app/models/booking.h"
#include "app/screens/bookings/booking_row.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"

class QVBoxLayout;

namespace tk {
class StateStack;
}

namespace zarvel::app {

// One page of the pager: the rows under pull-to-refresh, or the empty panel.
class BookingsPage : public QWidget {
    Q_OBJECT
public:
    explicit BookingsPage(QWidget* parent = nullptr);
    void setBookings(const QList<Booking>& bookings);
    QList<BookingRow*> rows() const;
    bool isEmptyShown() const;
    tk::PullToRefresh* pull() const { return pull_; }

signals:
    void refreshRequested(tk::RefreshDone done);

private:
    tk::StateStack* states_;
    tk::PullToRefresh* pull_;
    QWidget* list_;
    QVBoxLayout* rowsLayout_;
};

}  // namespace zarvel::app
