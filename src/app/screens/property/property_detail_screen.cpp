/*
 * Shows one unit, found by its id, and follows its record as it loads, fails or changes. The
 * constructor sets up a frame with a stack of states and subscribes to the record; each value then
 * goes through _show(), which picks a state, lets _enter() switch the title bar and the
 * bookkeeping, and fills the stack. A unit that may be viewed gets a page built afresh from its
 * listing, section by section. The widget pointers held by the screen refer to parts of that page,
 * so they are cleared or replaced whenever it gives way to a notice or to a newer page.
 */
#include "app/screens/property/property_detail_screen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/config/config.h"
#include "app/models/number_text.h"
#include "app/providers/listings_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/property/floating_panel.h"
#include "app/screens/property/gallery_frame.h"
#include "app/screens/property/status_chip.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_motion.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/platform_map.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/chip.h"
#include "toolkit/ui/feedback/page_dots.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/layout/collapsing_header_page.h"
#include "toolkit/ui/layout/fixed_grid.h"
#include "toolkit/ui/layout/flow_layout.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/paged_view.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/network_image.h"
#include "toolkit/ui/paint/shadow.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/info_tile.h"
#include "toolkit/ui/text/reading_order.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

constexpr int kHeaderHeight = 270;
constexpr int kLocationHeight = 170;
constexpr qreal kLocationRadius = 18;
constexpr int kEdge = AppSpacing::pageInset;
constexpr int kBottomSpace = 130;     // clear of the floating bottom bar
constexpr int kSectionTitleGap = 10;  // under a section's title
// The unit's facts (area, floor, station, district): three tiles a row, a
// little wider than tall.
constexpr int kSpecColumns = 3;
constexpr qreal kSpecRatio = 1.05;
constexpr int kSpecGap = 10;
constexpr int kMapsButtonInset = 10;  // from the preview's left and bottom edges
// The floating bar: inside its shadow's room, a little more on the price's side.
constexpr int kBarPriceSide = AppSpacing::lg;
constexpr int kBarPadding = AppSpacing::md;

// QT_TRANSLATE_NOOP only marks a literal for extraction and yields it unchanged. The context is
// therefore written twice, once for the extraction and once for the lookup, and the two must
// match.
const tk::TranslatedText kBack{"PropertyDetailScreen",
                               QT_TRANSLATE_NOOP("PropertyDetailScreen", "رجوع")};
const tk::TranslatedText kLoadFailed{
    "PropertyDetailScreen", QT_TRANSLATE_NOOP("PropertyDetailScreen", "تعذر تحميل الوحدة")};
const tk::TranslatedText kDetailsTitle{"PropertyDetailScreen",
                                       QT_TRANSLATE_NOOP("PropertyDetailScreen", "تفاصيل الوحدة")};
const tk::TranslatedText kUnavailable{
    "PropertyDetailScreen",
    QT_TRANSLATE_NOOP("PropertyDetailScreen", "هذه الوحدة غير متاحة حالياً")};
const tk::TranslatedText kPriceOnContact{
    "PropertyDetailScreen", QT_TRANSLATE_NOOP("PropertyDetailScreen", "السعر عند التواصل")};
const tk::TranslatedText kContactForPrice{"PropertyDetailScreen",
                                          QT_TRANSLATE_NOOP("PropertyDetailScreen", "تواصل للسعر")};
const tk::TranslatedText kBook{"PropertyDetailScreen",
                               QT_TRANSLATE_NOOP("PropertyDetailScreen", "احجز زيارة")};
const tk::TranslatedText kOpenInMaps{"PropertyDetailScreen",
                                     QT_TRANSLATE_NOOP("PropertyDetailScreen", "فتح في الخرائط")};
// The key under which the notice is added to the stack and later shown; both calls must use the
// same one.
const QString kUnavailableView = QStringLiteral("unavailable");

// Section titles: bold, one size above the body text.
QLabel* sectionTitle(const QString& text) {
    auto* label =
        textLabel(text, T::font(TextStyle::sectionTitle), T::textColor(TextStyle::sectionTitle));
    // The space around a title is part of the label, because the page body and the sections stack
    // their widgets with no spacing of their own.
    label->setContentsMargins(0, AppSpacing::xl, 0, kSectionTitleGap);
    tk::accessible::setHeading(label, text);
    return label;
}

