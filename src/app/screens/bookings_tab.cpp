/*
 * Paints booking rows, fills scrolling pages with them, and switches the tab's body between
 * loading, two kinds of failure, the pages and the sign-in prompt. Provider and sign-in changes
 * both lead to BookingsTab::refreshBody(), which sorts the bookings by status and hands each page
 * its share through setBookings(). A pull travels the other way: the page forwards the signal, the
 * tab stores the callback and refreshes the provider, and the callback runs once the value is no
 * longer loading.
 */
#include "app/screens/bookings_tab.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/providers/auth_provider.h"
#include "app/providers/bookings_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/load_error_view.h"
#include "app/widgets/login_prompt.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/feedback/progress_ring.h"
#include "toolkit/ui/interaction/accessible.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/mirror.h"
#include "toolkit/ui/layout/paged_view.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/text/text_cap.h"

namespace zarvel::app {
namespace {

// Row geometry.
constexpr int kRowPadding = 14;
// Sets the row height together with the padding: 48 + 2 * 14 = 76.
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

// A centred icon over a message, both in textMuted.
QWidget* emptyPanel(const QString& icon, const QString& message) {
    // Made without a parent: the caller has to add it to a layout or stack, which then owns it.
    auto* panel = new QWidget;
    auto* col = new QVBoxLayout(panel);
    // This stretch and the one below share the free height; the fixed 96 after them lifts the
    // group about 48 above the middle.
    col->addStretch(1);
    col->addWidget(new tk::IconView(icon, 64, AppTheme::textMuted, tk::IconVariant::outlined), 0,
                   Qt::AlignHCenter);
    col->addSpacing(AppSpacing::md);
    auto* label = makeText(message, AppTheme::font(TextStyle::bodyLarge), AppTheme::textMuted);
    label->setObjectName(QStringLiteral("emptyMessage"));
    col->addWidget(label);
    col->addStretch(1);
    // Above the floating tab bar.
    col->addSpacing(96);
    return panel;
}

}  // namespace

// ---- row -------------------------------------------------------------------

BookingRow::BookingRow(const Booking& booking, QWidget* parent)
    : QWidget(parent),
      title_(tk::text::capLine(titleOf(booking))),
      appointment_(tk::text::capLine(appointmentOf(booking))),
      status_(booking.status) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The texts are painted, not held in child labels, so this name is what a screen reader gets.
    // A row is not changed after it is built, so setting it once is enough.
    tk::accessible::setName(this, title_ + QStringLiteral("، ") + appointment_ +
                                      QStringLiteral("، ") + statusLabel(status_));
}

// Falls back to the property id when the booking carries no name: id 17 gives "عقار #17".
QString BookingRow::titleOf(const Booking& booking) {
    return booking.propertyName ? *booking.propertyName
                                : QStringLiteral("عقار #") + booking.propertyId;
}

QString BookingRow::appointmentOf(const Booking& booking) {
    return booking.date + QStringLiteral(" • ") + booking.time;
}

// No default case, so the compiler can warn when a status is added without a label. The return
// after the switch serves values outside the enumeration.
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

// Colours the chip's text and, thinned to 0.3 and 0.1 opacity, its border and fill. Completed and
// cancelled share a page, so the colour helps to tell them apart.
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

