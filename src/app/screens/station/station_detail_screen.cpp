/*
 * Shows one station, looked up by id: the outer screen subscribes to the station's provider and
 * turns each value it is given into one of five views, and the inner widget lays out a loaded
 * station. Values arrive through `_show`, which picks the view, calls `_enter` to set the title,
 * the title bar and the content pointer, and then tells the state stack what to display. The inner
 * page copies the station and reads it while being built, so a changed station gets a new page
 * rather than an update in place.
 */
#include "app/screens/station/station_detail_screen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "app/models/number_text.h"
#include "app/providers/compare_provider.h"
#include "app/providers/stations_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/station/station_badge.h"
#include "app/screens/station/station_header.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/platform_map.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "app/widgets/shop_card.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/bottom_bar.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/layout/collapsing_header_page.h"
#include "toolkit/ui/layout/fixed_grid.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/network_image.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/info_tile.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

constexpr int kHeaderHeight = 240;
constexpr int kMapHeight = 180;
// Insets both the expanded title and the body, so the name over the header starts on the same line
// as the sections below it.
constexpr int kEdge = AppSpacing::pageInset;
constexpr int kBottomSpace = 100;  // clear of the fixed bottom bar
constexpr int kIconRowGap = 6;
constexpr int kHeaderBlockGap = 10;  // between the name, the badges and the address

// QT_TRANSLATE_NOOP only marks the literal for extraction and leaves it as it is, so these
// file-level constants can be built before the application has a translator.
const tk::TranslatedText kNotFound{"StationDetailScreen",
                                   QT_TRANSLATE_NOOP("StationDetailScreen", "المحطة غير موجودة")};
const tk::TranslatedText kErrorTitle{"StationDetailScreen",
                                     QT_TRANSLATE_NOOP("StationDetailScreen", "خطأ")};

// A row of a symbol and a text that may wrap.
QWidget* iconRow(const QString& icon, QLabel* label, QWidget* parent) {
    // The label arrives without a parent and belongs to the row from here on. The symbol is held
    // to the top, so beside a text of several lines it stays at the first one; the label's stretch
    // gives it the remaining width, which decides where it wraps.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kIconRowGap);
    layout->addWidget(new tk::IconView(icon, AppIconSize::row, T::textMuted), 0, Qt::AlignTop);
    label->setParent(row);
    layout->addWidget(label, 1);
    return row;
}

// A section's title: a heading a reader lists and jumps to.
QLabel* sectionTitle(const QString& text, QWidget* parent) {
    QLabel* title = textLabel(text, T::font(TextStyle::titleLarge),
                              T::textColor(TextStyle::titleLarge), parent);
    // The heading role is set apart from the look: the font alone would leave the title an
    // ordinary text to a screen reader.
    tk::accessible::setHeading(title, text);
    return title;
}

const tk::IconButtonStyle& outlinedIconButton() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The shared style is copied before its variant is changed, which leaves the app's
    // other icon buttons as they are.
    static const tk::IconButtonStyle style = [] {
        tk::IconButtonStyle s = AppStyles::iconButton();
        s.iconVariant = tk::IconVariant::outlined;
        return s;
    }();
    return style;
}

}  // namespace

// ---------------------------------------------------------------- station page

QString StationDetailContent::ratingText(const Station& station) {
    return fixedText(station.rating, 1);
}

QString StationDetailContent::hoursText(const Station& station) {
    // Only the opening time is compared: "00:00" drops the whole line, while 08:00 to 00:00 is
    // still shown with both times. The two-argument arg() fills both places in one pass, so a
    // percent sign in the first time could not be taken for a place.
    if (station.openTime == QLatin1String("00:00")) return {};
    return QCoreApplication::translate("StationDetailScreen", "يفتح %1 - يغلق %2")
        .arg(station.openTime, station.closeTime);
}

QString StationDetailContent::areaText(const Station& station) {
    return QCoreApplication::translate("StationDetailScreen", "%1 م²")
        .arg(decimalText(station.area));
}

