/*
 * Shows the stations tab from the state of a shared provider: a subscription hands each new value
 * to _show, which picks the spinner, the error view or the list. Data goes on to _showList, which
 * swaps the records held by StationRows and notifies the list; the list gets its row cards through
 * that object. Pull-to-refresh and the retry button load nothing themselves: both ask the provider
 * to refresh, and the outcome returns through the subscription. view_ remembers what was shown
 * last and decides how the next loading value looks.
 */
#include "app/screens/stations/stations_tab.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "app/providers/compare_provider.h"
#include "app/providers/stations_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/stations/station_row_card.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/platform_map.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/state/background.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/progress_ring.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/layout/virtual_list.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/text/accessible.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

const tk::TranslatedText kTitle{"StationsTab", QT_TRANSLATE_NOOP("StationsTab", "المحطات")};
const tk::TranslatedText kLoadFailed{"StationsTab",
                                     QT_TRANSLATE_NOOP("StationsTab", "تعذر تحميل المحطات")};
const tk::TranslatedText kEmpty{"StationsTab",
                                QT_TRANSLATE_NOOP("StationsTab", "لا توجد محطات بعد")};
constexpr int kAboveEmpty = 180;  // the empty notice's place down the list

// The stations as the list's records, one row card each.
class StationRows final : public tk::ListRows {
public:
    // Shares its data with the provider's list through Qt's implicit sharing, so taking it over
    // copies no records. Whoever replaces it must call recordsChanged() on the list afterwards.
    QList<Station> stations;

    int count() const override { return int(stations.size()); }
    // This method is const and so gets the const operator[], which does not detach the shared
    // list; bindRow is not const and needs at() for that.
    QString key(int index) const override { return stations[index].id; }
    int rowHeight(int, int) const override { return StationRowCard::rowHeight(); }
    // Starts with a blank station; bindRow puts the real one in.
    QWidget* createRow() override { return new StationRowCard(Station{}); }
    bool bindRow(QWidget* row, int index) override {
        // at(): the list is shared with the source, and must not be copied.
        return static_cast<StationRowCard*>(row)->setStation(stations.at(index));
    }
    QString accessibleName(int index) const override { return stations[index].name; }
    QString accessibleDescription(int index) const override {
        return StationRowCard::accessibleDescriptionOf(stations[index]);
    }
};

QWidget* makeEmptyNotice() {
    // Inside the list, so that an empty list can still be pulled.
    auto* notice = new QWidget;
    auto* layout = new QVBoxLayout(notice);
    layout->setContentsMargins(0, kAboveEmpty, 0, 0);
    layout->addWidget(makeText(kEmpty, T::font(TextStyle::bodyLarge), T::textMuted, notice));
    return notice;
}

}  // namespace

const tk::PullToRefreshStyle& StationsTab::refreshStyle() {
    // Built on the first call and shared from then on. The ring comes from the app-wide style, the
    // plate is set here, and the other fields keep their defaults.
    static const tk::PullToRefreshStyle style = [] {
        tk::PullToRefreshStyle s;
        s.ring = AppStyles::pullToRefresh().ring;
        s.plate = T::surface;
        return s;
    }();
    return style;
}

StationsTab::StationsTab(QWidget* parent) : QWidget(parent) {
    tk::PageScaffold* page = addScreenPage(this, kTitle, Back::hidden);
    auto* search = new tk::IconButton(AppStyles::iconButton(), QStringLiteral("search"),
                                      QCoreApplication::translate("StationsTab", "بحث"));
    auto* compare = new tk::IconButton(AppStyles::iconButton(), QStringLiteral("compare_arrows"),
                                       QCoreApplication::translate("StationsTab", "مقارنة"));
    page->titleBar()->addTrailing(search);
    page->titleBar()->addTrailing(compare);
    connect(search, &QAbstractButton::clicked, this, [this] { open(this, routes::search()); });
    connect(compare, &QAbstractButton::clicked, this, [this] {
        compareUnitsProvider().startFromFeed();
        open(this, routes::compare());
    });

    states_ = makeStateStack();
    states_->setBottomClearance(AppSpacing::tabBarRoom);
    connect(states_, &tk::StateStack::retryRequested, this, [] { stationsProvider().refresh(); });
    page->setBody(states_);

    list_ = makeListView(AppSpacing::sm, AppSpacing::tabBarClearance);
    list_->setEmptyWidget(makeEmptyNotice());
    list_->setRows(std::make_unique<StationRows>());
    pull_ = new tk::PullToRefresh(list_, refreshStyle());
    // The spinner ends at once; the list follows when the new result arrives.
    connect(pull_, &tk::PullToRefresh::refreshRequested, this, [](tk::RefreshDone done) {
        stationsProvider().refresh();
        done();
    });
    states_->setContent(pull_);

    // Comes last because _show uses states_ and list_, which have no value until the lines above
    // set them. The direct call shows what the provider already holds, without waiting for its
    // next change.
    stations_ = stationsProvider().watch(this, [this](const auto& value) { _show(value); });
    _show(stations_.value());
}

QList<StationRowCard*> StationsTab::cards() const {
    QList<StationRowCard*> cards;
    for (QWidget* row : list_->builtRows()) cards.append(static_cast<StationRowCard*>(row));
    return cards;
}

tk::Button* StationsTab::retryButton() const {
    return states_->retryButton();
}

void StationsTab::_show(const tk::AsyncValue<QList<Station>>& value) {
    switch (value.status()) {
        case tk::AsyncValue<QList<Station>>::Status::loading:
            // A reload keeps the stations on screen; a retry from the error view spins.
            if (!value.value() || view_ == View::error || view_ == View::loading) {
                // With 20 stations listed, a loading value leaves the list and view_ alone; after
                // an error the same value spins, even if it still carries the 20. Setting view_
                // here keeps further loading values spinning until data or an error comes.
                view_ = View::loading;
                states_->showLoading();
            }
            return;
        case tk::AsyncValue<QList<Station>>::Status::error:
            // Replaces the list even when stations were on screen, and makes the next loading
            // value spin.
            view_ = View::error;
            states_->showError(kLoadFailed);
            return;
        case tk::AsyncValue<QList<Station>>::Status::data:
            _showList(*value.value());
            return;
    }
}

void StationsTab::_showList(const QList<Station>& stations) {
    // The previous list (tens of thousands of strings at scale) is freed off
    // the UI thread.
    tk::releaseInBackground(
        std::exchange(static_cast<StationRows*>(list_->rows())->stations, stations));
    // Must follow the exchange: the list reads its count and keys from StationRows, and these have
    // to be the new ones.
    list_->recordsChanged();
    // An empty result also goes through showContent(), since its notice is a widget inside the
    // list; view_ tells the two cases apart.
    view_ = stations.isEmpty() ? View::empty : View::list;
    states_->showContent();
}

}  // namespace zarvel::app