// Works out the tile, chip and text rectangles as if the row ran left to right, then passes them
// through visual() at the moment of drawing. New positions must be derived from the unmirrored
// rectangles; mixing in a mirrored one would misplace things in a right-to-left layout.
void BookingRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::borderSubtle, 1));
    painter.setBrush(AppTheme::surface);
    // A 1 px pen is centred on the path, so the half-pixel inset keeps the border inside the
    // widget.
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
    // 12 off each side of the 48 tile leaves a 24 by 24 icon.
    tk::icon::paint(painter, QRectF(visual(tile)).adjusted(12, 12, -12, -12),
                    QStringLiteral("calendar_today"), AppTheme::gold);

    // End side: the status chip.
    const QString label = statusLabel(status_);
    const QColor color = statusColor(status_);
    const QFontMetrics chipMetrics(chipFont());
    const int chipWidth = chipMetrics.horizontalAdvance(label) + 2 * kChipPadX;
    const int chipHeight = chipMetrics.height() + 2 * kChipPadY;
    // QRect::right() is the last pixel inside, hence the + 1. In a 320 wide row the inner area
    // spans 14 to 305, so a 60 wide chip starts at 306 - 60 = 246 and ends at 305.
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
    // The chip takes the width its label needs and the text gets the rest, less a gap on both
    // sides; longer text is elided to this width below.
    const int textWidth = chip.left() - kGap - textLeft;
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics lineMetrics(lineFont());
    const int blockHeight = titleMetrics.height() + 2 + lineMetrics.height();
    const int top = inner.top() + (inner.height() - blockHeight) / 2;
    painter.setFont(titleFont());
    painter.setPen(AppTheme::textPrimary);
    // AlignLeading follows the painter's direction, so in a mirrored row the text still starts
    // beside the tile.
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
    // Holds two layers, the empty panel and the pull-to-refresh list; setBookings() picks one.
    stack_ = new QStackedLayout(this);
    empty_ = emptyPanel(QStringLiteral("event"), QStringLiteral("لا توجد حجوزات هنا"));
    stack_->addWidget(empty_);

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
    // Stays last: rows are inserted in front of it and so keep to the top when they do not fill
    // the page.
    rowsLayout_->addStretch(1);
    scroll->setWidget(list_);
    tk::PullToRefreshStyle style;
    style.ring = {AppTheme::gold, Qt::transparent, 22, 2.5};
    style.plate = AppTheme::surfaceRaised;
    pull_ = new tk::PullToRefresh(scroll, style);
    // Signal to signal, so the RefreshDone callback passes on to the tab, which ends the pull.
    connect(pull_, &tk::PullToRefresh::refreshRequested, this, &BookingsPage::refreshRequested);
    stack_->addWidget(pull_);
}

void BookingsPage::setBookings(const QList<Booking>& bookings) {
    // Deleting a widget also takes it out of its layout, so just the stretch is left and the
    // indices below start from 0 again. The loop runs over the list rows() returned, not over the
    // live children, which change as it goes.
    for (auto* row : rows()) delete row;
    for (int i = 0; i < bookings.size(); ++i)
        rowsLayout_->insertWidget(i, new BookingRow(bookings[i]));
    stack_->setCurrentWidget(bookings.isEmpty() ? empty_ : static_cast<QWidget*>(pull_));
}

QList<BookingRow*> BookingsPage::rows() const {
    // The layout makes the rows direct children of list_, in the order setBookings() inserted
    // them.
    return list_->findChildren<BookingRow*>(QString(), Qt::FindDirectChildrenOnly);
}

bool BookingsPage::isEmptyShown() const {
    return stack_->currentWidget() == empty_;
}

// ---- tab -------------------------------------------------------------------

