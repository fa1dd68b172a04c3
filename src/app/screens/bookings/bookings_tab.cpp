#include "app/screens/bookings/bookings_tab.h"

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
#include "toolkit/ui/interaction/accessible.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/mirror.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/paged_view.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/text/text_cap.h"

namespace zarvel::app {
namespace {

// Row geometry.
constexpr int kRowPadding = 14;
constexpr int kTile = 48;
constexpr int kTileRadius = 13;
constexpr int kGap = AppSpacing::md;
constexpr int kChipPadX = 8;
constexpr int kChipPadY = 4;

QFont titleFont() {
    return AppTheme::font(TextStyle::bodyMedium, QFont::DemiBold);
}
QFont lineFont() {
    return AppTheme::font(TextStyle::bodySmall);
}
QFont chipFont() {
    return AppTheme::font(TextStyle::labelSmall, QFont::DemiBold);
}

const QString kPrompt = QStringLiteral("prompt");

}  // namespace

// ---- row -------------------------------------------------------------------

BookingRow::BookingRow(const Booking& booking, QWidget* parent)
    : QWidget(parent),
      title_(tk::text::capLine(titleOf(booking))),
      appointment_(tk::text::capLine(appointmentOf(booking))),
      status_(booking.status) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tk::accessible::setName(this, title_ + QStringLiteral("، ") + appointment_ +
                                      QStringLiteral("، ") + statusLabel(status_));
}

QString BookingRow::titleOf(const Booking& booking) {
    return booking.propertyName ? *booking.propertyName
                                : QStringLiteral("عقار #") + booking.propertyId;
}

QString BookingRow::appointmentOf(const Booking& booking) {
    return booking.date + QStringLiteral(" • ") + booking.time;
}

QString BookingRow::statusLabel(BookingStatus status) {
    switch (status) {
        case BookingStatus::pending:
            return QStringLiteral("قيد الانتظار");
        case BookingStatus::confirmed:
            return QStringLiteral("مؤكد");
        case BookingStatus::cancelled:
            return QStringLiteral("ملغي");
        case BookingStatus::completed:
            return QStringLiteral("منتهي");
    }
    return {};
}

QColor BookingRow::statusColor(BookingStatus status) {
    switch (status) {
        case BookingStatus::pending:
            return AppTheme::warning;
        case BookingStatus::confirmed:
            return AppTheme::success;
        case BookingStatus::cancelled:
            return AppTheme::danger;
        case BookingStatus::completed:
            return AppTheme::textMuted;
    }
    return AppTheme::textMuted;
}

QSize BookingRow::sizeHint() const {
    return {320, kTile + 2 * kRowPadding};
}
QSize BookingRow::minimumSizeHint() const {
    return {200, kTile + 2 * kRowPadding};
}

void BookingRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::borderSubtle, 1));
    painter.setBrush(AppTheme::surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppRadius::rowCard,
                            AppRadius::rowCard);

    // Laid out from the start edge; mirrored for right to left.
    const tk::Mirror visual(this);
    const QRect inner = rect().adjusted(kRowPadding, kRowPadding, -kRowPadding, -kRowPadding);

    // Start side: the calendar tile.
    const QRect tile(inner.left(), inner.top() + (inner.height() - kTile) / 2, kTile, kTile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::withOpacity(AppTheme::gold, 0.1));
    painter.drawRoundedRect(visual(tile), kTileRadius, kTileRadius);
    tk::icon::paint(painter, QRectF(visual(tile)).adjusted(12, 12, -12, -12),
                    QStringLiteral("calendar_today"), AppTheme::gold);

    // End side: the status chip.
    const QString label = statusLabel(status_);
    const QColor color = statusColor(status_);
    const QFontMetrics chipMetrics(chipFont());
    const int chipWidth = chipMetrics.horizontalAdvance(label) + 2 * kChipPadX;
    const int chipHeight = chipMetrics.height() + 2 * kChipPadY;
    const QRect chip(inner.right() + 1 - chipWidth, inner.top() + (inner.height() - chipHeight) / 2,
                     chipWidth, chipHeight);
    painter.setPen(QPen(AppTheme::withOpacity(color, 0.3), 1));
    painter.setBrush(AppTheme::withOpacity(color, 0.1));
    painter.drawRoundedRect(QRectF(visual(chip)).adjusted(0.5, 0.5, -0.5, -0.5), AppRadius::badge,
                            AppRadius::badge);
    painter.setFont(chipFont());
    painter.setPen(color);
    painter.drawText(visual(chip), Qt::AlignCenter, label);

    // Between them: title and appointment.
    const int textLeft = tile.right() + 1 + kGap;
    const int textWidth = chip.left() - kGap - textLeft;
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics lineMetrics(lineFont());
    const int blockHeight = titleMetrics.height() + 2 + lineMetrics.height();
    const int top = inner.top() + (inner.height() - blockHeight) / 2;
    painter.setFont(titleFont());
    painter.setPen(AppTheme::textPrimary);
    painter.drawText(visual(QRect(textLeft, top, textWidth, titleMetrics.height())),
                     Qt::AlignVCenter | Qt::AlignLeading,
                     titleMetrics.elidedText(title_, Qt::ElideRight, textWidth));
    painter.setFont(lineFont());
    painter.setPen(AppTheme::textMuted);
    painter.drawText(
        visual(QRect(textLeft, top + titleMetrics.height() + 2, textWidth, lineMetrics.height())),
        Qt::AlignVCenter | Qt::AlignLeading,
        lineMetrics.elidedText(appointment_, Qt::ElideRight, textWidth));
}

// ---- page ------------------------------------------------------------------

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
    style.ring = {AppTheme::gold, Qt::transparent, 22, 2.5};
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
        states_->showEmpty(QStringLiteral("event"), QStringLiteral("لا توجد حجوزات هنا"));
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

// ---- tab -------------------------------------------------------------------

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
    tk::PageScaffold* page = addScreenPage(this, QStringLiteral("حجوزاتي"), Back::hidden);
    tabs_ = new tk::TabStrip(
        AppStyles::tabStrip(),
        {QStringLiteral("قيد الانتظار"), QStringLiteral("المؤكدة"), QStringLiteral("المنتهية")});
    page->titleBar()->setBottomWidget(tabs_);

    states_ = makeStateStack();
    states_->setBottomClearance(AppSpacing::tabBarRoom);
    connect(states_, &tk::StateStack::retryRequested, this, [] { bookingsProvider().refresh(); });
    pager_ = new tk::PagedView;
    // The tab strip above turns it; it is no stop of its own.
    pager_->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < kPageCount; ++i) {
        auto* page = new BookingsPage;
        pages_.append(page);
        pager_->addPage(page);
        // A pull reloads the bookings; the ring stays until the new list arrives.
        connect(page, &BookingsPage::refreshRequested, this, [this](tk::RefreshDone done) {
            pendingRefreshes_.append(done);
            bookingsProvider().refresh();
        });
    }
    states_->setContent(pager_);
    states_->addView(kPrompt, new LoginPrompt([this] { goTo(this, routes::login()); }));
    page->setBody(states_);

    connect(tabs_, &tk::TabStrip::currentChanged, pager_, &tk::PagedView::animateToPage);
    connect(pager_, &tk::PagedView::pageChanged, tabs_, &tk::TabStrip::setCurrentIndex);

    // Watched whatever the sign-in state, so the list is ready once signed in.
    bookings_ = bookingsProvider().watch(this, [this](const auto&) { refreshBody(); });
    connect(&authProvider(), &AuthNotifier::changed, this,
            [this](const AuthState&) { refreshBody(); });
    refreshBody();
}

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
        for (const auto& done : std::exchange(pendingRefreshes_, {})) done();
    }
    if (!authProvider().state().isAuthenticated()) {
        states_->showView(kPrompt);
        return;
    }
    if (value.hasError()) {
        states_->showEmpty(QStringLiteral("error_outline"),
                           QStringLiteral("خطأ في تحميل الحجوزات"));
        return;
    }
    // A retry after a failed load spins like a first load.
    const bool failed = value.value() && value.value()->failed;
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