QString StationDetailContent::shopsText(const Station& station) {
    return QString::number(station.availableShops) + QLatin1Char('/') +
           QString::number(station.totalShops);
}

QString StationDetailContent::servicesText(const Station& station) {
    // The separator is translated too, so a language can bring its own comma. The dashes keep the
    // tile from having an empty value.
    return station.services.isEmpty()
               ? QStringLiteral("---")
               : station.services.join(QCoreApplication::translate("StationDetailScreen", "، "));
}

// The copy in `station_` is made before the body runs, because the section builders called below
// read it rather than the parameter. It also lets the button handlers use the station long after
// the caller's object is gone.
StationDetailContent::StationDetailContent(const Station& station, QWidget* parent)
    : QWidget(parent), station_(station) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    page_ = new tk::CollapsingHeaderPage(AppStyles::titleBar(), kHeaderHeight, this);
    page_->setZoomOnOverPull(false);
    page_->titleBar()->setTitle(station_.shownName());
    showBackArrow(page_->titleBar(), this);
    // Share and favourite have no action yet; they are shown and take presses.
    auto* share = new tk::IconButton(outlinedIconButton(), QStringLiteral("share"),
                                     QCoreApplication::translate("StationDetailScreen", "مشاركة"));
    auto* favourite =
        new tk::IconButton(outlinedIconButton(), QStringLiteral("favorite_border"),
                           QCoreApplication::translate("StationDetailScreen", "المفضلة"));
    page_->titleBar()->addTrailing(share);
    page_->titleBar()->addTrailing(favourite);
    page_->setHeader(_header());
    // The name over the open header; the bar takes it over as it collapses.
    page_->setExpandedTitle(T::font(TextStyle::titleBar), T::textColor(TextStyle::titleBar),
                            {kEdge, 0, kEdge, AppSpacing::md});

    // Made without a parent, like the sections the builders return: adding a section to this
    // layout makes it a child of `bodyWidget`, which is itself handed on to the centred column
    // further down.
    auto* bodyWidget = new QWidget;
    auto* body = new QVBoxLayout(bodyWidget);
    // The bottom margin is larger than the others because the bar is set to fixed mode: scrolled
    // to the end, the last shop card must still clear it. A taller bar needs a larger
    // `kBottomSpace`.
    body->setContentsMargins(kEdge, kEdge, kEdge, kBottomSpace);
    body->setSpacing(0);
    body->addWidget(_headerBlock());
    body->addSpacing(AppSpacing::xl);
    map_ = new DesktopMapPlaceholder(coordinatesText(station_.latitude, station_.longitude));
    map_->setFrame(AppRadius::card, T::borderSubtle);
    map_->setFixedHeight(kMapHeight);
    map_->setCompact(true);
    body->addWidget(map_);
    body->addSpacing(AppSpacing::xxl);
    body->addWidget(_infoSection());
    body->addSpacing(AppSpacing::xxl);
    body->addWidget(_shopsSection());
    // Takes up spare height below the last section; without it a tall window would spread that
    // height among the sections.
    body->addStretch(1);
    // The page and the body's column are given the same width; change the two together.
    page_->setColumnWidth(AppWidth::column);
    page_->contentLayout()->addWidget(tk::centredColumn(bodyWidget, AppWidth::column));
    page_->setBottomBar(_bottomBar(), tk::CollapsingHeaderPage::BottomBarMode::fixed);

    layout->addWidget(page_, 1);
}

QWidget* StationDetailContent::_header() {
    // A station without a picture passes an empty optional, and the header then creates no image
    // and keeps its gradient and symbol.
    return new StationHeader(station_.imageUrl, nullptr);
}