// Gives a section the page's side inset, which the body layout leaves at zero. The holder becomes
// the child's parent.
QWidget* paddedRow(QWidget* child) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(kEdge, 0, kEdge, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
    return holder;
}

}  // namespace

// The yearly test has to come first, since "EGP/Y" also starts with "EGP". So "egp/year" gives the
// yearly label, "EGP/month" and a bare "EGP" the monthly one, and "USD" comes back just as it was
// passed in, letter case included.
QString PropertyDetailScreen::_currencyLabel(const QString& priceUnit) {
    const QString upper = priceUnit.toUpper();
    if (upper.startsWith(QLatin1String("EGP/Y")))
        return QCoreApplication::translate("PropertyDetailScreen", "جنيه / سنة");
    if (upper.startsWith(QLatin1String("EGP")))
        return QCoreApplication::translate("PropertyDetailScreen", "جنيه / شهرياً");
    return priceUnit;
}

// A price of zero or below counts as no price. _priceRow() tests the same limit to choose its
// layout, so a change here has to be made there too.
QString PropertyDetailScreen::headerPriceText(const Listing& listing) {
    return listing.price > 0 ? fixedText(listing.price, 0) : kPriceOnContact;
}

QString PropertyDetailScreen::barPriceText(const Listing& listing) {
    if (listing.price <= 0) return kContactForPrice;
    return tk::text::readingOrder({listing.priceShort(), listing.currencyShort()});
}

// Needs both coordinates and refuses the exact pair 0, 0, while a single zero passes: 0, 31 is a
// location. _location() dereferences both values unchecked, so it may only be called when this
// returns true.
bool PropertyDetailScreen::hasLocation(const Listing& listing) {
    return listing.latitude && listing.longitude &&
           !(*listing.latitude == 0 && *listing.longitude == 0);
}

QString PropertyDetailScreen::mapsAddress(const Listing& listing) {
    // The fallback to 0 only keeps this defined for a listing without coordinates; the page asks
    // for the address after hasLocation() has passed.
    return mapCoordinatesAddress(
        Config::current().mapSearchBase,
        coordinatesText(listing.latitude.value_or(0), listing.longitude.value_or(0)));
}

PropertyDetailScreen::PropertyDetailScreen(const QString& id, QWidget* parent)
    : QWidget(parent), id_(id) {
    // Until the unit is there, a page with a back arrow over the load's state;
    // the unit's own page brings its own title bar.
    frame_ = addScreenPage(this, QString());
    states_ = makeStateStack();
    // A retry only asks for a refresh; the outcome comes back through the watch below.
    connect(states_, &tk::StateStack::retryRequested, this,
            [this] { listingDetailProvider().refresh(id_); });
    // Built once and kept under its key, so this page can hold nothing that depends on a listing.
    states_->addView(kUnavailableView, _unavailablePage());
    frame_->setBody(states_);
    listing_ =
        listingDetailProvider().watch(id_, this, [this](const auto& value) { _show(value); });
    // Shows what the watch holds at this moment; later values come through the callback. Both need
    // frame_ and states_, so the subscription comes after the two are set up.
    _show(listing_.value());
}

QString PropertyDetailScreen::counterText() const {
    // The cast holds because _gallery() stores nothing but a CounterPlate here. The pointer is
    // null with fewer than two pictures or with no unit page, and the text is then empty.
    auto* counter = static_cast<CounterPlate*>(counter_);
    return counter ? counter->text() : QString();
}

