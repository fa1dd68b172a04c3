/*
 * Lays out one shop's page and handles its input. The constructor puts a collapsing header, a
 * column of sections and a bottom bar into page_; the private builders each return a widget
 * without a parent, which the caller then places. Collapse progress flows from page_ to the
 * header, which fades its painted title. The id reaches the screen through title() and the route
 * opened by book_. Keys that the focused control leaves unused arrive at keyPressEvent, which
 * tries them on page_'s scroll area.
 */
#include "app/screens/shop/shop_detail_screen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/shop/shop_header.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "app/widgets/circle_badge.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"

#include "toolkit/core/translated_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/interaction/scroll_keys.h"
#include "toolkit/ui/layout/bottom_bar.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/layout/collapsing_header_page.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/paragraph.h"
#include "toolkit/ui/text/reading_order.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

constexpr int kHeaderHeight = 200;
constexpr int kFeatureIcon = 22;
constexpr int kAvatar = 48;
constexpr int kAvatarIcon = 26;
constexpr int kVerifiedIcon = 24;
// Bottom margin of the scrolled column. It leaves free space after the last section, so the owner
// tile can be scrolled clear of the page's lower edge.
constexpr int kBottomSpace = 100;
// How far the header has collapsed when the title on it has faded out.
constexpr qreal kTitleGoneAt = 0.6;

// The sample owner; no source of shop owners exists.
const tk::TranslatedText kOwnerName{"ShopDetailScreen",
                                    QT_TRANSLATE_NOOP("ShopDetailScreen", "أحمد محمود")};

// The style shared by the feature tiles and the owner tile: the theme's glass card with wider
// padding at the sides than above and below. A change here alters both.
tk::CardStyle glassTile() {
    tk::CardStyle style = AppStyles::glassCard();
    style.padding = {AppSpacing::lg, AppSpacing::md, AppSpacing::lg, AppSpacing::md};
    return style;
}

// One feature: glass tile with a gold symbol, the label, and the value at the
// end; a reader hears `spoken` for the value when given.
QWidget* featureTile(const QString& icon, const QString& label, const QString& value,
                     const QString& spoken = {}) {
    auto* tile = new tk::Card(glassTile());
    tk::accessible::setRole(tile, QAccessible::StaticText);
    // The whole tile is read as one phrase, the label, a colon and the value. For the area tile
    // the label is followed by the spoken "120 متر مربع" while the screen shows "120 م²"; with
    // `spoken` empty the shown value is used.
    tile->setAccessibleName(label + QStringLiteral(": ") + (spoken.isEmpty() ? value : spoken));
    makeReadable(tile);
    auto* row = new QHBoxLayout;
    tile->contentLayout()->addLayout(row);
    row->setSpacing(AppSpacing::md);
    row->addWidget(new tk::IconView(icon, kFeatureIcon, T::gold, tk::IconVariant::filled, tile));
    row->addWidget(new CardText(label, T::font(TextStyle::bodyMedium), T::textPrimary, tile));
    // Pushes the value to the far end of the row, away from the symbol and label.
    row->addStretch(1);
    QFont valueFont = T::font(TextStyle::bodyMedium);
    valueFont.setWeight(QFont::DemiBold);
    auto* shown = new CardText(value, valueFont, T::textPrimary, tile);
    shown->setObjectName(QStringLiteral("value"));
    row->addWidget(shown);
    return tile;
}

}  // namespace