QWidget* StationDetailContent::_headerBlock() {
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kHeaderBlockGap);

    // This layout has no widget until it is added to the block's layout, so the badges are given
    // `block` as their parent directly.
    auto* badges = new QHBoxLayout;
    badges->setSpacing(AppSpacing::sm);
    // One colour carries the state: the dot and text use it in full, the plate and outline in
    // weaker opacities of it.
    const QColor open = station_.isOpen ? T::success : T::danger;
    auto* opening =
        new Badge(station_.isOpen ? QCoreApplication::translate("StationDetailScreen", "مفتوح")
                                  : QCoreApplication::translate("StationDetailScreen", "مغلق"),
                  open, T::withOpacity(open, AppOpacity::tint),
                  T::withOpacity(open, AppOpacity::outline), QString(), true, block);
    opening->setObjectName(QStringLiteral("openingBadge"));
    makeReadable(opening);
    badges->addWidget(opening);
    // A rating of 0 counts as not rated and gets no badge, so "0.0" is not shown for it. With 3.75
    // the badge reads "3.8" after a star; its transparent outline makes the badge skip drawing a
    // border.
    if (station_.rating > 0) {
        auto* rating =
            new Badge(ratingText(station_), T::gold, T::withOpacity(T::gold, AppOpacity::tint),
                      Qt::transparent, QStringLiteral("star"), false, block);
        rating->setObjectName(QStringLiteral("ratingBadge"));
        // The star says what the number is; a reader hears the word.
        tk::accessible::setName(rating,
                                QCoreApplication::translate("StationDetailScreen", "التقييم %1")
                                    .arg(ratingText(station_)));
        makeReadable(rating);
        badges->addWidget(rating);
    }
    // Holds the badges at the start edge at their own size, whether there is one or two.
    badges->addStretch(1);
    layout->addLayout(badges);

    auto* name =
        textLabel(station_.shownName(), T::font(TextStyle::headlineSmall), T::textPrimary, block);
    name->setWordWrap(true);
    name->setObjectName(QStringLiteral("stationName"));
    layout->addWidget(name);

    if (!station_.address.isEmpty()) {
        // Created without a parent because `iconRow` adopts it; the description below has no
        // symbol row and so takes the block itself.
        auto* address =
            paragraphLabel(station_.address, T::font(TextStyle::bodyMedium), T::textMuted, nullptr);
        address->setObjectName(QStringLiteral("address"));
        makeReadable(address);
        layout->addWidget(iconRow(QStringLiteral("location_on"), address, block));
    }
    // The text is built once and decides whether the row exists: an empty one leaves out the clock
    // symbol as well.
    const QString hours = hoursText(station_);
    if (!hours.isEmpty()) {
        auto* line = textLabel(hours, T::font(TextStyle::bodySmall),
                               T::textColor(TextStyle::bodySmall), nullptr);
        line->setObjectName(QStringLiteral("hours"));
        makeReadable(line);
        layout->addWidget(iconRow(QStringLiteral("schedule"), line, block));
    }
    if (!station_.description.isEmpty()) {
        // Cairo's own line spacing is already about one and a half lines.
        auto* description = paragraphLabel(station_.description, T::font(TextStyle::bodySmall),
                                           T::textMuted, block);
        description->setObjectName(QStringLiteral("description"));
        makeReadable(description);
        layout->addWidget(description);
    }
    return block;
}

