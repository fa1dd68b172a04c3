#include "app/screens/stations/stations_tab.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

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
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/progress_ring.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/text/accessible.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

const QString kTitle = QStringLiteral("المحطات");
const QString kLoadFailed = QStringLiteral("تعذر تحميل المحطات");
const QString kEmpty = QStringLiteral("لا توجد محطات بعد");
constexpr int kAboveEmpty = 180;  // the empty notice's place down the list

}  // namespace

const tk::PullToRefreshStyle& StationsTab::refreshStyle() {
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
                                      QStringLiteral("بحث"));
    auto* compare = new tk::IconButton(AppStyles::iconButton(), QStringLiteral("compare_arrows"),
                                       QStringLiteral("مقارنة"));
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

    area_ = new QScrollArea;
    area_->setFrameShape(QFrame::NoFrame);
    area_->setWidgetResizable(true);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->viewport()->setAutoFillBackground(false);
    listContent_ = new QWidget;
    tk::keyboard::setArrowGroup(listContent_);
    listContent_->setAutoFillBackground(false);
    // A readable width in wide windows, centred.
    listContent_->setMaximumWidth(AppWidth::column);
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    listLayout_ = new QVBoxLayout(listContent_);
    listLayout_->setContentsMargins(AppSpacing::pageInset, AppSpacing::sm, AppSpacing::pageInset,
                                    AppSpacing::tabBarClearance);
    listLayout_->setSpacing(AppSpacing::listGap);
    area_->setWidget(listContent_);
    pull_ = new tk::PullToRefresh(area_, refreshStyle());
    // The spinner ends at once; the list follows when the new result arrives.
    connect(pull_, &tk::PullToRefresh::refreshRequested, this, [](tk::RefreshDone done) {
        stationsProvider().refresh();
        done();
    });
    states_->setContent(pull_);

    stations_ = stationsProvider().watch(this, [this](const auto& value) { _show(value); });
    _show(stations_.value());
}

QList<StationRowCard*> StationsTab::cards() const {
    return listContent_->findChildren<StationRowCard*>(Qt::FindDirectChildrenOnly);
}

tk::Button* StationsTab::retryButton() const {
    return states_->retryButton();
}

void StationsTab::_show(const tk::AsyncValue<QList<Station>>& value) {
    switch (value.status()) {
        case tk::AsyncValue<QList<Station>>::Status::loading:
            // A reload keeps the stations on screen; a retry from the error view spins.
            if (!value.value() || view_ == View::error || view_ == View::loading) {
                view_ = View::loading;
                states_->showLoading();
            }
            return;
        case tk::AsyncValue<QList<Station>>::Status::error:
            view_ = View::error;
            states_->showError(kLoadFailed);
            return;
        case tk::AsyncValue<QList<Station>>::Status::data:
            _showList(*value.value());
            return;
    }
}

void StationsTab::_showList(const QList<Station>& stations) {
    while (QLayoutItem* item = listLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (stations.isEmpty()) {
        // Inside the scroll area, so that an empty list can still be pulled.
        listLayout_->addSpacing(kAboveEmpty);
        listLayout_->addWidget(
            makeText(kEmpty, T::font(TextStyle::bodyLarge), T::textMuted, listContent_));
    } else {
        for (const Station& station : stations)
            listLayout_->addWidget(new StationRowCard(station, listContent_));
    }
    listLayout_->addStretch(1);
    view_ = stations.isEmpty() ? View::empty : View::list;
    states_->showContent();
}

}  // namespace zarvel::app
