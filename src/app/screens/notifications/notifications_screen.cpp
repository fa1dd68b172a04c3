/*
 * Shows the notification inbox as a scrolling list of tiles and leads a tap on to the bookings
 * tab. Each value of the provider reaches _show, which hands the entries to Rows and then tells
 * the list; the list in turn asks Rows for counts, keys, heights and widgets. Rows keeps a pointer
 * back to the screen, because a tap has to go from the tile to its current index, from there to
 * the entry, and so to _open. _open marks the entry read first and navigates only when the entry
 * carries a booking status.
 */
#include "app/screens/notifications/notifications_screen.h"

#include <QCoreApplication>

#include "app/providers/notifications_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/bookings/bookings_tab.h"
#include "app/screens/notifications/notification_tile.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "app/widgets/screen_page.h"
#include "toolkit/core/clock.h"
#include "toolkit/routing/router.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/progress_ring.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/layout/virtual_list.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/text/reading_order.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

const QString kBookingsPath = routes::bookings();
constexpr qint64 kHour = 3600;  // in seconds, for the samples' times

// Shows the bookings tab's page once the tab is on screen (a go may wait for a
// running transition to end).
void showBookingsPage(tk::Router* router, int page) {
    // Captures by value, since a copy of it may run from the connection below after this function
    // has returned. False means the page on screen is not the bookings tab.
    auto select = [router, page] {
        auto* tab = qobject_cast<BookingsTab*>(router->currentInnerPage());
        if (!tab) return false;
        tab->tabs()->setCurrentIndex(page);
        return true;
    };
    // The path is tested first because select() has an effect of its own. If the path matches but
    // the tab is not the current page yet, the wait below takes over.
    if (router->location() == kBookingsPath && select()) return;
    // Serves as the connection's context: deleting it cuts the connection, and as a child of the
    // router it cannot outlive it.
    auto* once = new QObject(router);
    QObject::connect(router, &tk::Router::locationChanged, once,
                     [once, select](const QString& location) {
                         // The first location change uses up the wait, whichever way it goes: on
                         // another path no page is selected, so a later visit to the bookings tab
                         // is not moved by an old tap. The context is deleted later because its
                         // own connection is running here.
                         if (location == kBookingsPath) select();
                         once->deleteLater();
                     });
}

// A booking entry's accent: the colour of the booking's new status.
std::optional<QColor> accentOf(const InboxEntry& entry) {
    // With no accent, the tile falls back on the colour of the notification's kind.
    if (entry.status.isEmpty()) return std::nullopt;
    // The parser takes a pointer to a JSON value, so the text is wrapped in a local one that lives
    // through the call.
    const nlohmann::json status = entry.status.toStdString();
    return BookingRow::statusColor(bookingStatusFromJson(&status));
}

}  // namespace

// The inbox's entries as the list's records, one tile each. A tile's height
// depends on its texts (the body takes one or two lines) and its weight (an
// unread title is bolder): each entry is measured once per width on one tile
// kept for measuring, and kept by the entry's key.
class NotificationsScreen::Rows final : public tk::ListRows {
public:
    // Only stores the pointer: the screen has not assigned its rows_ yet when this runs, and the
    // click handler reads it at tap time.
    explicit Rows(NotificationsScreen* screen) : screen_(screen) {}

    // Replaced as a whole by _show, which must call the list's recordsChanged() afterwards.
    QList<InboxEntry> entries;

    int count() const override { return int(entries.size()); }
    QString key(int index) const override { return entries[index].id; }
    // Answers from the cache while width, read state and body are unchanged. An entry measured
    // unread at width 400 is measured again once it is read, even at 400, because its title loses
    // weight.
    int rowHeight(int index, int width) const override {
        const InboxEntry& entry = entries[index];
        const Measured wanted{width, entry.notification.isRead, entry.notification.body, 0};
        auto it = heights_.find(entry.id);
        if (it != heights_.end() && it->sameAs(wanted)) return it->height;
        // Made at the first miss, since an empty inbox needs no measuring tile.
        if (!measurer_) measurer_ = std::make_unique<NotificationTile>(entry.notification);
        measurer_->setNotification(entry.notification, accentOf(entry));
        Measured measured = wanted;
        // A body that wraps makes the height depend on the width; the size hint serves a tile that
        // reports no such dependence.
        measured.height = measurer_->hasHeightForWidth() ? measurer_->heightForWidth(width)
                                                         : measurer_->sizeHint().height();
        // Replaces the entry's earlier measure, so one width is remembered per entry: 400, then
        // 500, then 400 again measures three times.
        heights_.insert(entry.id, measured);
        return measured.height;
    }
    // The tile starts blank and is filled by bindRow, possibly for one entry after another. The
    // click handler therefore captures the tile and looks its index up at each tap; a captured
    // entry would go stale.
    QWidget* createRow() override {
        auto* tile = new NotificationTile(AppNotification{});
        QObject::connect(tile, &tk::Card::clicked, screen_, [screen = screen_, tile] {
            const int index = screen->list_->indexOf(tile);
            if (index >= 0) screen->_open(screen->rows_->entries.at(index));
        });
        return tile;
    }
    // The cast relies on createRow making nothing but NotificationTile. The result passes on
    // whether the tile's look changed.
    bool bindRow(QWidget* row, int index) override {
        const InboxEntry& entry = entries.at(index);
        return static_cast<NotificationTile*>(row)->setNotification(entry.notification,
                                                                    accentOf(entry));
    }
    QString accessibleName(int index) const override { return entries[index].notification.title; }
    QString accessibleDescription(int index) const override {
        return entries[index].notification.body;
    }

private:
    // One cached height with the inputs it was computed from; sameAs leaves out the height, which
    // is the result.
    struct Measured {
        int width;
        bool read;
        QString body;
        int height;
        bool sameAs(const Measured& o) const {
            return width == o.width && read == o.read && body == o.body;
        }
    };
    NotificationsScreen* screen_;
    // Mutable, like the cache below, because rowHeight is const and fills both on demand.
    mutable std::unique_ptr<NotificationTile> measurer_;
    mutable QHash<QString, Measured> heights_;
};

