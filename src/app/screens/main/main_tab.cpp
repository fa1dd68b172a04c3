/*
 * Builds the main feed page and keeps its grid in step with the listings of one category. A
 * subscription to the selected category delivers values to showListings(), which rebuilds the
 * cards, sets the count and picks one grid state: loading, units, empty, failed or error. Retry
 * and pull-to-refresh only ask the provider to reload; their results come back through that same
 * subscription. A pull also leaves a completion callback, held until a settled value arrives or
 * the category changes.
 */
#include "app/screens/main/main_tab.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/providers/listings_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/main/brand.h"
#include "app/screens/main/listing_card.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "app/widgets/dashboard_widgets/ads_carousel.h"
#include "app/widgets/dashboard_widgets/category_chips.h"
#include "app/widgets/dashboard_widgets/feed_categories.h"
#include "app/widgets/dashboard_widgets/services_banner.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/unread_count.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/layout/fixed_grid.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {
namespace {

constexpr int kSidePadding = AppSpacing::pageInset;
constexpr qreal kCellRatio = 0.72;
constexpr int kStateHeight = 220;

// QT_TRANSLATE_NOOP only marks the text for extraction and returns it unchanged. These objects are
// created at program start, before a translator can be installed, so the translation has to be
// looked up later.
const tk::TranslatedText kLoadFailed{"MainTab", QT_TRANSLATE_NOOP("MainTab", "تعذر تحميل الوحدات")};
const tk::TranslatedText kEmpty{"MainTab",
                                QT_TRANSLATE_NOOP("MainTab", "لا توجد وحدات في هذا القسم حالياً")};

}  // namespace

MainTab::MainTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainTab"));
    // Title bar, pinned above the scrolling feed.
    tk::PageScaffold* page = addScreenPage(this, QString(), Back::hidden);
    titleBar_ = page->titleBar();
    titleBar_->setTitleCentered(false);
    auto* brand = new Brand;
    // The feed's title for a reader, where a navigation puts the focus: the
    // screen's name, as the tab bar calls it.
    tk::accessible::setHeading(brand, QCoreApplication::translate("MainTab", "الرئيسية"));
    tk::accessible::setScreenTitle(brand);
    titleBar_->addLeading(brand);
    bell_ = new tk::IconButton(AppStyles::iconButton(), QStringLiteral("notifications_none"),
                               QCoreApplication::translate("MainTab", "الإشعارات"));
    bell_->setObjectName(QStringLiteral("bell"));
    connect(bell_, &QAbstractButton::clicked, this,
            [this] { open(this, routes::notifications()); });
    titleBar_->addTrailing(bell_);
    new UnreadCount(bell_, QCoreApplication::translate("MainTab", "الإشعارات"));

    // The feed.
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    // Lets the feed follow the viewport's width. Without it the content would keep its own size
    // and the column could not adapt to the window.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* feed = new QWidget;
    feed->setObjectName(QStringLiteral("feed"));
    auto* column = new QVBoxLayout(feed);
    // No side margins here: the carousel and chips get the column's full width, while the heading,
    // grid and services rows add kSidePadding themselves.
    column->setContentsMargins(0, AppSpacing::sm, 0, 0);
    column->setSpacing(AppSpacing::lg);

    carousel_ = new AdsCarousel(feed);
    column->addWidget(carousel_);

    chips_ = new CategoryChips(
        feedCategories(), selectedCategory_, [this](const QString& key) { selectCategory(key); },
        feed);
    column->addWidget(chips_);

    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    auto* title = new CardText(QCoreApplication::translate("MainTab", "وحدات معروضة"),
                               AppTheme::font(TextStyle::sectionTitle),
                               AppTheme::textColor(TextStyle::sectionTitle), feed);
    tk::accessible::setHeading(title, title->text());
    count_ =
        new CardText(QString(), AppTheme::font(TextStyle::cardText), AppTheme::textMuted, feed);
    count_->setObjectName(QStringLiteral("unitCount"));
    count_->setHorizontalAlignment(Qt::AlignTrailing);
    heading->addWidget(title, 1);
    heading->addWidget(count_, 0);
    column->addLayout(heading);

    // The grid's states; the stack takes the height of the one it shows (the
    // grid's follows its width).
    gridStates_ = makeStateStack(feed);
    // Keeps the feed from collapsing to a thin strip when a message or spinner replaces the cards.
    gridStates_->setMinimumHeight(kStateHeight);
    // The category is read when the button is pressed, so a retry applies to the one selected
    // then.
    connect(gridStates_, &tk::StateStack::retryRequested, this,
            [this] { listingsProvider().refresh(selectedCategory_); });
    gridPage_ = new QWidget;
    gridPage_->setObjectName(QStringLiteral("unitGrid"));
    grid_ = new tk::FixedGrid(2, kCellRatio, AppSpacing::listGap, gridPage_);
    grid_->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    grid_->setDesignWidth(AppWidth::drawnGrid(kSidePadding));
    gridStates_->setContent(gridPage_);
    gridStates_->showLoading();
    column->addWidget(gridStates_);

    auto* servicesRow = new QHBoxLayout;
    servicesRow->setContentsMargins(kSidePadding, AppSpacing::sm, kSidePadding, 0);
    services_ = new ServicesBanner(feed);
    servicesRow->addWidget(services_);
    column->addLayout(servicesRow);
    column->addSpacing(kBottomSpace);
    // Takes up spare height in a tall window so that the rows stay together at the top.
    column->addStretch(1);

    // On a wide window the column stays readable: centred, at most the feed's width.
    scroll_->setWidget(tk::centredColumn(feed, AppWidth::column));
    pull_ = new tk::PullToRefresh(scroll_, AppStyles::pullToRefresh());
    connect(pull_, &tk::PullToRefresh::refreshRequested, this, &MainTab::onRefresh);
    page->setBody(pull_);

    // Has to come last: it calls showListings() straight away, which uses the count label, the
    // grid and the state stack.
    watchCategory();
}

