#include "app/screens/bookings/bookings_page.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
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
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/text_cap.h"

namespace zarvel::app {

BookingsPage::BookingsPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    states_ = makeStateStack(this);
    states_->setBottomClearance(AppSpacing::tabBarRoom);
    layout->addWidget(states_);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_ = new QWidget;
    tk::keyboard::setArrowGroup(list_);
    rowsLayout_ = new QVBoxLayout(list_);
    // The floating tab bar covers the bottom: 120 under the last row.
    rowsLayout_->setContentsMargins(AppSpacing::pageInset, AppSpacing::md, AppSpacing::pageInset,
                                    AppSpacing::tabBarClearance);
    rowsLayout_->setSpacing(AppSpacing::listGap);
    rowsLayout_->addStretch(1);
    scroll->setWidget(list_);
    tk::PullToRefreshStyle style;
    style.ring = AppStyles::pullToRefresh().ring;
    style.plate = AppTheme::surfaceRaised;
    pull_ = new tk::PullToRefresh(scroll, style);
    connect(pull_, &tk::PullToRefresh::refreshRequested, this, &BookingsPage::refreshRequested);
    states_->setContent(pull_);
}

void BookingsPage::setBookings(const QList<Booking>& bookings) {
    for (auto* row : rows()) delete row;
    for (int i = 0; i < bookings.size(); ++i)
        rowsLayout_->insertWidget(i, new BookingRow(bookings[i]));
    if (bookings.isEmpty()) {
        states_->showEmpty(QStringLiteral("event"),
                           QCoreApplication::translate("BookingsPage", "لا توجد حجوزات هنا"));
    } else {
        states_->showContent();
    }
}

QList<BookingRow*> BookingsPage::rows() const {
    return list_->findChildren<BookingRow*>(QString(), Qt::FindDirectChildrenOnly);
}

bool BookingsPage::isEmptyShown() const {
    return states_->state() == tk::StateStack::State::empty;
}

}  // namespace zarvel::app