// The order of the tests matters: the loaded value is dereferenced only once loading and error
// have been ruled out.
void PropertyDetailScreen::_show(const tk::AsyncValue<Loaded<std::optional<Listing>>>& value) {
    if (value.isLoading()) {
        // A reload keeps the unit page on screen; a retry after a failure spins.
        if ((view_ == View::loading && !page_) || view_ == View::failed) {
            _enter(View::loading, QString());
            states_->showLoading();
        }
        // Nothing is read from a value that is still loading; the unit, unavailable and error
        // views stay up until a result arrives.
        return;
    }
    // Here the load itself ended in an error, which gets a fixed text. Below, a result did arrive
    // but reports a failure, and brings its own message.
    if (value.hasError()) {
        _enter(View::error, QString());
        states_->showError(kLoadFailed);
        return;
    }
    if (value.value()->failed) {
        _enter(View::failed, kDetailsTitle);
        states_->showError(value.value()->failureMessage);
        return;
    }
    const std::optional<Listing>& listing = value.value()->value;
    // A missing listing and one with any status other than available or "reserved" end in the same
    // notice.
    const bool viewable =
        listing && (listing->isAvailable() || listing->status == QLatin1String("reserved"));
    if (!viewable) {
        _enter(View::unavailable, kDetailsTitle);
        states_->showView(kUnavailableView);
        return;
    }
    // The unit's page replaces the loading state, whose only control is the way
    // back: whatever had the focus here, the unit's title takes it.
    const QWidget* focused = QApplication::focusWidget();
    // Worked out before _enter() overwrites view_ and before setContent() replaces the page, as
    // either would change the answer. When a unit is already on screen this is false, so a reload
    // does not pull the focus back to the title.
    const bool toTitle = view_ != View::unit && (!focused || isAncestorOf(focused) ||
                                                 !tk::accessible::focusOnControlIn(this));
    _enter(View::unit, QString());
    states_->setContent(_unitPage(*listing));
    states_->showContent();
    // Kept as a copy, since the value passed in may not outlive this call; _enter() resets it for
    // the other views.
    shown_ = listing;
    // Comes last, when the new page is in place and has a title to focus.
    if (toTitle) focusLoadedTitle(this);
}

void PropertyDetailScreen::_enter(View view, const QString& title) {
    // A notice's title replaces the one shown while it loaded, once it is on
    // screen (the unit's own is given the focus where its page is built).
    if (view != View::unit && !tk::accessible::focusOnControlIn(this))
        QTimer::singleShot(0, this, [this] { focusLoadedTitle(this); });
    view_ = view;
    frame_->setTitle(title);
    // The unit page brings its own title bar, and two would otherwise stand one above the other.
    frame_->setTitleBarVisible(view != View::unit);
    if (view == View::unit) return;
    // Only forgets the widgets and deletes none of them. _show() tests page_ and counterText()
    // tests counter_, so a pointer left behind would speak for a page no longer shown.
    shown_.reset();
    page_ = nullptr;
    gallery_ = nullptr;
    dots_ = nullptr;
    counter_ = nullptr;
    map_ = nullptr;
    mapsButton_ = nullptr;
    bookButton_ = nullptr;
}

