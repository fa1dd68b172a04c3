/*
 * Builds the storefront tab and keeps its unit grid in step with the listings source of the chosen
 * category. The constructor lays out a pinned title bar over a scrolling feed and then subscribes;
 * from there each value runs through showListings, which sets the count text, rebuilds the cards
 * and picks the state page to show. Choosing another category replaces the subscription, while a
 * pull or the retry button asks the provider to refresh the current one. A pull also stores a
 * completion callback, which endRefresh calls once, when a settled value comes in or when the
 * category changes.
 */
#include "app/screens/main_tab.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/providers/listings_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "app/widgets/dashboard_widgets.h"
#include "app/widgets/listing_card.h"
#include "app/widgets/load_error_view.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/feedback/progress_ring.h"
#include "toolkit/ui/layout/fixed_grid.h"
#include "toolkit/ui/layout/mirror.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {
namespace {

constexpr int kSidePadding = AppSpacing::pageInset;
constexpr qreal kCellRatio = 0.72;
// Least height of the pages built by centred(), so a short notice or the ring still holds open
// some room where the grid would be. The grid page doesn't use it.
constexpr int kStateHeight = 220;

// The brand at the start of the title bar: a gold tile with a fuel pump and the name.
class Brand : public QWidget {
public:
    explicit Brand(QWidget* parent = nullptr) : QWidget(parent) {
        setAccessibleName(QStringLiteral("زارفل"));
        // Mouse events pass through to the widget underneath, since the brand has no action of its
        // own.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QSize sizeHint() const override {
        // Must agree with paintEvent: tile, gap, then text, plus 8 spare pixels. A name 60 pixels
        // wide asks for 34 + 10 + 60 + 8 = 112.
        return {kTile + kGap + tk::text::width(font(), QStringLiteral("زارفل")) + 8, 40};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const tk::Mirror mirror(this);
        // The mirror places the tile at the reading start, so it moves to the right in a
        // right-to-left layout. At the hinted height of 40 the tile sits (40 - 34) / 2 = 3 pixels
        // from the top.
        const QRectF tile = mirror.atStart(0, (height() - kTile) / 2.0, {kTile, kTile});
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::goldGradient(tile));
        painter.drawRoundedRect(tile, kTileRadius, kTileRadius);
        // The inset of 7 on each side leaves a 20 pixel symbol inside the 34 pixel tile.
        tk::icon::paint(painter, tile.marginsRemoved(QMarginsF(7, 7, 7, 7)),
                        QStringLiteral("local_gas_station"), AppTheme::onGold);
        const QRectF text = mirror(QRectF(kTile + kGap, 0, width() - kTile - kGap, height()));
        painter.setFont(font());
        painter.setPen(AppTheme::textColor(TextStyle::brandSmall));
        painter.drawText(text, int(mirror.start() | Qt::AlignVCenter), QStringLiteral("زارفل"));
    }

private:
    // Hides QWidget::font(), so that sizeHint measures with the same theme font that paintEvent
    // draws with.
    static QFont font() { return AppTheme::font(TextStyle::brandSmall); }
    static constexpr int kTile = 34;
    static constexpr qreal kTileRadius = 10;
    static constexpr int kGap = 10;
};

// Stacks the widgets in the middle of a new page, between two equal stretches. Adding them to the
// layout makes the page their parent, so callers can pass widgets created without one.
QWidget* centred(QWidget* parent, const QList<QWidget*>& widgets, int spacing = AppSpacing::md) {
    auto* page = new QWidget(parent);
    page->setMinimumHeight(kStateHeight);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    layout->setSpacing(spacing);
    layout->addStretch(1);
    for (QWidget* widget : widgets) layout->addWidget(widget, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return page;
}

}  // namespace

