/*
 * Shows the notification inbox as a column of tiles inside a scrolling page, with a ring before
 * the first data and a notice when there is none. Each value of the provider reaches _show, which
 * throws the old tiles away and builds one for every entry. A tile's click carries its own copy of
 * the entry to _open, which marks it read and, for a booking, goes to the matching page of the
 * bookings tab. The constructor builds the widgets before it subscribes, because _show fills them.
 */
#include "app/screens/notifications_screen.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/providers/notifications_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/bookings_tab.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "app/widgets/notification_tile.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/core/clock.h"
#include "toolkit/routing/router.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/feedback/progress_ring.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/scroll_page.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

constexpr int kEmptyIcon = 64;
const QString kBookingsPath = routes::bookings();

// Shows the bookings tab's page once the tab is on screen (a go may wait for a
// running transition to end).
void showBookingsPage(tk::Router* router, int page) {
    // Holds copies of the router pointer and the page number, as it may run after this function
    // has ended. It returns false, changing nothing, when another page is on screen.
    auto select = [router, page] {
        auto* tab = qobject_cast<BookingsTab*>(router->currentInnerPage());
        if (!tab) return false;
        tab->tabs()->setCurrentIndex(page);
        return true;
    };
    // Already there: a wait would be for a change of location that may not come. A matching path
    // with the tab not yet in place falls through to the wait.
    if (router->location() == kBookingsPath && select()) return;
    // Stands for the lifetime of the connection. The router owns it, so it goes with the router if
    // no change of location ever comes.
    auto* once = new QObject(router);
    QObject::connect(router, &tk::Router::locationChanged, once,
                     [once, select](const QString& location) {
                         // Only the first change counts. If it leads elsewhere the request is
                         // dropped, and the helper object goes in both cases.
                         if (location == kBookingsPath) select();
                         once->deleteLater();
                     });
}

}  // namespace

QList<AppNotification> NotificationsScreen::_mockNotifications() {
    // One reading of the clock for all three samples keeps their distances exact: 7200 seconds,
    // one day and two days.
    const QDateTime now = tk::clock::now();
    return {
        {QStringLiteral("حجز جديد"),
         QStringLiteral("تم تأكيد حجز زيارة المتجر #12 في محطة القاهرة"), QStringLiteral("booking"),
         false, now.addSecs(-2 * 3600)},
        {QStringLiteral("عرض خاص"), QStringLiteral("خصم 15% على الحجوزات هذا الأسبوع"),
         QStringLiteral("promo"), false, now.addDays(-1)},
        {QStringLiteral("تذكير"), QStringLiteral("لديك زيارة غداً الساعة 10:00 صباحاً"),
         QStringLiteral("reminder"), true, now.addDays(-2)},
    };
}

// Must match the order of the bookings tab's pages; two statuses, cancelled and completed, lead to
// the same page.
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
    // Reached only by a value outside the named statuses, which then opens the first page.
    return 0;
}