QWidget* PropertyDetailScreen::_unavailablePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // This stretch and the equal one at the end centre the notice vertically.
    layout->addStretch(1);
    layout->addWidget(new tk::IconView(QStringLiteral("lock"), AppIconSize::notice, T::textMuted,
                                       tk::IconVariant::outlined, page),
                      0, Qt::AlignHCenter);
    layout->addSpacing(AppSpacing::lg);
    auto* text =
        textLabel(kUnavailable, T::font(TextStyle::bodyLarge, QFont::Bold), T::textPrimary, page);
    text->setObjectName(QStringLiteral("unavailableText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addSpacing(AppSpacing::xl);
    auto* back = new tk::Button(AppStyles::outlinedButton(), kBack, page);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAccessibleName(kBack);
    connect(back, &QAbstractButton::clicked, this, [this] { goBack(this); });
    layout->addWidget(back, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return page;
}

// Builds the whole page anew for each loaded value and reuses nothing from the one before, so a
// reload starts again at the first picture. The price, chips and facts are added for any unit; the
// location, description and features are left out, heading included, when the listing has none.
QWidget* PropertyDetailScreen::_unitPage(const Listing& listing) {
    currentImage_ = 0;
    page_ = new tk::CollapsingHeaderPage(AppStyles::titleBar(), kHeaderHeight);
    page_->setZoomOnOverPull(false);
    page_->titleBar()->setTitle(listing.title);
    showBackArrow(page_->titleBar(), this);
    page_->setHeader(_gallery(listing));
    // The title over the open gallery, above its dots, on a shade for the
    // pictures; the bar takes it over as the header collapses.
    page_->setExpandedTitle(T::font(TextStyle::titleBar), T::textColor(TextStyle::titleBar),
                            {kEdge, 0, kEdge, AppSpacing::xxl}, T::imagePlate);
    auto* bodyWidget = new QWidget;
    auto* body = new QVBoxLayout(bodyWidget);
    // The bottom bar floats over the content, so the extra room lets the last section scroll clear
    // of it.
    body->setContentsMargins(0, kEdge, 0, kBottomSpace);
    body->setSpacing(0);
    body->addWidget(paddedRow(_priceRow(listing)));
    body->addSpacing(AppSpacing::md);
    body->addWidget(paddedRow(_chipsRow(listing)));
    body->addWidget(paddedRow(_attributesGrid(listing)));
    // _enter() leaves the pointers alone for the unit view. After a reload that lost its location
    // they would otherwise still point into the old page.
    map_ = nullptr;
    mapsButton_ = nullptr;
    if (hasLocation(listing)) body->addWidget(paddedRow(_location(listing)));
    if (!listing.description.isEmpty()) body->addWidget(paddedRow(_description(listing)));
    if (!listing.features.isEmpty()) body->addWidget(paddedRow(_features(listing)));
    // Takes up spare height, so a short page keeps its sections together at the top.
    body->addStretch(1);
    page_->setColumnWidth(AppWidth::column);
    page_->contentLayout()->addWidget(tk::centredColumn(bodyWidget, AppWidth::column));
    page_->setBottomBar(_bottomBar(listing), tk::CollapsingHeaderPage::BottomBarMode::floating,
                        {AppSpacing::md, 0, AppSpacing::md, AppSpacing::md});
    return page_;
}

QWidget* PropertyDetailScreen::_gallery(const Listing& listing) {
    // Set ahead of _setCurrentImage(), which writes it into the counter.
    imageCount_ = static_cast<int>(listing.images.size());
    // Cleared before the early return, so a unit without pictures does not keep pointers from an
    // earlier page.
    gallery_ = nullptr;
    dots_ = nullptr;
    counter_ = nullptr;
    if (listing.images.isEmpty()) return new EmptyGallery;

    gallery_ = new tk::PagedView;
    gallery_->setObjectName(QStringLiteral("gallery"));
    gallery_->setAccessibleName(QCoreApplication::translate("PropertyDetailScreen", "صور الوحدة"));
    gallery_->setFocusPolicy(Qt::StrongFocus);
    for (const QString& address : listing.images) {
        auto* picture = new tk::NetworkImage;
        // Both painters are set before the address, so they are in place whenever loading starts.
        picture->setLoadingPainter(
            [](QPainter& p, const QRectF& area) { p.fillRect(area, T::surfaceRaised); });
        picture->setFailurePainter([](QPainter& p, const QRectF& area) {
            paintPicturePlaceholder(p, area, QStringLiteral("broken_image"));
        });
        picture->setUrl(QUrl(address));
        gallery_->addPage(picture);
    }
    CounterPlate* counter = nullptr;
    // A single picture gets no counter. The local keeps the CounterPlate type that the frame's
    // constructor asks for.
    if (imageCount_ >= 2) counter = new CounterPlate(nullptr);
    counter_ = counter;
    dots_ = new tk::PageDots(AppStyles::galleryDots());
    dots_->setCount(imageCount_);
    connect(gallery_, &tk::PagedView::pageChanged, this,
            [this](int index) { _setCurrentImage(index); });
    auto* frame = new GalleryFrame(gallery_, counter, dots_);
    // Has to follow the frame's construction: the counter gets its first text and width here, and
    // the frame that places it is found through its parent.
    _setCurrentImage(0);
    return frame;
}

void PropertyDetailScreen::_setCurrentImage(int index) {
    currentImage_ = index;
    if (dots_) dots_->setCurrent(index);
    if (auto* counter = static_cast<CounterPlate*>(counter_)) {
        // The index counts from 0 and the text from 1, so index 2 of 5 pictures reads "3/5".
        counter->setText(QString::number(index + 1) + QLatin1Char('/') +
                         QString::number(imageCount_));
        // setText() has just resized the plate from its left corner, so the frame must move it to
        // keep 14 from the right edge. In a frame 400 wide, a plate of 50 goes to 336 and one of
        // 58 to 328. GalleryFrame has no Q_OBJECT, which rules out qobject_cast.
        if (auto* frame = dynamic_cast<GalleryFrame*>(counter->parentWidget())) frame->place();
    }
}

QWidget* PropertyDetailScreen::_priceRow(const Listing& listing) {
    // As wide as drawn for a phone-wide window, also on a wide one: the status
    // stays beside the price rather than across the column.
    auto* holder = new QWidget;
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    auto* row = new QWidget(holder);
    // Once the row reaches this width, the empty stretch after it takes the rest of the column.
    row->setMaximumWidth(AppWidth::drawnGrid(kEdge));
    holderLayout->addWidget(row, 1);
    holderLayout->addStretch(0);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppSpacing::md);
    auto* column = new QVBoxLayout;
    column->setSpacing(AppSpacing::xs);
    QLabel* price = nullptr;
    if (listing.price > 0) {
        // Rich text keeps the number and the currency on one baseline; the
        // backend's unit text is escaped.
        price = new QLabel(row);
        price->setTextFormat(Qt::RichText);
        const QFont large = T::font(TextStyle::priceLarge);
        const QFont unit = T::font(TextStyle::bodyMedium);
        // All seven values go in with one arg() call, which fills the markers in a single pass; a
        // "%1" inside the backend's unit text is therefore not taken for a marker. Both fonts must
        // be sized in pixels, because pixelSize() returns -1 for one sized in points.
        price->setText(
            QStringLiteral("<span style=\"font-size:%1px; font-weight:%2; color:%3\">"
                           "%4</span>&nbsp;<span style=\"font-size:%5px; color:%6\">"
                           "%7</span>")
                .arg(QString::number(large.pixelSize()), QString::number(large.weight()),
                     T::textColor(TextStyle::priceLarge).name(), headerPriceText(listing),
                     QString::number(unit.pixelSize()), T::textMuted.name(),
                     tk::text::capLine(_currencyLabel(listing.priceUnit)).toHtmlEscaped()));
        price->setFont(unit);
    } else {
        price = textLabel(kPriceOnContact, T::font(TextStyle::priceMedium),
                          T::textColor(TextStyle::priceMedium), row);
    }
    price->setObjectName(QStringLiteral("headerPrice"));
    makeReadable(price);
    // Follows both branches, so a unit without a price gets a spoken text too, and the markup is
    // not what is read out.
    tk::accessible::setName(price, listing.spokenPrice());
    column->addWidget(price);
    auto* title = textLabel(listing.title, T::font(TextStyle::titleMedium, QFont::DemiBold),
                            T::textPrimary, row);
    title->setObjectName(QStringLiteral("unitTitle"));
    title->setWordWrap(true);
    column->addWidget(title);
    layout->addLayout(column, 1);
    auto* status = new StatusChip(listing.statusInfo(), row);
    makeReadable(status);
    // Aligned to the top, the chip stays level with the price when a long title wraps.
    layout->addWidget(status, 0, Qt::AlignTop);
    return holder;
}

QWidget* PropertyDetailScreen::_chipsRow(const Listing& listing) {
    auto* row = new QWidget;
    auto* layout = new tk::FlowLayout(row, AppSpacing::sm, AppSpacing::sm);
    auto* type = new tk::Chip(AppStyles::infoChip(), listing.typeLabel(), row);
    type->setIconName(QStringLiteral("category"));
    type->setInteractive(false);
    makeReadable(type);
    layout->addWidget(type);
    if (listing.isFeatured) {
        // The star icon stands for the emoji: the interface font has no emoji
        // glyph, and a missing one would draw as an empty box.
        auto* featured =
            new tk::Chip(AppStyles::infoChip(),
                         QCoreApplication::translate("PropertyDetailScreen", "مميز"), row);
        featured->setObjectName(QStringLiteral("featuredChip"));
        featured->setIconName(QStringLiteral("star"));
        featured->setInteractive(false);
        makeReadable(featured);
        layout->addWidget(featured);
    }
    return row;
}

QWidget* PropertyDetailScreen::_attributesGrid(const Listing& listing) {
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        sectionTitle(QCoreApplication::translate("PropertyDetailScreen", "المواصفات")));
    auto* gridHolder = new QWidget(section);
    gridHolder->setObjectName(QStringLiteral("specGrid"));
    auto* grid = new tk::FixedGrid(kSpecColumns, kSpecRatio, kSpecGap, gridHolder);
    grid->setDesignWidth(AppWidth::drawnGrid(kEdge));
    grid->setFitToContent(true);  // a long value takes the room its row can give
    // Tiles fill the grid in the order of these calls, so a missing fact leaves no hole and the
    // next one moves up. The tile is returned so that a caller can adjust it further, as the area
    // does.
    auto add = [&](const QString& icon, const QString& value, const QString& label) {
        auto* tile = new tk::InfoTile(AppStyles::infoTile(), icon, value, label, gridHolder);
        makeReadable(tile);
        grid->addWidget(tile);
        return tile;
    };
    // Tests that a value is present, not its size: an area of 0 still gets a tile, while zero
    // parking spaces do not.
    if (listing.area)
        add(QStringLiteral("square_foot"),
            QCoreApplication::translate("PropertyDetailScreen", "%1 م²")
                .arg(fixedText(*listing.area, 0)),
            QCoreApplication::translate("PropertyDetailScreen", "المساحة"))
            ->setSpokenValue(Listing::spokenArea(*listing.area));
    if (listing.floor && !listing.floor->isEmpty())
        add(QStringLiteral("layers"), *listing.floor,
            QCoreApplication::translate("PropertyDetailScreen", "الدور"));
    if (listing.parkingSpaces > 0)
        add(QStringLiteral("local_parking"), QString::number(listing.parkingSpaces),
            QCoreApplication::translate("PropertyDetailScreen", "مواقف"));
    if (!listing.stationName.isEmpty())
        add(QStringLiteral("local_gas_station"), listing.stationName,
            QCoreApplication::translate("PropertyDetailScreen", "المحطة"));
    if (!listing.city.isEmpty()) {
        QString region = listing.city;
        // The governorate only follows a city and has no tile of its own. One arg() call with both
        // names keeps a marker inside the first from being filled with the second.
        if (!listing.governorate.isEmpty())
            region = QCoreApplication::translate("PropertyDetailScreen", "%1، %2")
                         .arg(listing.city, listing.governorate);
        add(QStringLiteral("location_on"), region,
            QCoreApplication::translate("PropertyDetailScreen", "المنطقة"));
    }
    layout->addWidget(gridHolder);
    return section;
}

