/*
 * Builds the bookings body and picks the state it shows from two sources, the bookings
 * subscription and the sign-in state. Both report changes to refreshBody(), which reads the
 * current values again instead of using the ones passed in, so it does not matter which of them
 * fires first. Pulls and retries ask the provider to refresh and get their answer through the same
 * subscription. refreshBody() needs the stack and the pages, so the constructor subscribes after
 * building them.
 */
#include "app/screens/bookings/bookings_tab.h"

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
namespace {

const QString kPrompt = QStringLiteral("prompt");

}  // namespace

// Keeps the input order and gives an empty list for a page outside 0 to 2. Completed and cancelled
// bookings share page 2: from pending, cancelled, confirmed, completed it takes the second and the
// fourth.
QList<Booking> BookingsTab::pageBookings(const QList<Booking>& all, int page) {
    QList<Booking> out;
    for (const auto& booking : all) {
        const auto status = booking.status;
        const bool fits = (page == 0 && status == BookingStatus::pending) ||
                          (page == 1 && status == BookingStatus::confirmed) ||
                          (page == 2 && (status == BookingStatus::completed ||
                                         status == BookingStatus::cancelled));
        if (fits) out.append(booking);
    }
    return out;
}

BookingsTab::BookingsTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BookingsTab"));
    tk::PageScaffold* page =
        addScreenPage(this, QCoreApplication::translate("BookingsTab", "حجوزاتي"), Back::hidden);
    tabs_ = new tk::TabStrip(AppStyles::tabStrip(),
                             {QCoreApplication::translate("BookingsTab", "قيد الانتظار"),
                              QCoreApplication::translate("BookingsTab", "المؤكدة"),
                              QCoreApplication::translate("BookingsTab", "المنتهية")});
    page->titleBar()->setBottomWidget(tabs_);

    states_ = makeStateStack();
    states_->setBottomClearance(AppSpacing::tabBarRoom);
    connect(states_, &tk::StateStack::retryRequested, this, [] { bookingsProvider().refresh(); });
    pager_ = new tk::PagedView;
    // The tab strip above turns it; it is no stop of its own.
    pager_->setFocusPolicy(Qt::NoFocus);
    // The index ties three orders together: the tab labels above, the pages here and the page
    // numbers in pageBookings(). Moving one means moving the others.
    for (int i = 0; i < kPageCount; ++i) {
        auto* page = new BookingsPage;
        pages_.append(page);
        pager_->addPage(page);
        // A pull reloads the bookings; the ring stays until the new list arrives.
        connect(page, &BookingsPage::refreshRequested, this, [this](tk::RefreshDone done) {
            // Stored before refresh() is called, so a result reported during that call would
            // already find it.
            pendingRefreshes_.append(done);
            bookingsProvider().refresh();
        });
    }
    states_->setContent(pager_);
    states_->addView(kPrompt, new LoginPrompt([this] { goToSignIn(this); }));
    page->setBody(states_);

    connect(tabs_, &tk::TabStrip::currentChanged, pager_, &tk::PagedView::animateToPage);
    connect(pager_, &tk::PagedView::pageChanged, tabs_, &tk::TabStrip::setCurrentIndex);

    // Watched whatever the sign-in state, so the list is ready once signed in.
    bookings_ = bookingsProvider().watch(this, [this](const auto&) { refreshBody(); });
    connect(&authProvider(), &AuthNotifier::changed, this,
            [this](const AuthState&) { refreshBody(); });
    refreshBody();
}

// Works back from the stack's state to the reason refreshBody() had for it: the empty look stands
// for a provider error, the error look for a load that came back marked failed, and the one added
// view is the sign-in prompt.
QString BookingsTab::bodyState() const {
    switch (states_->state()) {
        case tk::StateStack::State::loading:
            return QStringLiteral("loading");
        case tk::StateStack::State::empty:
            return QStringLiteral("error");
        case tk::StateStack::State::error:
            return QStringLiteral("failed");
        case tk::StateStack::State::content:
            return QStringLiteral("pages");
        case tk::StateStack::State::view:
            break;
    }
    return QStringLiteral("prompt");
}

void BookingsTab::refreshBody() {
    const auto& value = bookings_.value();
    if (!value.isLoading()) {
        // exchange() empties the member before the callbacks run, so a pull started by one of them
        // waits for the next result. This comes before the sign-in check so that the ring also
        // ends for a user who has signed out.
        for (const auto& done : std::exchange(pendingRefreshes_, {})) done();
    }
    if (!authProvider().state().isAuthenticated()) {
        states_->showView(kPrompt);
        return;
    }
    if (value.hasError()) {
        states_->showEmpty(QStringLiteral("error_outline"),
                           QCoreApplication::translate("BookingsTab", "خطأ في تحميل الحجوزات"));
        return;
    }
    // A retry after a failed load spins like a first load.
    const bool failed = value.value() && value.value()->failed;
    // A good list that is being reloaded does not match, so it stays on view; the ring takes over
    // when there is no value yet or a failed one is loading again.
    if (!value.value() || (failed && value.isLoading())) {
        states_->showLoading();
        return;
    }
    if (failed) {
        states_->showError(value.value()->failureMessage);
        return;
    }
    for (int i = 0; i < kPageCount; ++i)
        pages_[i]->setBookings(pageBookings(value.value()->value, i));
    states_->showContent();
}

}  // namespace zarvel::app