NotificationsScreen::NotificationsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotificationsScreen"));
    // With the role below, the screen paints the window colour over its whole area instead of
    // letting its parent show through.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    page_ = new tk::ScrollPage(AppStyles::titleBar(), QStringLiteral("الإشعارات"),
                               AppWidth::readable, this);
    page_->titleBar()->setBackVisible(true, QStringLiteral("رجوع"));
    connect(page_->titleBar(), &tk::TitleBar::backRequested, this, [this] { goBack(this); });
    markAll_ = new tk::Button(AppStyles::textButton(), QStringLiteral("تحديد الكل مقروء"));
    markAll_->setObjectName(QStringLiteral("markAllRead"));
    markAll_->setIconName(QStringLiteral("done_all"));
    markAll_->setAccessibleName(QStringLiteral("تحديد الكل مقروء"));
    // Nothing is known to be unread yet; _show decides from the entries.
    markAll_->hide();
    connect(markAll_, &QAbstractButton::clicked, this,
            [] { NotificationsNotifier::instance().markAllRead(); });
    page_->titleBar()->addTrailing(markAll_);
    layout->addWidget(page_);

    // The body: a ring, the empty notice or the rows, in the page's column.
    auto* body = new QWidget;
    stack_ = new QStackedLayout(body);
    loading_ = new QWidget;
    auto* ring = new QVBoxLayout(loading_);
    ring->addStretch(1);
    ring->addWidget(new tk::ProgressRing(AppStyles::progressRing()), 0, Qt::AlignHCenter);
    ring->addStretch(1);
    empty_ = new QWidget;
    empty_->setObjectName(QStringLiteral("empty"));
    auto* emptyCol = new QVBoxLayout(empty_);
    emptyCol->addStretch(1);
    emptyCol->addWidget(new tk::IconView(QStringLiteral("notifications_off"), kEmptyIcon,
                                         T::textMuted, tk::IconVariant::outlined),
                        0, Qt::AlignHCenter);
    emptyCol->addSpacing(AppSpacing::md);
    auto* emptyText = new CardText(QStringLiteral("لا توجد إشعارات"), T::font(TextStyle::bodyLarge),
                                   T::textMuted);
    emptyText->setHorizontalAlignment(Qt::AlignHCenter);
    emptyCol->addWidget(emptyText);
    emptyCol->addStretch(1);
    list_ = new QWidget;
    tk::keyboard::setArrowGroup(list_);
    rows_ = new QVBoxLayout(list_);
    rows_->setContentsMargins(AppSpacing::pageInset, AppSpacing::md, AppSpacing::pageInset,
                              AppSpacing::xxl);
    rows_->setSpacing(AppSpacing::sm);
    // A stacked layout makes the first widget added the current one, so loading_ has to lead for
    // the ring to show until data comes.
    for (QWidget* w : {loading_, empty_, list_}) stack_->addWidget(w);
    // The empty notice and the ring sit in the middle of the window's height.
    page_->contentLayout()->addWidget(body, 1);

    NotificationsNotifier::instance().start();
    // From here on _show may run, and it needs the stack, the rows and the button made above.
    entries_ = notificationsProvider().watch(this, [this](const auto& value) {
        if (value.value()) _show(*value.value());
    });
    // Covers data that the provider held before this screen subscribed.
    if (entries_.value().value()) _show(*entries_.value().value());
}

QString NotificationsScreen::bodyState() const {
    // The state is read from the page on top, so there is no separate flag to keep in step with
    // _show.
    if (stack_->currentWidget() == loading_) return QStringLiteral("loading");
    if (stack_->currentWidget() == empty_) return QStringLiteral("empty");
    return QStringLiteral("list");
}

void NotificationsScreen::_show(const QList<InboxEntry>& entries) {
    // The old rows may hold the tile whose tap led here: delete them later.
    for (NotificationTile* tile : tiles_) {
        // Hidden at once because removing a tile from the layout leaves it a child of list_, where
        // it would stay visible until its deletion.
        tile->hide();
        rows_->removeWidget(tile);
        tile->deleteLater();
    }
    tiles_.clear();
    // With the tiles gone, the stretch of the previous call is the one item left, at index 0. On
    // the first call the layout is empty and takeAt gives null. The taken item belongs to the
    // caller, and left in place it would push the new tiles down.
    if (QLayoutItem* stretch = rows_->takeAt(0)) delete stretch;
    bool unread = false;
    for (const InboxEntry& entry : entries) {
        unread = unread || !entry.notification.isRead;
        // Stays empty for an entry without a status, which keeps the colour of its kind.
        std::optional<QColor> accent;
        if (!entry.status.isEmpty()) {
            const nlohmann::json status = entry.status.toStdString();
            accent = BookingRow::statusColor(bookingStatusFromJson(&status));
        }
        auto* tile = new NotificationTile(entry.notification, accent, list_);
        // The entry is captured by value: `entries` belongs to the caller and may be gone by the
        // time of a tap.
        connect(tile, &tk::Card::clicked, this, [this, entry] { _open(entry); });
        rows_->addWidget(tile);
        // Remembered so that the next call can remove exactly these tiles.
        tiles_.append(tile);
    }
    // Takes up the spare height, so a few tiles stay at the top instead of spreading out.
    rows_->addStretch(1);
    markAll_->setVisible(unread);
    stack_->setCurrentWidget(entries.isEmpty() ? empty_ : list_);
}

void NotificationsScreen::_open(const InboxEntry& entry) {
    NotificationsNotifier::instance().markRead(entry.id);
    // Without a booking status there is no page to open: the tap has marked the entry read and the
    // screen stays.
    if (entry.status.isEmpty()) return;
    auto* router = tk::Router::of(this);
    if (!router) return;
    const nlohmann::json status = entry.status.toStdString();
    const int page = _bookingsPage(bookingStatusFromJson(&status));
    // Must precede the call below, which checks where the router is and otherwise waits for its
    // next change.
    router->go(kBookingsPath);
    showBookingsPage(router, page);
}

}  // namespace zarvel::app