// Requires hasLocation(), which _unitPage() checks before calling.
QWidget* PropertyDetailScreen::_location(const Listing& listing) {
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("locationSection"));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sectionTitle(QCoreApplication::translate("PropertyDetailScreen", "الموقع")));
    map_ =
        new DesktopMapPlaceholder(coordinatesText(*listing.latitude, *listing.longitude), section);
    map_->setFrame(kLocationRadius, Qt::transparent);
    map_->setFixedHeight(kLocationHeight);
    map_->setCompact(true);
    // A child of the map but in no layout, so its place comes from the Pin below.
    mapsButton_ = new tk::Button(AppStyles::mapsButton(), kOpenInMaps, map_);
    mapsButton_->setIconName(QStringLiteral("open_in_new"));
    mapsButton_->setAccessibleName(kOpenInMaps);
    mapsButton_->setObjectName(QStringLiteral("mapsButton"));
    const QString address = mapsAddress(listing);
    // Captures the address by value, because the listing is only a reference and may be gone by
    // the time of a click.
    connect(mapsButton_, &QAbstractButton::clicked, this, [address] { openMapAddress(address); });
    // Pinned 10 in from the map's left and bottom edges, whatever the direction.
    class Pin : public QObject {
    public:
        // With the map as its parent, the filter lives exactly as long as the widget it watches,
        // so nobody has to keep a pointer to it.
        Pin(QWidget* map, QWidget* button) : QObject(map), map_(map), button_(button) {
            map->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
                const QSize size = button_->sizeHint();
                // Qt updates the widget's size before it sends the resize event, so height() is
                // already the new one here. On a map 170 high, a button 36 high gets y = 170 - 10
                // - 36 = 124.
                button_->setGeometry(kMapsButtonInset,
                                     map_->height() - kMapsButtonInset - size.height(),
                                     size.width(), size.height());
                button_->raise();
            }
            // Lets the event go on to the map, which still has to handle it.
            return false;
        }

    private:
        QWidget* map_;
        QWidget* button_;
    };
    new Pin(map_, mapsButton_);
    layout->addWidget(map_);
    return section;
}