// id_ is set in the initialiser list because the body already needs it through title(). The id is
// taken as given, with no check: an empty one still builds the page, with a bare "#" in its title.
ShopDetailScreen::ShopDetailScreen(const QString& id, QWidget* parent) : QWidget(parent), id_(id) {
    setObjectName(QStringLiteral("ShopDetailScreen"));
    // Has Qt fill the widget with the palette's Window colour before painting, so the screen needs
    // no paintEvent of its own for a background.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    page_ = new tk::CollapsingHeaderPage(AppStyles::titleBar(), kHeaderHeight, this);
    page_->setZoomOnOverPull(false);
    page_->titleBar()->setTitle(title());
    showBackArrow(page_->titleBar(), this);
    // The same title goes to the title bar and to the header, which paints it itself. The header
    // is made without a parent and handed to page_ by setHeader.
    auto* header = new ShopHeader(title(), nullptr);
    page_->setHeader(header);
    // Maps collapse progress to the opacity of the header's title. At progress 0 it is 1, at 0.3
    // it is 1 - 0.3 / 0.6 = 0.5, and from 0.6 on std::min holds the quotient at 1, so the result
    // stays 0 and does not turn negative. Naming header as the context ends the connection when
    // the header is destroyed, so the captured pointer is not used after that.
    connect(page_, &tk::CollapsingHeaderPage::collapseChanged, header, [header](qreal progress) {
        header->setTitleOpacity(1 - std::min(1.0, progress / kTitleGoneAt));
    });

    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(AppSpacing::pageInset, AppSpacing::lg, AppSpacing::pageInset,
                            kBottomSpace);
    col->setSpacing(AppSpacing::xxl);
    col->addWidget(_priceRow());
    // Made as a child of body, then moved under its section by _section, which sets a new parent.
    auto* description = new tk::Paragraph(
        QCoreApplication::translate(
            "ShopDetailScreen",
            "محل تجاري واسع في محطة وقود رئيسية. مناسب لمطعم أو صيدلية أو سوبر ماركت. "
            "يتميز بموقع مميز وحركة مرور عالية."),
        T::font(TextStyle::bodyMedium), T::textMuted, body);
    description->setObjectName(QStringLiteral("description"));
    description->setLineHeight(AppLineHeight::body);
    makeReadable(description);
    col->addWidget(_section(QCoreApplication::translate("ShopDetailScreen", "الوصف"), description));
    col->addWidget(
        _section(QCoreApplication::translate("ShopDetailScreen", "المميزات"), _features()));
    col->addWidget(_section(QCoreApplication::translate("ShopDetailScreen", "المالك"), _owner()));
    // Gathers spare height below the sections when the page is taller than its content.
    col->addStretch(1);
    // The same width goes to the page and to the centred column around body. ShopHeader reads
    // AppWidth::column too when it places its title, so a new width has to be given in all three
    // places for the edges to line up.
    page_->setColumnWidth(AppWidth::column);
    page_->contentLayout()->addWidget(tk::centredColumn(body, AppWidth::column));
    // _bottomBar() is what creates call_ and book_; their accessors return null until this line
    // has run.
    page_->setBottomBar(_bottomBar(), tk::CollapsingHeaderPage::BottomBarMode::fixed);
    page_->scrollArea()->setAccessibleName(title());
    // Scrolled by keys from whichever control has the focus (keyPressEvent).
    page_->scrollArea()->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(page_);
}

// Passes the word and the number as two pieces, with the sign joined to the id: id "7" gives
// "متجر" and "#7". Computed on each call from id_, so the title bar, header and scroll area get
// the same text.
QString ShopDetailScreen::title() const {
    return tk::text::readingOrder(
        {QCoreApplication::translate("ShopDetailScreen", "متجر"), QStringLiteral("#") + id_});
}

// Puts the caption and amount in a column at the start and the availability badge at the end, with
// a stretch between them. The zero spacing keeps the caption close to its amount.
QWidget* ShopDetailScreen::_priceRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* price = new QVBoxLayout;
    price->setSpacing(0);
    price->addWidget(new CardText(QCoreApplication::translate("ShopDetailScreen", "السعر الشهري"),
                                  T::font(TextStyle::bodySmall), T::textColor(TextStyle::bodySmall),
                                  row));
    auto* amount =
        new CardText(QCoreApplication::translate("ShopDetailScreen", "50,000 ج.م"),
                     T::font(TextStyle::priceLarge), T::textColor(TextStyle::priceLarge), row);
    // The amount gets a spoken name that includes the caption, so it makes sense when a reader
    // lands on it alone. That name is a separate string with the price written again: a change to
    // the shown amount has to be made there too.
    amount->setObjectName(QStringLiteral("price"));
    // "ج.م" would be read letter by letter.
    tk::accessible::setName(
        amount, QCoreApplication::translate("ShopDetailScreen", "السعر الشهري 50,000 جنيه"));
    makeReadable(amount);
    price->addWidget(amount);
    layout->addLayout(price);
    layout->addStretch(1);
    // The badge uses one colour twice: solid for the text and thinned to the tint opacity for the
    // plate behind it.
    PlateLabel::Look look;
    look.font = T::font(TextStyle::cardText, QFont::DemiBold);
    look.text = T::success;
    look.fill = T::withOpacity(T::success, AppOpacity::tint);
    look.radius = AppRadius::badge;
    look.padding = {AppSpacing::md, AppSpacing::xs, AppSpacing::md, AppSpacing::xs};
    auto* badge =
        new PlateLabel(QCoreApplication::translate("ShopDetailScreen", "متاح"), look, row);
    badge->setObjectName(QStringLiteral("availability"));
    makeReadable(badge);
    layout->addWidget(badge, 0, Qt::AlignVCenter);
    return row;
}

// Wraps content under a heading and takes it over as a child of the new section. The content may
// arrive with another parent, as the description does, or with none, as the lists do. The title
// serves both as the visible text and as the heading's name for readers.
QWidget* ShopDetailScreen::_section(const QString& title, QWidget* content) {
    auto* section = new QWidget;
    auto* col = new QVBoxLayout(section);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppSpacing::md);
    QLabel* heading = textLabel(title, T::font(TextStyle::titleLarge),
                                T::textColor(TextStyle::titleLarge), section);
    tk::accessible::setHeading(heading, title);
    col->addWidget(heading);
    content->setParent(section);
    col->addWidget(content);
    return section;
}

