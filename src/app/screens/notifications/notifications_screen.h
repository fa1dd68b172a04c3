// The signed-in user's notifications ("/notifications"): every booking change
// the background check announced, newest first. "تحديد الكل مقروء" (shown while
// something is unread) marks all read; tapping a row marks it read and opens
// the bookings tab on the page of the booking's new status.
#pragma once

#include <QList>
#include <QWidget>

#include "app/models/app_notification.h"
#include "app/models/booking.h"
#include "app/services/notification_inbox.h"
#include "toolkit/state/provider.h"

namespace tk {
class Button;
class PageScaffold;
class StateStack;
class VirtualList;
}  // namespace tk

namespace zarvel::app {

class NotificationTile;

class NotificationsScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotificationsScreen(QWidget* parent = nullptr);

    // The three sample notifications, their times counted back from now.
    static QList<AppNotification> _mockNotifications();
    // The bookings tab's page for a status: waiting, confirmed, finished.
    static int _bookingsPage(BookingStatus status);

    // What the body shows: "loading", "empty" or "list".
    QString bodyState() const;
    // The tiles built: those of the entries in view, and a margin around them.
    QList<NotificationTile*> tiles() const;
    tk::VirtualList* list() const;
    tk::Button* markAllButton() const { return markAll_; }

    // Shows `entries` as they are (the source's data lands here).
    void _show(const QList<InboxEntry>& entries);

private:
    class Rows;
    void _open(const InboxEntry& entry);

    tk::Subscription<QList<InboxEntry>> entries_;
    tk::PageScaffold* page_;
    tk::Button* markAll_;
    tk::StateStack* states_;
    tk::VirtualList* list_;
    Rows* rows_;
};

}  // namespace zarvel::app
