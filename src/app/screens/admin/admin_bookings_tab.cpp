#include "app/screens/admin/admin_bookings_tab.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "app/screens/admin/admin_booking_row.h"
#include "app/services/api_service.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/ui/feedback/message_bar.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/centred_column.h"

namespace zarvel::app {
namespace {

const tk::TranslatedText kActionFailed{"AdminBookingsTab",
                                       QT_TRANSLATE_NOOP("AdminBookingsTab", "تعذر تنفيذ العملية")};
const tk::TranslatedText kNoBookings{"AdminBookingsTab",
                                     QT_TRANSLATE_NOOP("AdminBookingsTab", "لا توجد حجوزات")};
// The empty notice sits a quarter of the way down: three parts of the free space below it.
constexpr int kBelowEmpty = 3;

}  // namespace

AdminBookingsTab::AdminBookingsTab(QWidget* parent) : AdminTab(parent) {
    setObjectName(QStringLiteral("AdminBookingsTab"));

    auto* scroll = new QScrollArea;
    scroll->setAccessibleName(QCoreApplication::translate("AdminBookingsTab", "الحجوزات"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    list_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(list_);
    rowsLayout_->setContentsMargins(AppSpacing::pageInset, AppSpacing::lg, AppSpacing::pageInset,
                                    AppSpacing::xxl);
    rowsLayout_->setSpacing(AppSpacing::listGap);
    column->addWidget(tk::centredColumn(list_, AppWidth::column));

    // About a quarter down the view, inside the list's scroll area so that an
    // empty list can still be pulled.
    empty_ = new QWidget;
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(AppSpacing::pageInset, 0, AppSpacing::pageInset, 0);
    emptyColumn->addStretch(1);
    auto* emptyText =
        textLabel(kNoBookings, AppTheme::font(TextStyle::bodyLarge), AppTheme::textMuted);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch(kBelowEmpty);
    column->addWidget(empty_, 1);
    scroll->setWidget(content);

    pull_ = new tk::PullToRefresh(scroll, AppStyles::pullToRefresh());
    connect(pull_, &tk::PullToRefresh::refreshRequested, this, [this](tk::RefreshDone done) {
        // The ring replaces the list while the load runs.
        done();
        _load();
    });
    states()->setContent(pull_);

    _load();
}

QList<AdminBookingRow*> AdminBookingsTab::rows() const {
    return list_->findChildren<AdminBookingRow*>(QString(), Qt::FindDirectChildrenOnly);
}

bool AdminBookingsTab::isEmptyShown() const {
    return states()->state() == tk::StateStack::State::content && empty_->isVisibleTo(pull_);
}

void AdminBookingsTab::_load() {
    setLoading(true);
    render();
    ApiService::instance().get(QStringLiteral("admin/app-bookings"), this,
                               [this](tk::Result<nlohmann::json> reply) {
                                   if (!isStillShown()) return;
                                   try {
                                       items_ = AdminBooking::listFromReply(reply.get());
                                   } catch (...) {
                                       // Silent: the previous rows stay.
                                   }
                                   setLoading(false);
                                   render();
                               });
}

void AdminBookingsTab::_action(const AdminBooking& booking, const QString& action) {
    busyId_ = booking.id;
    showBusy();
    const QString path = QStringLiteral("bookings/") +
                         QString::fromLatin1(QUrl::toPercentEncoding(booking.id)) +
                         QLatin1Char('/') + action;
    ApiService::instance().post(path, ApiService::Body::object(), this,
                                [this](tk::Result<nlohmann::json> reply) {
                                    if (!isStillShown()) return;
                                    if (reply.ok()) {
                                        _load();
                                    } else {
                                        tk::MessageBar::show(this, kActionFailed);
                                    }
                                    busyId_.clear();
                                    showBusy();
                                });
}

void AdminBookingsTab::render() {
    if (isLoading()) {
        states()->showLoading();
        return;
    }
    for (AdminBookingRow* row : rows()) delete row;
    for (const AdminBooking& booking : items_) {
        auto* row = new AdminBookingRow(
            booking, [this](const AdminBooking& b, const QString& a) { _action(b, a); });
        rowsLayout_->addWidget(row);
    }
    list_->setVisible(!items_.isEmpty());
    empty_->setVisible(items_.isEmpty());
    showBusy();
    states()->showContent();
}

void AdminBookingsTab::showBusy() {
    for (AdminBookingRow* row : rows())
        row->setBusy(!busyId_.isEmpty() && row->booking().id == busyId_);
}

}  // namespace zarvel::app
