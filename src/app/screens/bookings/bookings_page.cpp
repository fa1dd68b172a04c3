#include "app/screens/bookings/bookings_page.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/providers/auth_provider.h"
#include "app/providers/bookings_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/login_prompt.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/paged_view.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/layout/virtual_list.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/text_cap.h"

namespace zarvel::app {
namespace {

// The bookings of one page as the list's records, one row each. A booking has
// no id of its own: the unit and the appointment name it.
class BookingRows final : public tk::ListRows {
public:
    QList<Booking> bookings;

    int count() const override { return int(bookings.size()); }
    QString key(int index) const override {
        const Booking& b = bookings[index];
        return b.propertyId + QLatin1Char('|') + b.date + QLatin1Char('|') + b.time;
    }
    int rowHeight(int, int) const override { return BookingRow::rowHeight(); }
    QWidget* createRow() override { return new BookingRow(Booking{}); }
    bool bindRow(QWidget* row, int index) override {
        return static_cast<BookingRow*>(row)->setBooking(bookings.at(index));
    }
    QString accessibleName(int index) const override {
        return BookingRow::titleOf(bookings[index]);
    }
    QString accessibleDescription(int index) const override {
        return BookingRow::appointmentOf(bookings[index]) +
               QCoreApplication::translate("BookingRow", "، ") +
               BookingRow::statusLabel(bookings[index].status);
    }
};

}  // namespace

BookingsPage::BookingsPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    states_ = makeStateStack(this);
    states_->setBottomClearance(AppSpacing::tabBarRoom);
    layout->addWidget(states_);

    // Only the rows in view are built: a long history of bookings costs what shows.
    list_ = new tk::VirtualList;
    list_->viewport()->setAutoFillBackground(false);
    // Its rows take no focus: the list is the stop that scrolls them, and says what it lists.
    tk::accessible::setName(list_, QCoreApplication::translate("BookingsPage", "قائمة الحجوزات"));
    // The floating tab bar covers the bottom: room under the last row.
    list_->setContentsMargins({AppSpacing::pageInset, AppSpacing::md, AppSpacing::pageInset,
                               AppSpacing::tabBarClearance});
    list_->setSpacing(AppSpacing::listGap);
    auto rows = std::make_unique<BookingRows>();
    rows_ = rows.get();
    list_->setRows(std::move(rows));
    tk::PullToRefreshStyle style;
    style.ring = AppStyles::pullToRefresh().ring;
    style.plate = AppTheme::surfaceRaised;
    pull_ = new tk::PullToRefresh(list_, style);
    connect(pull_, &tk::PullToRefresh::refreshRequested, this, &BookingsPage::refreshRequested);
    states_->setContent(pull_);
}

void BookingsPage::setBookings(const QList<Booking>& bookings) {
    static_cast<BookingRows*>(rows_)->bookings = bookings;
    list_->recordsChanged();
    if (bookings.isEmpty()) {
        states_->showEmpty(QStringLiteral("event"),
                           QCoreApplication::translate("BookingsPage", "لا توجد حجوزات هنا"));
    } else {
        states_->showContent();
    }
}

QList<BookingRow*> BookingsPage::rows() const {
    QList<BookingRow*> rows;
    for (QWidget* row : list_->builtRows()) rows.append(static_cast<BookingRow*>(row));
    return rows;
}

tk::VirtualList* BookingsPage::list() const {
    return list_;
}

bool BookingsPage::isEmptyShown() const {
    return states_->state() == tk::StateStack::State::empty;
}

}  // namespace zarvel::app