QList<AppNotification> NotificationsScreen::_mockNotifications() {
    // Read once, so that the three times are counted from the same instant; the first is 7200
    // seconds back.
    const QDateTime now = tk::clock::now();
    return {
        {QCoreApplication::translate("NotificationsScreen", "حجز جديد"),
         tk::text::readingOrder(
             {QCoreApplication::translate("NotificationsScreen", "تم تأكيد حجز زيارة المتجر"),
              QStringLiteral("#12"),
              QCoreApplication::translate("NotificationsScreen", "في محطة القاهرة")}),
         QStringLiteral("booking"), false, now.addSecs(-2 * kHour)},
        {QCoreApplication::translate("NotificationsScreen", "عرض خاص"),
         QCoreApplication::translate("NotificationsScreen", "خصم 15% على الحجوزات هذا الأسبوع"),
         QStringLiteral("promo"), false, now.addDays(-1)},
        {QCoreApplication::translate("NotificationsScreen", "تذكير"),
         QCoreApplication::translate("NotificationsScreen", "لديك زيارة غداً الساعة 10:00 صباحاً"),
         QStringLiteral("reminder"), true, now.addDays(-2)},
    };
}

// The numbers are indexes into the bookings tab's strip and must follow its order. Cancelled and
// completed share page 2.
int NotificationsScreen::_bookingsPage(BookingStatus status) {
    switch (status) {
        case BookingStatus::pending:
            return 0;
        case BookingStatus::confirmed:
            return 1;
        case BookingStatus::cancelled:
        case BookingStatus::completed:
            return 2;
    }
    return 0;
}

NotificationsScreen::NotificationsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotificationsScreen"));
    page_ = addScreenPage(this, QCoreApplication::translate("NotificationsScreen", "الإشعارات"));
    markAll_ =
        new tk::Button(AppStyles::textButton(),
                       QCoreApplication::translate("NotificationsScreen", "تحديد الكل مقروء"));
    markAll_->setObjectName(QStringLiteral("markAllRead"));
    markAll_->setIconName(QStringLiteral("done_all"));
    markAll_->setAccessibleName(
        QCoreApplication::translate("NotificationsScreen", "تحديد الكل مقروء"));
    // Stays hidden until _show finds an unread entry.
    markAll_->hide();
    connect(markAll_, &QAbstractButton::clicked, this,
            [] { NotificationsNotifier::instance().markAllRead(); });
    page_->titleBar()->addTrailing(markAll_);

    // The body: a ring, the empty notice or the rows, which only the entries in
    // view are built for (an inbox keeps every change of every booking).
    states_ = makeStateStack();
    list_ = makeListView(AppSpacing::md, AppSpacing::xxl, AppSpacing::sm);
    auto rows = std::make_unique<Rows>(this);
    // The raw pointer is taken before the move, which leaves the list as owner; it is valid only
    // while the list keeps these rows.
    rows_ = rows.get();
    list_->setRows(std::move(rows));
    states_->setContent(list_);
    states_->showLoading();
    page_->setBody(states_);

    NotificationsNotifier::instance().start();
    // Subscribed after the list, rows and states exist, because _show uses them all. A value
    // without data leaves the body as it is.
    entries_ = notificationsProvider().watch(this, [this](const auto& value) {
        if (value.value()) _show(*value.value());
    });
    // Shows data that was already there when the subscription began; otherwise the ring stays
    // until the callback brings some.
    if (entries_.value().value()) _show(*entries_.value().value());
}

QString NotificationsScreen::bodyState() const {
    switch (states_->state()) {
        case tk::StateStack::State::loading:
            return QStringLiteral("loading");
        case tk::StateStack::State::empty:
            return QStringLiteral("empty");
        default:
            return QStringLiteral("list");
    }
}

void NotificationsScreen::_show(const QList<InboxEntry>& entries) {
    bool unread = false;
    for (const InboxEntry& entry : entries) unread = unread || !entry.notification.isRead;
    // Must come before recordsChanged(), as the list reads the new entries through Rows.
    rows_->entries = entries;
    list_->recordsChanged();
    markAll_->setVisible(unread);
    if (entries.isEmpty()) {
        states_->showEmpty(QStringLiteral("notifications_off"),
                           QCoreApplication::translate("NotificationsScreen", "لا توجد إشعارات"));
    } else {
        states_->showContent();
    }
}

QList<NotificationTile*> NotificationsScreen::tiles() const {
    QList<NotificationTile*> tiles;
    for (QWidget* row : list_->builtRows()) tiles.append(static_cast<NotificationTile*>(row));
    return tiles;
}

tk::VirtualList* NotificationsScreen::list() const {
    return list_;
}

void NotificationsScreen::_open(const InboxEntry& entry) {
    // Comes before the early returns, so an entry without a status is marked read too.
    NotificationsNotifier::instance().markRead(entry.id);
    if (entry.status.isEmpty()) return;
    auto* router = tk::Router::of(this);
    if (!router) return;
    const nlohmann::json status = entry.status.toStdString();
    const int page = _bookingsPage(bookingStatusFromJson(&status));
    // Goes first, so that showBookingsPage either finds the tab already there or waits for the
    // location to change.
    router->go(kBookingsPath);
    showBookingsPage(router, page);
}

}  // namespace zarvel::app
