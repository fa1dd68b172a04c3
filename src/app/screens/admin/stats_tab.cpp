#include "app/screens/admin/stats_tab.h"
#include "app/models/data_envelope.h"
#include "app/theme/app_metrics.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/models/json_read.h"
#include "app/models/record_error.h"
#include "app/services/api_service.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/layout/fixed_grid.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"

namespace zarvel::app {
namespace {

const tk::TranslatedText kLoadFailed{"StatsTab",
                                     QT_TRANSLATE_NOOP("StatsTab", "تعذر تحميل الإحصائيات")};
const QString kMissing = QStringLiteral("—");
constexpr int kIcon = 28;

// The object names matter: the card carries the figure's key, and its number is named "value",
// which is how shownValues() finds it. A screen reader gets caption and value in one phrase, such
// as "المحطات: 12".
QWidget* figureCard(const StatsTab::Figure& figure, const QString& value) {
    auto* card = new tk::Card(AppStyles::tileCard());
    card->setObjectName(QString::fromLatin1(figure.key));
    card->setAccessibleName(figure.caption + QStringLiteral(": ") + value);
    auto* col = card->contentLayout();
    col->setSpacing(AppSpacing::xs);
    auto* top = new QHBoxLayout;
    top->setSpacing(AppSpacing::sm);
    top->addWidget(new tk::IconView(figure.icon, kIcon, AppTheme::gold, tk::IconVariant::outlined));
    top->addStretch(1);
    auto* valueLabel = textLabel(value, AppTheme::font(TextStyle::headlineSmall, QFont::Bold),
                                 AppTheme::textPrimary);
    valueLabel->setObjectName(QStringLiteral("value"));
    // The trailing edge is worked out from the application's layout direction when the card is
    // built.
    valueLabel->setAlignment(Qt::AlignVCenter |
                             tk::Mirror::end(QGuiApplication::layoutDirection()));
    top->addWidget(valueLabel, 0);
    col->addLayout(top);
    // Pushes the caption to the bottom of the card, whatever height the grid gives it.
    col->addStretch(1);
    col->addWidget(textLabel(figure.caption, AppTheme::font(TextStyle::bodySmall),
                             AppTheme::textColor(TextStyle::bodySmall)));
    return card;
}

}  // namespace

const QList<StatsTab::Figure>& StatsTab::figures() {
    static const QList<Figure> list{
        {"stations",
         {"StatsTab", QT_TRANSLATE_NOOP("StatsTab", "المحطات")},
         QStringLiteral("local_gas_station")},
        {"properties_available",
         {"StatsTab", QT_TRANSLATE_NOOP("StatsTab", "وحدات متاحة")},
         QStringLiteral("storefront")},
        {"properties_total",
         {"StatsTab", QT_TRANSLATE_NOOP("StatsTab", "إجمالي الوحدات")},
         QStringLiteral("inventory_2")},
        {"bookings_pending",
         {"StatsTab", QT_TRANSLATE_NOOP("StatsTab", "حجوزات معلقة")},
         QStringLiteral("hourglass_empty")},
        {"bookings_confirmed",
         {"StatsTab", QT_TRANSLATE_NOOP("StatsTab", "حجوزات مؤكدة")},
         QStringLiteral("verified")},
        {"bookings_today",
         {"StatsTab", QT_TRANSLATE_NOOP("StatsTab", "حجوزات اليوم")},
         QStringLiteral("today")},
        {"devices",
         {"StatsTab", QT_TRANSLATE_NOOP("StatsTab", "أجهزة متصلة")},
         QStringLiteral("smartphone")},
        {"ads_active",
         {"StatsTab", QT_TRANSLATE_NOOP("StatsTab", "إعلانات نشطة")},
         QStringLiteral("campaign")},
    };
    return list;
}

nlohmann::json StatsTab::readStats(const nlohmann::json& reply) {
    return *envelope::object(reply, envelope::kFigures);
}

// For {"stations": 12} the key "stations" gives "12" and "devices" gives the dash, so a figure the
// server leaves out affects only its own card.
QString StatsTab::valueText(const nlohmann::json& stats, const char* key) {
    const nlohmann::json* value = json_read::find(stats, key);
    return value ? json_read::textForm(*value) : kMissing;
}

StatsTab::StatsTab(QWidget* parent) : AdminTab(parent) {
    setObjectName(QStringLiteral("StatsTab"));

    connect(states(), &tk::StateStack::retryRequested, this, &StatsTab::_load);

    auto* scroll = new QScrollArea;
    scroll->setAccessibleName(QCoreApplication::translate("StatsTab", "الإحصائيات"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_ = new QWidget;
    grid_->setObjectName(QStringLiteral("figures"));
    auto* cells = new tk::FixedGrid(2, kCardRatio, AppSpacing::listGap, grid_);
    cells->setContentsMargins(AppSpacing::pageInset, AppSpacing::lg, AppSpacing::pageInset,
                              AppSpacing::xxl);
    cells->setDesignWidth(AppWidth::drawnGrid(AppSpacing::pageInset));
    auto* holder = new QWidget;
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->addWidget(tk::centredColumn(grid_, AppWidth::column));
    holderColumn->addStretch(1);
    scroll->setWidget(holder);
    pull_ = new tk::PullToRefresh(scroll, AppStyles::pullToRefresh());
    connect(pull_, &tk::PullToRefresh::refreshRequested, this, [this](tk::RefreshDone done) {
        // The ring replaces the grid while the load runs.
        done();
        _load();
    });
    states()->setContent(pull_);

    _load();
}

// Starts a load and shows the ring. The earlier figures in stats_ are kept meanwhile and are
// overwritten only by a reply that can be read.
void StatsTab::_load() {
    setLoading(true);
    // An error left over from the last attempt would make render() show the error page even after
    // this load succeeds.
    errorText_.reset();
    render();
    ApiService::instance().get(QStringLiteral("admin/app-stats"), this,
                               [this](tk::Result<nlohmann::json> reply) {
                                   if (!isStillShown()) return;
                                   try {
                                       stats_ = readStats(reply.get());
                                   } catch (...) {
                                       // A failed request and a malformed reply end in the same
                                       // message. After a failed refresh the error page takes the
                                       // place of the grid, although stats_ still holds the older
                                       // figures.
                                       errorText_ = kLoadFailed;
                                   }
                                   setLoading(false);
                                   render();
                               });
}

tk::Button* StatsTab::retryButton() const {
    return states()->retryButton();
}

QStringList StatsTab::shownValues() const {
    QStringList values;
    if (states()->state() != tk::StateStack::State::content) return values;
    for (auto* label : grid_->findChildren<QLabel*>(QStringLiteral("value")))
        values << label->text();
    return values;
}

void StatsTab::render() {
    if (isLoading()) {
        states()->showLoading();
        return;
    }
    if (errorText_) {
        states()->showError(*errorText_);
        return;
    }
    auto* cells = static_cast<tk::FixedGrid*>(grid_->layout());
    while (QLayoutItem* item = cells->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const nlohmann::json stats = stats_.value_or(nlohmann::json::object());
    for (const Figure& figure : figures())
        cells->addWidget(figureCard(figure, valueText(stats, figure.key)));
    states()->showContent();
}

}  // namespace zarvel::app