QWidget* StationDetailContent::_infoSection() {
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppSpacing::md);
    layout->addWidget(sectionTitle(
        QCoreApplication::translate("StationDetailScreen", "معلومات المحطة"), section));
    auto* gridHolder = new QWidget(section);
    auto* grid = new tk::FixedGrid(2, 2.0, AppSpacing::listGap, gridHolder);
    grid->setDesignWidth(AppWidth::drawnGrid(kEdge));
    grid->setFitToContent(true);  // a long value takes the room its row can give
    // Returns the tile so that a caller can add a spoken value to it. The captures by reference
    // are sound because the lambda is used only within this function.
    auto add = [&](const QString& icon, const QString& value, const QString& label) {
        auto* tile = new tk::InfoTile(AppStyles::glassInfoTile(), icon, value, label, gridHolder);
        makeReadable(tile);
        grid->addWidget(tile);
        return tile;
    };
    // The tile shows "1500.0 م²" for an area of 1500, while a reader is given the unit in words,
    // as the sign is not dependably read aloud.
    add(QStringLiteral("square_foot"), areaText(station_),
        QCoreApplication::translate("StationDetailScreen", "المساحة"))
        ->setSpokenValue(QCoreApplication::translate("StationDetailScreen", "%1 متر مربع")
                             .arg(decimalText(station_.area)));
    // With 3 of 10 shops free the tile shows "3/10", which could be heard as a fraction or a date;
    // the spoken value says "3 available of 10" in words.
    add(QStringLiteral("store"), shopsText(station_),
        QCoreApplication::translate("StationDetailScreen", "المتاجر"))
        ->setSpokenValue(QCoreApplication::translate("StationDetailScreen", "%1 متاح من %2")
                             .arg(station_.availableShops)
                             .arg(station_.totalShops));
    add(QStringLiteral("local_parking"), QString::number(station_.parkingSpaces),
        QCoreApplication::translate("StationDetailScreen", "موقف سيارات"));
    add(QStringLiteral("miscellaneous_services"), servicesText(station_),
        QCoreApplication::translate("StationDetailScreen", "الخدمات"));
    gridHolder->setObjectName(QStringLiteral("infoGrid"));
    layout->addWidget(gridHolder);
    return section;
}

QWidget* StationDetailContent::_shopsSection() {
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppSpacing::sm);
    auto* heading = new QHBoxLayout;
    heading->addWidget(
        sectionTitle(QCoreApplication::translate("StationDetailScreen", "المتاجر"), section));
    // Pushes the button to the end edge, with the title staying at the start.
    heading->addStretch(1);
    auto* showAll =
        new tk::Button(AppStyles::textButton(),
                       QCoreApplication::translate("StationDetailScreen", "عرض الكل"), section);
    showAll->setAccessibleName(QCoreApplication::translate("StationDetailScreen", "عرض الكل"));
    heading->addWidget(showAll);
    layout->addLayout(heading);
    // The layout is already installed on `section`, so the cards, made without a parent, become
    // its children when they are added.
    _addShopCards(layout);
    return section;
}

void StationDetailContent::_addShopCards(QVBoxLayout* layout) {
    // The same two sample shops for every station: the shops section has no
    // source of its own yet. Only the first card's book button leads anywhere.
    auto nothing = [] {};
    // The booking handler captures `this`, which outlives the card: the card sits inside this page
    // and is destroyed with it.
    auto* first = new ShopCard(
        QCoreApplication::translate("StationDetailScreen", "محل تجاري"),
        QCoreApplication::translate("StationDetailScreen", "متجر"), QStringLiteral("50,000"),
        QCoreApplication::translate("StationDetailScreen", "120 م²"), ShopStatus::available,
        nothing, nothing, [this] { open(this, routes::bookVisit(QStringLiteral("1"))); });
    auto* second = new ShopCard(QCoreApplication::translate("StationDetailScreen", "محل تجاري"),
                                QCoreApplication::translate("StationDetailScreen", "متجر"),
                                QStringLiteral("75,000"),
                                QCoreApplication::translate("StationDetailScreen", "80 م²"),
                                ShopStatus::reserved, nothing, nothing, nothing);
    layout->addWidget(first);
    layout->addWidget(second);
}

QWidget* StationDetailContent::_bottomBar() {
    auto* bar = new tk::BottomBar(AppStyles::bottomBar());
    bar->setObjectName(QStringLiteral("bottomBar"));
    auto* compare =
        new tk::Button(AppStyles::outlinedButton(),
                       QCoreApplication::translate("StationDetailScreen", "مقارنة"), bar);
    compare->setIconName(QStringLiteral("compare_arrows"));
    compare->setAccessibleName(QCoreApplication::translate("StationDetailScreen", "مقارنة"));
    compare->setObjectName(QStringLiteral("compareButton"));
    // The comparison is started before its page is opened, so the page finds this station in the
    // provider when it is built. The provider is given the plain `name`, not the `shownName()`
    // used for display. With `this` as the context, the connection ends with the page.
    connect(compare, &QAbstractButton::clicked, this, [this] {
        compareUnitsProvider().startFromStation(station_.name);
        open(this, routes::compare());
    });
    auto* book =
        new tk::Button(AppStyles::primaryButton(),
                       QCoreApplication::translate("StationDetailScreen", "حجز زيارة"), bar);
    book->setIconName(QStringLiteral("calendar_today"));
    book->setAccessibleName(QCoreApplication::translate("StationDetailScreen", "حجز زيارة"));
    book->setObjectName(QStringLiteral("bookButton"));
    bar->addWidget(compare, 1);
    bar->addWidget(book, 2);
    return bar;
}