QWidget* ShopDetailScreen::_features() {
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("features"));
    auto* col = new QVBoxLayout(list);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppSpacing::sm);
    // Only this tile passes a fourth argument, since its unit is an abbreviation with a
    // superscript; the other values are read as they are shown.
    col->addWidget(featureTile(QStringLiteral("square_foot"),
                               QCoreApplication::translate("ShopDetailScreen", "المساحة"),
                               QCoreApplication::translate("ShopDetailScreen", "120 م²"),
                               QCoreApplication::translate("ShopDetailScreen", "120 متر مربع")));
    col->addWidget(featureTile(QStringLiteral("location_on"),
                               QCoreApplication::translate("ShopDetailScreen", "الموقع"),
                               QCoreApplication::translate("ShopDetailScreen", "شارع رئيسي")));
    col->addWidget(featureTile(QStringLiteral("ac_unit"),
                               QCoreApplication::translate("ShopDetailScreen", "التجهيزات"),
                               QCoreApplication::translate("ShopDetailScreen", "مكيف")));
    col->addWidget(featureTile(QStringLiteral("local_parking"),
                               QCoreApplication::translate("ShopDetailScreen", "المرافق"),
                               QCoreApplication::translate("ShopDetailScreen", "موقف سيارات")));
    return list;
}

// Builds one tile that is read as a single phrase, the name and the standing. The name, standing
// and symbols inside are laid out by hand in the row.
QWidget* ShopDetailScreen::_owner() {
    auto* tile = new tk::Card(glassTile());
    tile->setObjectName(QStringLiteral("owner"));
    const QString standing = QCoreApplication::translate("ShopDetailScreen", "موثوق - 15 معاملة");
    tk::accessible::setRole(tile, QAccessible::StaticText);
    // Both values go in through one arg() call, which fills the markers in a single pass, so text
    // inside the name that looks like a marker is not replaced. The pattern is translatable, so a
    // language can change the comma or the order.
    tile->setAccessibleName(
        QCoreApplication::translate("ShopDetailScreen", "%1، %2").arg(kOwnerName, standing));
    makeReadable(tile);
    auto* row = new QHBoxLayout;
    tile->contentLayout()->addLayout(row);
    row->setSpacing(AppSpacing::md);
    auto* avatar = new CircleBadge(kAvatar, tile);
    avatar->setFill(T::withOpacity(T::gold, AppOpacity::tint));
    avatar->setIcon(QStringLiteral("person"), T::gold, kAvatarIcon);
    row->addWidget(avatar);
    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    auto* name = new CardText(kOwnerName, T::font(TextStyle::titleMedium),
                              T::textColor(TextStyle::titleMedium), tile);
    name->setObjectName(QStringLiteral("ownerName"));
    text->addWidget(name);
    text->addWidget(new CardText(standing, T::font(TextStyle::bodySmall),
                                 T::textColor(TextStyle::bodySmall), tile));
    // The text takes the free width, which moves the verified symbol to the end of the row.
    row->addLayout(text, 1);
    row->addWidget(new tk::IconView(QStringLiteral("verified"), kVerifiedIcon, T::success,
                                    tk::IconVariant::filled, tile));
    return tile;
}

QWidget* ShopDetailScreen::_bottomBar() {
    // Calling has no action yet: the button is shown and takes presses.
    call_ = new tk::Button(AppStyles::outlinedButton(),
                           QCoreApplication::translate("ShopDetailScreen", "اتصل"));
    call_->setObjectName(QStringLiteral("callButton"));
    call_->setIconName(QStringLiteral("phone"));
    call_->setAccessibleName(QCoreApplication::translate("ShopDetailScreen", "اتصل"));
    book_ = new tk::Button(AppStyles::primaryButton(),
                           QCoreApplication::translate("ShopDetailScreen", "احجز زيارة"));
    book_->setObjectName(QStringLiteral("bookButton"));
    book_->setIconName(QStringLiteral("calendar_today"));
    book_->setAccessibleName(QCoreApplication::translate("ShopDetailScreen", "احجز زيارة"));
    // id_ is read when the button is pressed, not when it is connected, through the captured this.
    // With this as the context, the connection ends together with the screen.
    connect(book_, &QAbstractButton::clicked, this, [this] { open(this, routes::bookVisit(id_)); });
    auto* bar = new tk::BottomBar(AppStyles::bottomBar());
    bar->setObjectName(QStringLiteral("bottomBar"));
    bar->addWidget(call_, 1);
    bar->addWidget(book_, 2);
    return bar;
}

// Qt passes a key press up from the focused child when that child ignores it, so scrolling works
// with either button focused. Accepting the event stops it here; any other key goes to the base
// class, which lets it travel on to the parent.
void ShopDetailScreen::keyPressEvent(QKeyEvent* event) {
    if (tk::scrollByKey(page_->scrollArea(), event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zarvel::app