MainTab::MainTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainTab"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppTheme::background);
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Title bar, pinned above the scrolling feed.
    titleBar_ = new tk::TitleBar(AppStyles::titleBar(), QString(), this);
    titleBar_->setTitleCentered(false);
    auto* brand = new Brand;
    titleBar_->addLeading(brand);
    bell_ = new tk::IconButton(AppStyles::iconButton(), QStringLiteral("notifications_none"),
                               QStringLiteral("الإشعارات"));
    bell_->setObjectName(QStringLiteral("bell"));
    connect(bell_, &QAbstractButton::clicked, this,
            [this] { open(this, routes::notifications()); });
    titleBar_->addTrailing(bell_);
    layout->addWidget(titleBar_);

    // The feed.
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has no parent yet; it becomes a child of the centring page near the end of the constructor.
    // The sections below can already name it as their parent.
    auto* feed = new QWidget;
    feed->setObjectName(QStringLiteral("feed"));
    auto* column = new QVBoxLayout(feed);
    column->setContentsMargins(0, AppSpacing::sm, 0, 0);
    column->setSpacing(AppSpacing::lg);

    carousel_ = new AdsCarousel(feed);
    column->addWidget(carousel_);

    // The chips start on the member's initial key, the same one watchCategory subscribes to at the
    // end, so the highlighted chip and the first listings agree.
    chips_ = new CategoryChips(
        feedCategories(), selectedCategory_, [this](const QString& key) { selectCategory(key); },
        feed);
    column->addWidget(chips_);

    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    auto* title =
        new CardText(QStringLiteral("وحدات معروضة"), AppTheme::font(TextStyle::sectionTitle),
                     AppTheme::textColor(TextStyle::sectionTitle), feed);
    count_ =
        new CardText(QString(), AppTheme::font(TextStyle::cardText), AppTheme::textMuted, feed);
    count_->setObjectName(QStringLiteral("unitCount"));
    count_->setHorizontalAlignment(Qt::AlignTrailing);
    // The title takes all the spare width, which pushes the count to the end edge at its natural
    // size.
    heading->addWidget(title, 1);
    heading->addWidget(count_, 0);
    column->addLayout(heading);

    // One page per grid state; only the current one is shown, so the column
    // takes its height (the grid's follows its width).
    states_ = new QWidget(feed);
    auto* statesLayout = new QVBoxLayout(states_);
    statesLayout->setContentsMargins(0, 0, 0, 0);
    statesLayout->setSpacing(0);
    auto* ring = new tk::ProgressRing({AppTheme::gold, Qt::transparent, 28, 2.5});
    ring->setObjectName(QStringLiteral("gridLoading"));
    // Pages must be appended in the order of the GridState values, because setGridState uses the
    // enum value as an index: loading 0, error 1, empty 2, units 3, failed 4. A new state needs
    // its page at the matching position.
    statePages_ << centred(states_, {ring});
    auto* errorText = new CardText(QStringLiteral("تعذر تحميل الوحدات"),
                                   AppTheme::font(TextStyle::bodyMedium), AppTheme::textMuted);
    errorText->setObjectName(QStringLiteral("gridError"));
    errorText->setHorizontalAlignment(Qt::AlignHCenter);
    statePages_ << centred(states_, {errorText});
    auto* emptyIcon = new tk::IconView(QStringLiteral("storefront"), 56, AppTheme::textMuted);
    emptyIcon->setOpacity(0.5);
    auto* emptyText = new CardText(QStringLiteral("لا توجد وحدات في هذا القسم حالياً"),
                                   AppTheme::font(TextStyle::bodyMedium), AppTheme::textMuted);
    emptyText->setObjectName(QStringLiteral("gridEmpty"));
    emptyText->setHorizontalAlignment(Qt::AlignHCenter);
    statePages_ << centred(states_, {emptyIcon, emptyText});
    gridPage_ = new QWidget(states_);
    gridPage_->setObjectName(QStringLiteral("unitGrid"));
    grid_ = new tk::FixedGrid(2, kCellRatio, AppSpacing::listGap, gridPage_);
    grid_->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    grid_->setDesignWidth(AppWidth::drawnGrid(kSidePadding));
    statePages_ << gridPage_;
    // Starts without a message; showListings fills it in before the failed page is shown. The
    // retry reads selectedCategory_ at the moment of the click, and it leaves refreshing_ alone
    // because there is no pull to complete.
    loadError_ = new LoadErrorView(QString());
    connect(loadError_, &LoadErrorView::retryRequested, this,
            [this] { listingsProvider().refresh(selectedCategory_); });
    statePages_ << centred(states_, {loadError_});
    for (QWidget* page : statePages_) statesLayout->addWidget(page);
    column->addWidget(states_);

    auto* servicesRow = new QHBoxLayout;
    servicesRow->setContentsMargins(kSidePadding, AppSpacing::sm, kSidePadding, 0);
    services_ = new ServicesBanner(feed);
    servicesRow->addWidget(services_);
    column->addLayout(servicesRow);
    column->addSpacing(kBottomSpace);
    column->addStretch(1);

    // On a wide window the column stays readable: centred, at most the feed's width.
    auto* page = new QWidget;
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->setSpacing(0);
    feed->setMaximumWidth(AppWidth::feed);
    // The feed's stretch of 1000 against 1 on each side gives it nearly all of a narrow window: at
    // 400 pixels the sides get about 0.4 each. Once the feed reaches its maximum width, the two
    // stretches share the rest equally and centre it.
    centring->addStretch(1);
    centring->addWidget(feed, 1000);
    centring->addStretch(1);
    scroll_->setWidget(page);
    // The scroll area isn't added to the tab's layout itself; it is handed to the pull wrapper,
    // which is added in its place.
    pull_ = new tk::PullToRefresh(scroll_, AppStyles::pullToRefresh(), this);
    connect(pull_, &tk::PullToRefresh::refreshRequested, this, &MainTab::onRefresh);
    layout->addWidget(pull_, 1);

    // Has to come last: it runs showListings straight away, which uses the count label, the error
    // view, the grid and all the state pages.
    watchCategory();
}

