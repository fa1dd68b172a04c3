// The bookings tab ("/home/bookings"): the signed-in user's visit bookings on
// three pages by status (waiting, confirmed, finished), or the sign-in prompt
// for a visitor. The tab strip and the pager follow each other.
#pragma once

#include <QList>
#include <QWidget>

#include "app/models/booking.h"
#include "app/providers/loaded.h"
#include "app/screens/bookings/bookings_page.h"
#include "toolkit/state/provider.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"

class QVBoxLayout;

namespace tk {
class PagedView;
class StateStack;
class TabStrip;
}  // namespace tk

namespace zarvel::app {

struct AuthState;

class BookingsTab : public QWidget {
    Q_OBJECT
public:
    explicit BookingsTab(QWidget* parent = nullptr);

    // The statuses of each page, in page order.
    static QList<Booking> pageBookings(const QList<Booking>& all, int page);
    static constexpr int kPageCount = 3;

    tk::TabStrip* tabs() const { return tabs_; }
    tk::PagedView* pager() const { return pager_; }
    BookingsPage* page(int index) const { return pages_.value(index); }
    // What the body shows now: "loading", "error", "failed" (the bookings could
    // not be loaded: the load-error look with a retry), "pages" or "prompt".
    QString bodyState() const;
    // The body's states: the ring, the failures, the pages, the sign-in prompt.
    tk::StateStack* states() const { return states_; }

private:
    void refreshBody();

    tk::TabStrip* tabs_;
    tk::StateStack* states_;
    tk::PagedView* pager_;
    QList<BookingsPage*> pages_;
    QList<tk::RefreshDone> pendingRefreshes_;
    tk::Subscription<Loaded<QList<Booking>>> bookings_;
};

}  // namespace zarvel::app
