#include "app/screens/notifications/notifications_screen.h"

#include <QCoreApplication>
#include <QVBoxLayout>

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
    auto select = [router, page] {
        auto* tab = qobject_cast<BookingsTab*>(router->currentInnerPage());
        if (!tab) return false;
        tab->tabs()->setCurrentIndex(page);
        return true;
    };
    if (router->location() == kBookingsPath && select()) return;
    auto* once = new QObject(router);
    QObject::connect(router, &tk::Router::locationChanged, once,
                     [once, select](const QString& location) {
                         if (location == kBookingsPath) select();
                         once->deleteLater();
                     });
}

}  // namespace

QList<AppNotification> NotificationsScreen::_mockNotifications() {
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
    markAll_->hide();
    connect(markAll_, &QAbstractButton::clicked, this,
            [] { NotificationsNotifier::instance().markAllRead(); });
    page_->titleBar()->addTrailing(markAll_);

    // The body: a ring, the empty notice or the rows, in the page's column.
    states_ = makeStateStack();
    list_ = new QWidget;
    tk::keyboard::setArrowGroup(list_);
    rows_ = new QVBoxLayout(list_);
    rows_->setContentsMargins(AppSpacing::pageInset, AppSpacing::md, AppSpacing::pageInset,
                              AppSpacing::xxl);
    rows_->setSpacing(AppSpacing::sm);
    states_->setContent(list_);
    states_->showLoading();
    // The empty notice and the ring sit in the middle of the window's height.
    page_->contentLayout()->addWidget(states_, 1);

    NotificationsNotifier::instance().start();
    entries_ = notificationsProvider().watch(this, [this](const auto& value) {
        if (value.value()) _show(*value.value());
    });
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
    // The old rows may hold the tile whose tap led here: delete them later.
    for (NotificationTile* tile : tiles_) {
        tile->hide();
        rows_->removeWidget(tile);
        tile->deleteLater();
    }
    tiles_.clear();
    if (QLayoutItem* stretch = rows_->takeAt(0)) delete stretch;
    bool unread = false;
    for (const InboxEntry& entry : entries) {
        unread = unread || !entry.notification.isRead;
        std::optional<QColor> accent;
        if (!entry.status.isEmpty()) {
            const nlohmann::json status = entry.status.toStdString();
            accent = BookingRow::statusColor(bookingStatusFromJson(&status));
        }
        auto* tile = new NotificationTile(entry.notification, accent, list_);
        connect(tile, &tk::Card::clicked, this, [this, entry] { _open(entry); });
        rows_->addWidget(tile);
        tiles_.append(tile);
    }
    rows_->addStretch(1);
    markAll_->setVisible(unread);
    if (entries.isEmpty()) {
        states_->showEmpty(QStringLiteral("notifications_off"),
                           QCoreApplication::translate("NotificationsScreen", "لا توجد إشعارات"));
    } else {
        states_->showContent();
    }
}

void NotificationsScreen::_open(const InboxEntry& entry) {
    NotificationsNotifier::instance().markRead(entry.id);
    if (entry.status.isEmpty()) return;
    auto* router = tk::Router::of(this);
    if (!router) return;
    const nlohmann::json status = entry.status.toStdString();
    const int page = _bookingsPage(bookingStatusFromJson(&status));
    router->go(kBookingsPath);
    showBookingsPage(router, page);
}

}  // namespace zarvel::app
