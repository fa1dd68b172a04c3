/*
 * Shows the compared units as a header band over a table with one column of values per unit. The
 * units, the current index and the waiting state live in compareUnitsProvider(); _rebuild() reads
 * them again when that provider, the stations or the feed changes, and choices are sent back
 * there. _onFeed() first lets the provider resolve the units asked for, then rebuilds.
 * _openChooser() takes no result from the dialog, which adds to the same provider.
 */
#include "app/screens/compare/compare_screen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/models/number_text.h"
#include "app/providers/compare_provider.h"
#include "app/providers/listings_provider.h"
#include "app/providers/stations_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/compare/compare_chooser.h"
#include "app/screens/compare/compare_table.h"
#include "app/screens/compare/header_band.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/platform_map.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/feedback/message_bar.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/bottom_bar.h"
#include "toolkit/ui/layout/divider.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/reading_order.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

const tk::TranslatedText kTitle{"CompareScreen",
                                QT_TRANSLATE_NOOP("CompareScreen", "مقارنة المتاجر")};
const tk::TranslatedText kAdd{"CompareScreen", QT_TRANSLATE_NOOP("CompareScreen", "إضافة")};
const tk::TranslatedText kAddUnit{"CompareScreen",
                                  QT_TRANSLATE_NOOP("CompareScreen", "إضافة متجر")};
const tk::TranslatedText kChoose{"CompareScreen", QT_TRANSLATE_NOOP("CompareScreen", "اختيار")};
const tk::TranslatedText kEmpty{"CompareScreen",
                                QT_TRANSLATE_NOOP("CompareScreen", "لا توجد وحدات للمقارنة")};
const tk::TranslatedText kEmptyAdvice{
    "CompareScreen", QT_TRANSLATE_NOOP("CompareScreen", "أضف وحدة من «إضافة متجر» لتبدأ المقارنة")};
// The chooser watches the listings with this same key, so both ask for the same feed.
const QString kAllUnits = QStringLiteral("all");

QString priceText(const Listing& unit) {
    const QString currency = unit.currencyShort();
    // Without a positive price or a currency there is nothing to pair, so the short price text
    // stands alone.
    if (unit.price <= 0 || currency.isEmpty()) return unit.priceShort();
    return tk::text::readingOrder({unit.priceShort(), currency});
}

QString orMissing(const QString& text) {
    // Text of nothing but spaces counts as missing; other text is returned untrimmed.
    return text.trimmed().isEmpty() ? CompareScreen::kMissing : text;
}

}  // namespace

const QString CompareScreen::kMissing = QStringLiteral("—");
const tk::TranslatedText CompareScreen::kFullMessage{
    "CompareScreen", QT_TRANSLATE_NOOP("CompareScreen", "يمكن مقارنة ثلاث وحدات على الأكثر")};

// ---------------------------------------------------------------- header band

// ---------------------------------------------------------------- table

// ---------------------------------------------------------------- screen

QList<CompareScreen::Row> CompareScreen::rows(const QList<Listing>& units,
                                              const QList<Station>& stations) {
    // Units and stations are matched by name, and the first match decides. A rating of 0 gives the
    // dash, as do a unit without a station name and a station that is not in the list.
    auto ratingOf = [&](const Listing& unit) {
        for (const Station& station : stations)
            if (!unit.stationName.isEmpty() && station.name == unit.stationName)
                return station.rating > 0 ? fixedText(station.rating, 1) : kMissing;
        return kMissing;
    };
    // The order here and the order of the values below must match, since they are paired by index.
    QList<Row> out{{QCoreApplication::translate("CompareScreen", "السعر"), {}},
                   {QCoreApplication::translate("CompareScreen", "المساحة"), {}},
                   {QCoreApplication::translate("CompareScreen", "النوع"), {}},
                   {QCoreApplication::translate("CompareScreen", "الموقع"), {}},
                   {QCoreApplication::translate("CompareScreen", "الحالة"), {}},
                   {QCoreApplication::translate("CompareScreen", "التقييم"), {}},
                   {QCoreApplication::translate("CompareScreen", "المرافق"), {}}};
    for (const Listing& unit : units) {
        // One value per row, in the rows' order.
        const QStringList values{
            priceText(unit),
            unit.area ? QCoreApplication::translate("CompareScreen", "%1 م²")
                            .arg(fixedText(*unit.area, 0))
                      : kMissing,
            orMissing(unit.typeLabel()),
            orMissing(unit.stationName),
            orMissing(unit.statusInfo().label),
            ratingOf(unit),
            unit.features.isEmpty()
                ? kMissing
                : unit.features.join(QCoreApplication::translate("CompareScreen", "، ")),
        };
        // Adds one column: after two units each row holds two values, the first for units[0]. The
        // values need an entry for each of the seven rows, or values[i] would run past the end.
        for (qsizetype i = 0; i < out.size(); ++i) out[i].values << values[i];
    }
    return out;
}