QList<Booking> BookingsTab::pageBookings(const QList<Booking>& all, int page) {
    QList<Booking> out;
    for (const auto& booking : all) {
        const auto status = booking.status;
        // A page number outside 0 to 2 matches nothing and gives an empty list.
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
    // A plain child widget does not paint its palette's window colour unless this is on.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppTheme::background);
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new tk::TitleBar(AppStyles::titleBar(), QStringLiteral("حجوزاتي"));
    tabs_ = new tk::TabStrip(
        AppStyles::tabStrip(),
        {QStringLiteral("قيد الانتظار"), QStringLiteral("المؤكدة"), QStringLiteral("المنتهية")});
    bar->setBottomWidget(tabs_);
    layout->addWidget(bar);

    body_ = new QStackedWidget;
    loading_ = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading_);
    loadingLayout->addWidget(new tk::ProgressRing(AppStyles::progressRing()), 0, Qt::AlignCenter);
    // Shown when the provider itself reports an error, and has no retry. A load that came back
    // marked failed uses failed_ below, with its own message and a retry.
    error_ = emptyPanel(QStringLiteral("error_outline"), QStringLiteral("خطأ في تحميل الحجوزات"));
    failed_ = new QWidget;
    auto* failedLayout = new QVBoxLayout(failed_);
    failedLayout->addStretch(1);
    loadError_ = new LoadErrorView(QString(), failed_);
    connect(loadError_, &LoadErrorView::retryRequested, this, [] { bookingsProvider().refresh(); });
    failedLayout->addWidget(loadError_);
    failedLayout->addStretch(1);
    failedLayout->addSpacing(96);  // above the floating tab bar
    pager_ = new tk::PagedView;
    // The tab strip above turns it; it is no stop of its own.
    pager_->setFocusPolicy(Qt::NoFocus);
    // Page i shows what pageBookings() returns for i, under tab label i, so the three orders must
    // agree.
    for (int i = 0; i < kPageCount; ++i) {
        auto* page = new BookingsPage;
        pages_.append(page);
        pager_->addPage(page);
        // A pull reloads the bookings; the ring stays until the new list arrives.
        connect(page, &BookingsPage::refreshRequested, this, [this](tk::RefreshDone done) {
            // Kept until refreshBody() sees a value that is not loading; several pulls may wait
            // here and end together.
            pendingRefreshes_.append(done);
            bookingsProvider().refresh();
        });
    }
    prompt_ = new LoginPrompt([this] { goTo(this, routes::login()); });
    // The braces need one common type, hence the cast on the pager. refreshBody() and bodyState()
    // go by pointer, so the order here decides just the first widget shown, loading_.
    for (auto* w : {loading_, error_, failed_, static_cast<QWidget*>(pager_), prompt_})
        body_->addWidget(w);
    layout->addWidget(body_, 1);

    connect(tabs_, &tk::TabStrip::currentChanged, pager_, &tk::PagedView::animateToPage);
    connect(pager_, &tk::PagedView::pageChanged, tabs_, &tk::TabStrip::setCurrentIndex);

    // Watched whatever the sign-in state, so the list is ready once signed in.
    bookings_ = bookingsProvider().watch(this, [this](const auto&) { refreshBody(); });
    connect(&authProvider(), &AuthNotifier::changed, this,
            [this](const AuthState&) { refreshBody(); });
    // Sets the first state at once instead of waiting for a change; it needs the pages and views
    // built above.
    refreshBody();
}

QString BookingsTab::bodyState() const {
    auto* current = body_->currentWidget();
    if (current == loading_) return QStringLiteral("loading");
    if (current == error_) return QStringLiteral("error");
    if (current == failed_) return QStringLiteral("failed");
    if (current == pager_) return QStringLiteral("pages");
    return QStringLiteral("prompt");
}

void BookingsTab::refreshBody() {
    const auto& value = bookings_.value();
    if (!value.isLoading()) {
        // Runs ahead of the early returns so that a waiting ring ends whatever the body shows
        // next. Taking the list out first lets a callback queue a new pull without disturbing the
        // loop.
        for (const auto& done : std::exchange(pendingRefreshes_, {})) done();
    }
    // Comes before the booking checks: a visitor sees the prompt even if the bookings failed or
    // are still loading.
    if (!authProvider().state().isAuthenticated()) {
        body_->setCurrentWidget(prompt_);
        return;
    }
    if (value.hasError()) {
        body_->setCurrentWidget(error_);
        return;
    }
    // A retry after a failed load spins like a first load.
    const bool failed = value.value() && value.value()->failed;
    // Past this point there is a value. A failed one that is not loading goes on to the failure
    // view; a good list that is being reloaded goes on to the pages, so the content stays during a
    // refresh.
    if (!value.value() || (failed && value.isLoading())) {
        body_->setCurrentWidget(loading_);
        return;
    }
    if (failed) {
        loadError_->setMessage(value.value()->failureMessage);
        body_->setCurrentWidget(failed_);
        return;
    }
    // The rows are rebuilt by each call that gets here, sign-in changes included, so a row pointer
    // must not be kept across calls.
    for (int i = 0; i < kPageCount; ++i)
        pages_[i]->setBookings(pageBookings(value.value()->value, i));
    body_->setCurrentWidget(pager_);
}

}  // namespace zarvel::app