MainTab::~MainTab() = default;

// The chips are updated before the early return, so a call from outside the chips also moves the
// highlight. Choosing the current key again neither resubscribes nor ends a running pull.
void MainTab::selectCategory(const QString& key) {
    chips_->setSelectedKey(key);
    if (key == selectedCategory_) return;
    selectedCategory_ = key;
    // Completes a pull that was meant for the old category. Its result would no longer arrive here
    // once the subscription is replaced, and the pull would otherwise wait on the new category.
    endRefresh();
    watchCategory();
}

void MainTab::watchCategory() {
    // Watching the new key first would keep nothing alive longer than needed:
    // the old source goes as soon as its subscription is replaced.
    listings_ = listingsProvider().watch(
        selectedCategory_, this,
        [this](const tk::AsyncValue<Loaded<QList<Listing>>>& value) { showListings(value); });
    // Shows the value held right now instead of waiting for the next change, so the cards of the
    // previous category don't linger under the new chip.
    showListings(listings_.value());
}

QString MainTab::countText() const {
    return count_->text();
}

void MainTab::showListings(const tk::AsyncValue<Loaded<QList<Listing>>>& value) {
    // A loading value is only the start of the refresh, so the pull stays open until data or an
    // error comes in.
    if (refreshing_ && !value.isLoading()) endRefresh();
    // A retry after a failed load spins like a first load; a reload of units keeps them.
    const bool failed = value.value() && value.value()->failed;
    // A value marked as failed takes this branch only once it counts as data. While a retry is
    // under way it falls through both tests to the last lines, which show the ring.
    if (failed && value.hasData()) {
        count_->setText(QString());
        showUnits({});
        loadError_->setMessage(value.value()->failureMessage);
        setGridState(GridState::failed);
        return;
    }
    if (value.value() && !value.hasError() && !failed) {
        // Data, or a refresh under way that keeps the previous units.
        const QList<Listing>& listings = value.value()->value;
        // An empty list still gets a count, \"0 وحدة\", together with the empty page; the other
        // states clear the text.
        count_->setText(QString::number(listings.size()) + QStringLiteral(" وحدة"));
        if (listings.isEmpty()) {
            showUnits({});
            setGridState(GridState::empty);
        } else {
            showUnits(listings);
            setGridState(GridState::units);
        }
        return;
    }
    // Reached with no usable list: a first load, a retry after a failure, or an error. An error
    // clears the cards even if the value still carries earlier units.
    count_->setText(QString());
    showUnits({});
    setGridState(value.hasError() ? GridState::error : GridState::loading);
}

// Replaces all cards rather than comparing old with new; an empty list just clears the grid.
void MainTab::showUnits(const QList<Listing>& listings) {
    for (ListingCard* card : cards_) {
        grid_->removeWidget(card);
        // Deletion waits for the event loop, so a card whose own handler led here isn't destroyed
        // while it is still running. Hiding it keeps it from showing until then.
        card->deleteLater();
        card->hide();
    }
    cards_.clear();
    for (const Listing& listing : listings) {
        auto* card = new ListingCard(listing, gridPage_);
        grid_->addWidget(card);
        cards_.append(card);
    }
}

void MainTab::setGridState(GridState state) {
    gridState_ = state;
    // Exactly one page stays visible: for units, index 3 shows gridPage_ and hides the other four.
    for (int i = 0; i < statePages_.size(); ++i)
        statePages_[i]->setVisible(i == static_cast<int>(state));
}

void MainTab::onRefresh(tk::RefreshDone done) {
    // The callback and the flag are stored before the refresh is requested, so that a value
    // delivered during that call can already complete the pull.
    refreshDone_ = done;
    refreshing_ = true;
    listingsProvider().refresh(selectedCategory_);
}

void MainTab::endRefresh() {
    if (!refreshing_) return;
    refreshing_ = false;
    // The flag and the stored callback are cleared before the call, so if done() leads back here
    // the second call returns at once and the callback runs only once per pull.
    auto done = refreshDone_;
    refreshDone_ = {};
    done();
}

}  // namespace zarvel::app