CompareScreen::CompareScreen(QWidget* parent) : QWidget(parent) {
    tk::PageScaffold* page = addScreenPage(this, kTitle);
    add_ = new tk::Button(AppStyles::textButton(), kAdd);
    add_->setIconName(QStringLiteral("add"));
    add_->setAccessibleName(kAdd);
    connect(add_, &QAbstractButton::clicked, this, [this] { _openChooser(); });
    page->titleBar()->addTrailing(add_);
    states_ = makeStateStack();
    page->setBody(states_);

    auto* tablePage = new QWidget;
    auto* tableLayout = new QVBoxLayout(tablePage);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);
    // Sits outside the scroll area, so the units stay in view while the table scrolls below them.
    header_ = new HeaderBand(tablePage);
    tableLayout->addWidget(header_);
    auto* area = new QScrollArea(tablePage);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* column = new QWidget;
    // Past this width the column stops growing, and the area's alignment centres it.
    column->setMaximumWidth(AppWidth::column);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(AppSpacing::lg, AppSpacing::lg, AppSpacing::lg,
                                     AppSpacing::lg);
    table_ = new Table(column);
    columnLayout->addWidget(table_);
    columnLayout->addStretch(1);
    area->setWidget(column);
    column->setAutoFillBackground(false);  // after setWidget(), which turns it on
    tableLayout->addWidget(area, 1);
    states_->setContent(tablePage);

    // Bottom bar: two buttons of equal width.
    auto* bottom = new tk::BottomBar(AppStyles::bottomBar());
    addUnit_ = new tk::Button(AppStyles::outlinedButton(), kAddUnit);
    addUnit_->setIconName(QStringLiteral("add"));
    addUnit_->setAccessibleName(kAddUnit);
    connect(addUnit_, &QAbstractButton::clicked, this, [this] { _openChooser(); });
    choose_ = new tk::Button(AppStyles::primaryButton(), kChoose);
    choose_->setIconName(QStringLiteral("check"));
    choose_->setAccessibleName(kChoose);
    connect(choose_, &QAbstractButton::clicked, this, [this] { _chooseCurrent(); });
    bottom->addWidget(addUnit_, 1);
    bottom->addWidget(choose_, 1);
    page->setBottomBar(bottom);

    // From here on _rebuild() can run, so the header, the table, the state stack and the two
    // buttons used for the tab order have to exist by now.
    connect(&compareUnitsProvider(), &CompareUnits::changed, this, [this] { _rebuild(); });
    stations_ = stationsProvider().watch(this, [this](const auto&) { _rebuild(); });
    feed_ = listingsProvider().watch(kAllUnits, this, [this](const auto&) { _onFeed(); });
    _onFeed();
    _rebuild();
}

QList<tk::Card*> CompareScreen::headerUnits() const {
    return header_->units();
}

void CompareScreen::_onFeed() {
    // The units the opener asked for, once the feed is there.
    const auto& feed = feed_.value().value();
    // Only a good load is handed over; a failed one resolves nothing.
    if (feed && !feed->failed) compareUnitsProvider().resolve(feed->value);
    _rebuild();
}

// Sets view_ next to each change of the state stack; a new branch has to set both, or the two
// drift apart.
void CompareScreen::_rebuild() {
    const CompareUnits& compared = compareUnitsProvider();
    // Checked before the empty test: until the feed is in, an empty list may just mean that the
    // units are not resolved yet.
    if (compared.isWaitingForFeed()) {
        view_ = View::loading;
        states_->showLoading();
        return;
    }
    const QList<Listing>& units = compared.units();
    const auto& stations = stations_.value().value();
    // The table does not wait for the stations: without them the rating row shows dashes, and
    // their arrival triggers another rebuild.
    rows_ = rows(units, stations ? *stations : QList<Station>{});
    if (units.isEmpty()) {
        view_ = View::empty;
        states_->showEmpty(QStringLiteral("compare_arrows"), kEmpty, kEmptyAdvice);
        return;
    }
    // The callback stores the index in the provider, which is also where _chooseCurrent() gets its
    // unit.
    header_->show(units, compared.currentIndex(),
                  [](int index) { compareUnitsProvider().setCurrentIndex(index); });
    // Tab reads the page in order: the title bar, the units, then the bottom bar.
    QWidget* previous = add_;
    // Chained again on each rebuild, after show(), from the cards that are there now. With two
    // units the order is add_, unit 0, unit 1, addUnit_.
    for (tk::Card* unit : header_->units()) {
        setTabOrder(previous, unit);
        previous = unit;
    }
    setTabOrder(previous, addUnit_);
    table_->show(rows_);
    view_ = View::table;
    states_->showContent();
}

void CompareScreen::_openChooser() {
    // Checked before opening, so a full comparison answers with a message instead of a dialog that
    // could add nothing.
    if (compareUnitsProvider().isFull()) {
        tk::MessageBar::show(this, kFullMessage);
        return;
    }
    // No pointer is kept, because the dialog deletes itself once closed.
    auto* chooser = new CompareChooser(this);
    chooser->open();
}

void CompareScreen::_chooseCurrent() {
    // A null current() leaves the button without effect.
    if (const Listing* unit = compareUnitsProvider().current())
        open(this, routes::property(unit->id));
}

void CompareScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        goBack(this);
        // Key events start out accepted, so returning here keeps Escape from the parent widgets.
        return;
    }
    // The default handling ignores the key, which passes it on to the parent widget.
    QWidget::keyPressEvent(event);
}

}  // namespace zarvel::app
