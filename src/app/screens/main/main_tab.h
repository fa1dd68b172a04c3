// The storefront tab: title bar with the brand and the bell, the banner
// carousel, the category tiles, the count heading, the two-column grid of
// units for the chosen category and the services banner. Pulling the feed
// down reloads the chosen category only.
#pragma once

#include <QList>
#include <QWidget>

#include "app/models/listing.h"
#include "app/providers/loaded.h"
#include "app/theme/app_metrics.h"
#include "toolkit/state/provider.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"

class QLabel;
class QScrollArea;

namespace tk {
class FixedGrid;
class IconButton;
class ProgressRing;
class StateStack;
class TitleBar;
}  // namespace tk

namespace zarvel::app {

class AdsCarousel;
class CardText;
class CategoryChips;
class ListingCard;
class ServicesBanner;

class MainTab : public QWidget {
    Q_OBJECT
public:
    explicit MainTab(QWidget* parent = nullptr);
    ~MainTab() override;

    // `failed`: the listings source gave its empty list for a failed load; the
    // grid shows the load-error look with the failure's message and a retry.
    enum class GridState { loading, error, empty, units, failed };

    QString selectedCategory() const { return selectedCategory_; }
    void selectCategory(const QString& key);

    GridState gridState() const { return gridState_; }
    // "12 وحدة" while the listings have data, else empty.
    QString countText() const;
    QList<ListingCard*> cards() const { return cards_; }

    AdsCarousel* carousel() const { return carousel_; }
    CategoryChips* chips() const { return chips_; }
    tk::PullToRefresh* pull() const { return pull_; }
    QScrollArea* scrollArea() const { return scroll_; }
    tk::IconButton* bellButton() const { return bell_; }
    ServicesBanner* servicesBanner() const { return services_; }
    // The grid's ring, notices and the grid itself.
    tk::StateStack* gridStates() const { return gridStates_; }

    // Free space under the feed so the floating tab bar never covers its end.
    static constexpr int kBottomSpace = AppSpacing::tabBarClearance;

private:
    void watchCategory();
    void showListings(const tk::AsyncValue<Loaded<QList<Listing>>>& value);
    void showUnits(const QList<Listing>& listings);
    void onRefresh(tk::RefreshDone done);
    void endRefresh();

    QString selectedCategory_ = QStringLiteral("all");
    tk::Subscription<Loaded<QList<Listing>>> listings_;
    GridState gridState_ = GridState::loading;
    tk::RefreshDone refreshDone_;
    bool refreshing_ = false;

    tk::TitleBar* titleBar_;
    tk::IconButton* bell_;
    tk::PullToRefresh* pull_;
    QScrollArea* scroll_;
    AdsCarousel* carousel_;
    CategoryChips* chips_;
    CardText* count_;
    tk::StateStack* gridStates_;
    QWidget* gridPage_;
    tk::FixedGrid* grid_;
    QList<ListingCard*> cards_;
    ServicesBanner* services_;
};

}  // namespace zarvel::app