QWidget* PropertyDetailScreen::_description(const Listing& listing) {
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sectionTitle(QCoreApplication::translate("PropertyDetailScreen", "الوصف")));
    // Cairo's own line spacing is close to the 1.7 lines the page wants.
    auto* text = paragraphLabel(listing.description, T::font(TextStyle::bodyMedium), T::textPrimary,
                                section);
    text->setObjectName(QStringLiteral("description"));
    makeReadable(text);
    layout->addWidget(text);
    return section;
}

QWidget* PropertyDetailScreen::_features(const Listing& listing) {
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("featuresSection"));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        sectionTitle(QCoreApplication::translate("PropertyDetailScreen", "المميزات")));
    auto* chips = new QWidget(section);
    auto* flow = new tk::FlowLayout(chips, AppSpacing::sm, AppSpacing::sm);
    // Chips keep the listing's order, and a feature listed twice is shown twice.
    for (const QString& feature : listing.features) {
        auto* chip = new tk::Chip(AppStyles::featureChip(), feature, chips);
        chip->setInteractive(false);
        makeReadable(chip);
        flow->addWidget(chip);
    }
    layout->addWidget(chips);
    return section;
}

QWidget* PropertyDetailScreen::_bottomBar(const Listing& listing) {
    auto* panel = new FloatingPanel;
    panel->setObjectName(QStringLiteral("bottomBar"));
    auto* layout = new QHBoxLayout(panel);
    // FloatingPanel draws its surface this far inside the widget to leave room for the shadow, so
    // the contents need the same inset plus their own padding.
    const int m = FloatingPanel::kShadow;
    layout->setContentsMargins(m + kBarPriceSide, m + kBarPadding, m + kBarPadding,
                               m + kBarPadding);
    layout->setSpacing(AppSpacing::md);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* price = textLabel(barPriceText(listing), T::font(TextStyle::bodyLarge, QFont::Bold),
                            T::gold, panel);
    price->setObjectName(QStringLiteral("barPrice"));
    column->addWidget(price);
    if (!listing.stationName.isEmpty()) {
        auto* station = new ElidedLabel(listing.stationName, T::font(TextStyle::bodySmall),
                                        T::textMuted, panel);
        station->setObjectName(QStringLiteral("barStation"));
        column->addWidget(station);
    }
    // The text column takes the spare width and the button keeps its own size, so a long station
    // name gives way first.
    layout->addLayout(column, 1);
    bookButton_ = new tk::Button(AppStyles::bookButton(), kBook, panel);
    bookButton_->setIconName(QStringLiteral("event_available"));
    bookButton_->setAccessibleName(kBook);
    // Worked out now and captured by value for the same reason as the map's address; a reload
    // builds a new bar with a new path.
    const QString path = routes::bookVisit(listing.id);
    connect(bookButton_, &QAbstractButton::clicked, this, [this, path] { open(this, path); });
    layout->addWidget(bookButton_, 0, Qt::AlignVCenter);
    return panel;
}

}  // namespace zarvel::app