// ---------------------------------------------------------------- screen

StationDetailScreen::StationDetailScreen(const QString& id, QWidget* parent)
    : QWidget(parent), id_(id) {
    // Until the station is there, a page with a back arrow over the load's state;
    // the station's own page brings its own title bar.
    page_ = addScreenPage(this, QString());
    states_ = makeStateStack();
    // A retry only asks the provider to load again; its outcome comes back through the
    // subscription below and is drawn by `_show` like the first load.
    connect(states_, &tk::StateStack::retryRequested, this,
            [this] { stationDetailProvider().refresh(id_); });
    page_->setBody(states_);
    // `page_` and `states_` must exist before this point, since `_show` uses both.
    station_ =
        stationDetailProvider().watch(id_, this, [this](const auto& value) { _show(value); });
    // Draws the value held at the moment of subscribing, so the screen does not start out blank
    // while waiting for a change.
    _show(station_.value());
}

// Every change of view passes through here, which keeps `content_` null outside the station view.
// Only the pointer is dropped, nothing is deleted. For the station view the caller sets `content_`
// right afterwards.
void StationDetailScreen::_enter(View view, const QString& title) {
    view_ = view;
    page_->setTitle(title);
    // The station's page has a title bar with its own back arrow, so showing this one too would
    // give two.
    page_->setTitleBarVisible(view != View::station);
    if (view != View::station) content_ = nullptr;
}

// Unwraps the value layer by layer, and the order matters: `value.value()` is dereferenced only
// once loading and error are ruled out, and the optional station only once `failed` is. Each
// branch ends in a return, so one value leads to one view at most.
void StationDetailScreen::_show(const tk::AsyncValue<Loaded<std::optional<Station>>>& value) {
    if (value.isLoading()) {
        // A reload keeps the page on screen; a retry after a failure spins.
        if ((view_ == View::loading && !content_) || view_ == View::failed) {
            _enter(View::loading, QString());
            states_->showLoading();
        }
        return;
    }
    if (value.hasError()) {
        _enter(View::error, kErrorTitle);
        states_->showError(value.errorMessage());
        return;
    }
    // The load did finish, but its result reports a failure. This is kept apart from the error
    // above: the title stays empty, the message comes from the result, and the next loading value
    // brings the spinner back.
    if (value.value()->failed) {
        _enter(View::failed, QString());
        states_->showError(value.value()->failureMessage);
        return;
    }
    const auto& station = value.value()->value;
    // A load that succeeded with an empty optional means there is no such station, so the empty
    // state is shown rather than an error.
    if (!station) {
        _enter(View::notFound, QString());
        states_->showEmpty(QString(), kNotFound);
        return;
    }
    // The station's page replaces the loading state: its title takes the focus.
    const bool toTitle = view_ != View::station;
    // Must come after `toTitle` is worked out, because it overwrites `view_`; the other way round
    // the comparison would always be false and the focus would never move.
    _enter(View::station, QString());
    // Each loaded value builds a whole new page, also when a station is already on screen, so
    // anything that holds the pointer from `content()` has to fetch it again after a reload.
    content_ = new StationDetailContent(*station);
    states_->setContent(content_);
    states_->showContent();
    // Skipped when a reload replaces one station page with another, so a refresh does not send a
    // reader back to the title.
    if (toTitle) focusLoadedTitle(this);
}

}  // namespace zarvel::app
