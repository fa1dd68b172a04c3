#include "app/screens/admin/admin_bookings_tab.h"

#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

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
#include "toolkit/ui/layout/virtual_list.h"

namespace zarvel::app {
namespace {

const tk::TranslatedText kActionFailed{"AdminBookingsTab",
                                       QT_TRANSLATE_NOOP("AdminBookingsTab", "تعذر تنفيذ العملية")};
const tk::TranslatedText kNoBookings{"AdminBookingsTab",
                                     QT_TRANSLATE_NOOP("AdminBookingsTab", "لا توجد حجوزات")};
// The empty notice sits a quarter of the way down: three parts of the free space below it.
constexpr int kBelowEmpty = 3;

// The empty notice fills the view the list leaves between its margins.
class EmptyNotice final : public QWidget {
public:
    explicit EmptyNotice(int margins) : margins_(margins) {}
    QSize sizeHint() const override {
        const int view = parentWidget() ? parentWidget()->height() - margins_ : 0;
        return {QWidget::sizeHint().width(), std::max(view, QWidget::sizeHint().height())};
    }

private:
    int margins_;
};

}  // namespace

// The bookings as the list's records, one row each. A row's height follows its
// shape (a visitor line or not, action buttons, the ring while busy) and the
// width: each shape is measured once per width on one row kept for measuring.
// The records live here, with the list that reads them, and are replaced
// together with telling it.
class AdminBookingsTab::Rows final : public tk::ListRows {
public:
    explicit Rows(AdminBookingsTab* tab) : tab_(tab) {}

    QList<AdminBooking> items;
    // The booking whose action runs, empty when none.
    QString busyId;

    int count() const override { return int(items.size()); }
    QString key(int index) const override { return items[index].id; }
    int rowHeight(int index, int width) const override {
        const AdminBooking& booking = items[index];
        const bool busy = isBusy(booking);
        const int shape =
            (AdminBookingRow::visitorLineOf(booking).isEmpty() ? 0 : kWithVisitor) |
            (AdminBookingRow::actionsFor(booking.status).isEmpty() ? 0 : kWithActions) |
            (busy ? kWithRing : 0);
        const auto found = heights_.constFind({width, shape});
        if (found != heights_.constEnd()) return *found;
        if (!measurer_) measurer_ = std::make_unique<AdminBookingRow>(booking, [](auto&, auto&) {});
        measurer_->setBooking(booking);
        measurer_->setBusy(busy);
        measurer_->ensurePolished();
        const int height = measurer_->hasHeightForWidth() ? measurer_->heightForWidth(width)
                                                          : measurer_->sizeHint().height();
        heights_.insert({width, shape}, height);
        return height;
    }
    QWidget* createRow() override {
        return new AdminBookingRow(
            AdminBooking{},
            [tab = tab_](const AdminBooking& b, const QString& a) { tab->_action(b, a); });
    }
    bool bindRow(QWidget* widget, int index) override {
        auto* row = static_cast<AdminBookingRow*>(widget);
        const AdminBooking& booking = items.at(index);
        const bool busy = isBusy(booking);
        const bool changed = row->setBooking(booking) || row->isBusy() != busy;
        row->setBusy(busy);
        return changed;
    }
    QString accessibleName(int index) const override {
        const AdminBooking& booking = items[index];
        return AdminBookingRow::titleOf(booking) +
               QCoreApplication::translate("AdminBookingRow", "، ") +
               AdminBookingRow::_status(booking.status).label;
    }
    QString accessibleDescription(int index) const override {
        const AdminBooking& booking = items[index];
        const QString visitor = AdminBookingRow::visitorLineOf(booking);
        return visitor.isEmpty()
                   ? AdminBookingRow::detailLineOf(booking)
                   : AdminBookingRow::detailLineOf(booking) +
                         QCoreApplication::translate("AdminBookingRow", "، ") + visitor;
    }

private:
    // The parts of a row that change its height.
    static constexpr int kWithVisitor = 1;
    static constexpr int kWithActions = 2;
    static constexpr int kWithRing = 4;

    bool isBusy(const AdminBooking& booking) const {
        return !busyId.isEmpty() && booking.id == busyId;
    }

    AdminBookingsTab* tab_;
    mutable std::unique_ptr<AdminBookingRow> measurer_;
    mutable QHash<std::pair<int, int>, int> heights_;
};

AdminBookingsTab::AdminBookingsTab(QWidget* parent) : AdminTab(parent) {
    setObjectName(QStringLiteral("AdminBookingsTab"));

    const int above = AppSpacing::lg, below = AppSpacing::xxl;
    list_ = makeListView(above, below);
    list_->setAccessibleName(QCoreApplication::translate("AdminBookingsTab", "الحجوزات"));

    // About a quarter down the view, inside the list so that an empty list can
    // still be pulled.
    empty_ = new EmptyNotice(above + below);
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->addStretch(1);
    auto* emptyText =
        textLabel(kNoBookings, AppTheme::font(TextStyle::bodyLarge), AppTheme::textMuted);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch(kBelowEmpty);
    list_->setEmptyWidget(empty_);
    auto rows = std::make_unique<Rows>(this);
    rows_ = rows.get();
    list_->setRows(std::move(rows));

    pull_ = new tk::PullToRefresh(list_, AppStyles::pullToRefresh());
    connect(pull_, &tk::PullToRefresh::refreshRequested, this, [this](tk::RefreshDone done) {
        // The ring replaces the list while the load runs.
        done();
        _load();
    });
    states()->setContent(pull_);

    _load();
}

const QList<AdminBooking>& AdminBookingsTab::items() const {
    return rows_->items;
}

QString AdminBookingsTab::busyId() const {
    return rows_->busyId;
}

QList<AdminBookingRow*> AdminBookingsTab::rows() const {
    QList<AdminBookingRow*> rows;
    for (QWidget* row : list_->builtRows()) rows.append(static_cast<AdminBookingRow*>(row));
    return rows;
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
                                       rows_->items = AdminBooking::listFromReply(reply.get());
                                   } catch (...) {
                                       // Silent: the previous rows stay.
                                   }
                                   setLoading(false);
                                   render();
                               });
}

void AdminBookingsTab::_action(const AdminBooking& booking, const QString& action) {
    rows_->busyId = booking.id;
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
                                    rows_->busyId.clear();
                                    showBusy();
                                });
}

void AdminBookingsTab::render() {
    if (isLoading()) {
        states()->showLoading();
        return;
    }
    list_->recordsChanged();
    states()->showContent();
}

void AdminBookingsTab::showBusy() {
    // The busy row's ring takes the place of its buttons: rows are bound again
    // and measured in the shape they show now.
    list_->recordsChanged();
}

}  // namespace zarvel::app