MainTab::~MainTab() = default;

// The chips are updated even when the key is unchanged, so they match after a call that did not
// come from them. selectedCategory_ must be set before watchCategory(), which reads it. A pull
// still running belongs to the old category and is ended here, or its indicator would wait for the
// new one.
void MainTab::selectCategory(const QString& key) {
    chips_->setSelectedKey(key);
    if (key == selectedCategory_) return;
    selectedCategory_ = key;
    endRefresh();
    watchCategory();
}

void MainTab::watchCategory() {
    // Watching the new key first would keep nothing alive longer than needed:
    // the old source goes as soon as its subscription is replaced.
    listings_ = listingsProvider().watch(
        selectedCategory_, this,
        [this](const tk::AsyncValue<Loaded<QList<Listing>>>& value) { showListings(value); });
    // Shows what the source holds right now; the callback above covers later changes.
    showListings(listings_.value());
}

QString MainTab::countText() const {
    return count_->text();
}

// Tells two kinds of failure apart: a result that arrived but is marked failed and carries its own
// message, and an error on the value itself, which gets the general text.
void MainTab::showListings(const tk::AsyncValue<Loaded<QList<Listing>>>& value) {
    // Any settled value ends the pull, whether it brought units or a failure.
    if (refreshing_ && !value.isLoading()) endRefresh();
    // A retry after a failed load spins like a first load; a reload of units keeps them.
    const bool failed = value.value() && value.value()->failed;
    // During a retry the old failed result can still be present without hasData() being true. It
    // then skips this branch and the next one, and ends at the loading state below.
    if (failed && value.hasData()) {
        count_->setText(QString());
        showUnits({});
        gridState_ = GridState::failed;
        gridStates_->showError(value.value()->failureMessage);
        return;
    }
    // Tests value() and not hasData(), so units from before stay on screen while a reload is
    // running.
    if (value.value() && !value.hasError() && !failed) {
        // Data, or a refresh under way that keeps the previous units.
        const QList<Listing>& listings = value.value()->value;
        count_->setText(
            QCoreApplication::translate("MainTab", "%n وحدة", nullptr, int(listings.size())));
        showUnits(listings);
        if (listings.isEmpty()) {
            gridState_ = GridState::empty;
            gridStates_->showEmpty(QStringLiteral("storefront"), kEmpty);
        } else {
            gridState_ = GridState::units;
            gridStates_->showContent();
        }
        return;
    }
    // Nothing usable is left: cards and count are cleared before the error or the spinner appears,
    // even if earlier units were still held.
    count_->setText(QString());
    showUnits({});
    if (value.hasError()) {
        gridState_ = GridState::error;
        gridStates_->showError(kLoadFailed);
    } else {
        gridState_ = GridState::loading;
        gridStates_->showLoading();
    }
}

// Replaces all the cards instead of comparing lists, so pointers to earlier cards must not be kept
// by callers. An empty list simply clears the grid.
void MainTab::showUnits(const QList<Listing>& listings) {
    for (ListingCard* card : cards_) {
        grid_->removeWidget(card);
        // Deletion waits for the event loop, so a card that is still handling an event is not
        // destroyed under it. Until then it remains a child of gridPage_, and hiding it keeps it
        // from being painted over the new cards.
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

// The callback and the flag are stored before the reload is requested, so a value delivered during
// that call would already find them and end the pull.
void MainTab::onRefresh(tk::RefreshDone done) {
    refreshDone_ = done;
    refreshing_ = true;
    listingsProvider().refresh(selectedCategory_);
}

// Does nothing when no pull is running, so callers need not check. The flag and the stored
// callback are cleared before done() runs; a call back into this method from there returns at
// once, and done() is called once per pull.
void MainTab::endRefresh() {
    if (!refreshing_) return;
    refreshing_ = false;
    auto done = refreshDone_;
    refreshDone_ = {};
    done();
}

}  // namespace zarvel::app
