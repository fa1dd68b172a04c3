/*
 * Shows one listing as a tappable card that keeps its own copy of the data. The picture and the
 * badges are child widgets, placed again on each resize, while the price, title, details and
 * location are painted straight onto the card below the picture. The text helpers feed the
 * painting, and some also feed the sentence given to a screen reader. The texts and badges come
 * from the copy taken at construction, and there is no setter, so changed data needs a new card.
 */
#include "app/screens/main/listing_card.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/network_image.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {
namespace {

constexpr qreal kRadius = AppRadius::listingCard;
// Fixed whatever the card's size: a taller card gains free space between the title and the
// details, not a taller picture.
constexpr int kPictureHeight = 118;
constexpr int kPadding = 10;
constexpr int kBadgeInset = 8;
constexpr int kRowIcon = AppIconSize::tiny;
constexpr qreal kPlaceholderIcon = 34;
constexpr qreal kLoadingShade = 0.4;  // the placeholder while the picture loads
// The status and "featured" plates over the picture.
constexpr qreal kBadgeRadius = 7;
constexpr QMargins kBadgePadding{AppSpacing::sm, 1, AppSpacing::sm, 1};
// 180 / 250 is 0.72, the same figure as the cell ratio that the feed's grid is built with.
constexpr QSize kPreferredSize{180, 250};
constexpr int kTextGap = AppSpacing::xs;  // between a price and its currency, a symbol and its text

// Margins and padding are zero because the card positions its children and text itself, measured
// from the widget's own edges.
tk::CardStyle listingCardStyle() {
    tk::CardStyle style = AppStyles::card();
    style.fill = AppTheme::surface;
    style.outline = AppTheme::borderSubtle;
    style.outlineWidth = 1;
    style.radius = kRadius;
    style.margins = {0, 0, 0, 0};
    style.padding = {0, 0, 0, 0};
    style.shadowed = false;
    return style;
}

QFont priceFont() {
    return AppTheme::font(TextStyle::bodyLarge, QFont::Bold);
}
QFont onRequestFont() {
    return AppTheme::font(TextStyle::cardText, QFont::Bold);
}
QFont currencyFont() {
    return AppTheme::font(TextStyle::labelSmall);
}
QFont titleFont() {
    return AppTheme::font(TextStyle::cardText, QFont::DemiBold);
}
QFont smallFont() {
    return AppTheme::font(TextStyle::labelSmall);
}

// Opacities multiply with what the painter already has, so at the loading shade of 0.4 the symbol
// is drawn at 0.4 times AppOpacity::muted. The save and restore pair keeps this from leaking into
// the caller's later drawing.
void paintPlaceholder(QPainter& painter, const QRectF& rect, qreal opacity) {
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.fillRect(rect, AppTheme::surfaceRaised);
    const qreal side = kPlaceholderIcon;
    const QRectF iconRect(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter.setOpacity(painter.opacity() * AppOpacity::muted);
    tk::icon::paint(painter, iconRect, QStringLiteral("image"), AppTheme::textMuted,
                    tk::IconVariant::outlined);
    painter.restore();
}

// Only the fill varies with the status; it is slightly see-through according to
// AppOpacity::overPicture, and the text colour is the same for every status.
PlateLabel::Look statusLook(AppStatusColor color) {
    PlateLabel::Look look;
    look.font = AppTheme::font(TextStyle::badge);
    look.text = AppTheme::onStatus;
    look.fill = AppTheme::withOpacity(AppTheme::statusColor(color), AppOpacity::overPicture);
    look.radius = kBadgeRadius;
    look.padding = kBadgePadding;
    return look;
}

PlateLabel::Look featuredLook() {
    PlateLabel::Look look;
    look.font = AppTheme::font(TextStyle::badge);
    look.text = AppTheme::gold;
    look.fill = AppTheme::imagePlate;
    look.outline = AppTheme::gold;
    look.radius = kBadgeRadius;
    look.padding = kBadgePadding;
    look.icon = QStringLiteral("star");
    return look;
}

}  // namespace

ListingCard::ListingCard(const Listing& listing, QWidget* parent)
    : tk::Card(listingCardStyle(), parent), listing_(listing) {
    setTappable(true);
    tk::accessible::setName(this, spokenText(listing_));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    picture_ = new tk::NetworkImage(this);
    // Lets a press on the picture reach the card, whose clicked signal opens the unit's page.
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The picture lies inside the 1 px outline, so its top corners use a radius 1 px smaller to
    // stay parallel with the card's. The bottom corners are square because the text area continues
    // below them.
    picture_->setCornerRadii(kRadius - 1, kRadius - 1, 0, 0);
    picture_->setLoadingPainter(
        [](QPainter& p, const QRectF& r) { paintPlaceholder(p, r, kLoadingShade); });
    picture_->setFailurePainter([](QPainter& p, const QRectF& r) { paintPlaceholder(p, r, 1.0); });
    // A listing without images passes an empty QUrl. Otherwise only the first image is used.
    picture_->setUrl(listing_.images.isEmpty() ? QUrl() : QUrl(listing_.images.first()));

    const StatusInfo status = listing_.statusInfo();
    status_ = new PlateLabel(status.label, statusLook(status.color), this);
    status_->setObjectName(QStringLiteral("statusBadge"));
    // For other listings featured_ stays null, which placeChildren() checks and callers of
    // featuredBadge() must expect.
    if (listing_.isFeatured) {
        // The star is drawn as a symbol (the interface font has no emoji), and
        // a reader says the word alone.
        featured_ = new PlateLabel(QCoreApplication::translate("ListingCard", "مميز"),
                                   featuredLook(), this);
        featured_->setObjectName(QStringLiteral("featuredBadge"));
    }
    connect(this, &tk::Card::clicked, this, &ListingCard::openProperty);
}

// A price of zero or below counts as not given and yields the on-request text; currencyText() uses
// the same test, so that text never gets a currency after it.
QString ListingCard::priceText() const {
    return listing_.price > 0 ? listing_.priceShort()
                              : QCoreApplication::translate("ListingCard", "السعر عند التواصل");
}

QString ListingCard::currencyText() const {
    return listing_.price > 0 ? listing_.currencyShort() : QString();
}

// Missing parts are left out together with their bullet, and the result is empty when neither is
// known. The area is rounded to a whole number, halves away from zero, so 119.5 shows as 120. A
// floor that is present but blank counts as missing.
QString ListingCard::detailsText(const Listing& listing) {
    QStringList parts;
    if (listing.area)
        parts << QCoreApplication::translate("ListingCard", "%1 م²")
                     .arg(static_cast<long long>(std::llround(*listing.area)));
    if (listing.floor && !listing.floor->isEmpty())
        parts << QCoreApplication::translate("ListingCard", "الدور %1").arg(*listing.floor);
    return parts.join(QStringLiteral(" • "));
}

// Takes the most precise place known: the station, then the city, and the type label when both are
// empty.
QString ListingCard::locationText(const Listing& listing) {
    if (!listing.stationName.isEmpty()) return listing.stationName;
    if (!listing.city.isEmpty()) return listing.city;
    return listing.typeLabel();
}

// Follows the same fallbacks as the visible card but uses the spoken forms of price and area, and
// adds the status and the featured word, which are otherwise seen only as badges.
QString ListingCard::spokenText(const Listing& listing) {
    // A dash between the unit and its area is a pause, not a word to say.
    const QString separator = QCoreApplication::translate("ListingCard", "، ");
    QStringList parts{QString(listing.title).replace(QStringLiteral(" - "), separator),
                      listing.spokenPrice(), locationText(listing)};
    if (listing.area) parts << Listing::spokenArea(*listing.area);
    if (listing.floor && !listing.floor->isEmpty())
        parts << QCoreApplication::translate("ListingCard", "الدور %1").arg(*listing.floor);
    parts << listing.statusInfo().label;
    if (listing.isFeatured) parts << QCoreApplication::translate("ListingCard", "مميز");
    // An empty QString compares equal to a null one, so this drops every blank part, such as a
    // missing title, and no doubled separator is read out.
    parts.removeAll(QString());
    return parts.join(separator);
}

QString ListingCard::detailsText() const {
    return detailsText(listing_);
}
QString ListingCard::locationText() const {
    return locationText(listing_);
}

QSize ListingCard::sizeHint() const {
    return kPreferredSize;
}

void ListingCard::openProperty() {
    open(this, routes::property(listing_.id));
}

void ListingCard::resizeEvent(QResizeEvent* event) {
    tk::Card::resizeEvent(event);
    placeChildren();
}

// The picture starts 1 px in so that the outline stays visible. Badges take their size hints; on a
// 180 px card a 50 px featured badge starts at 180 - 8 - 50 = 122. These are plain widget
// coordinates, so the status stays left and the featured badge right in both layout directions.
void ListingCard::placeChildren() {
    picture_->setGeometry(1, 1, width() - 2, kPictureHeight);
    const QSize statusSize = status_->sizeHint();
    status_->setGeometry(kBadgeInset, kBadgeInset, statusSize.width(), statusSize.height());
    if (featured_) {
        const QSize size = featured_->sizeHint();
        featured_->setGeometry(width() - kBadgeInset - size.width(), kBadgeInset, size.width(),
                               size.height());
    }
}

void ListingCard::paintEvent(QPaintEvent* event) {
    // The base class paints first, so the text lands on top of the card's surface.
    tk::Card::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The area for text under the picture. A 180 x 250 card gives x 10, y 128, width 160 and
    // height 250 - 118 - 20 = 112.
    const QRect body(kPadding, kPictureHeight + kPadding, width() - 2 * kPadding,
                     height() - kPictureHeight - 2 * kPadding);
    if (body.width() <= 0 || body.height() <= 0) return;
    // Lines are laid out from the start edge of the body; mirrored for right to left.
    const tk::Mirror mirror(layoutDirection(), QRectF(body));
    const Qt::Alignment start = mirror.start();
    // Insets are counted from the start and end edges, not left and right: a start inset of 20
    // leaves 20 px free on the right in a right-to-left layout.
    auto lineRect = [&](int top, int height, int startInset = 0, int endInset = 0) {
        return mirror(
            QRect(body.left() + startInset, top, body.width() - startInset - endInset, height));
    };

    // Price line: the short price and its currency, or the on-request text.
    int y = body.top();
    const QFont price = listing_.price > 0 ? priceFont() : onRequestFont();
    const int priceHeight = QFontMetrics(price).height();
    const QString priceShown = tk::text::elided(this, price, priceText(), body.width());
    painter.setFont(price);
    painter.setPen(AppTheme::gold);
    painter.drawText(lineRect(y, priceHeight), int(start | Qt::AlignVCenter), priceShown);
    const QString currency = currencyText();
    if (!currency.isEmpty()) {
        // Measures the price as shown, after any shortening, so the currency follows directly
        // behind it. The font must be the one the price was drawn with.
        const int used = tk::text::width(price, priceShown);
        const QRect rest = lineRect(y, priceHeight, used + kTextGap);
        painter.setFont(currencyFont());
        painter.setPen(AppTheme::textMuted);
        painter.drawText(rest, int(start | Qt::AlignVCenter),
                         tk::text::elided(this, currencyFont(), currency, rest.width()));
    }
    y += priceHeight;

    // Title, one line.
    const int titleHeight = QFontMetrics(titleFont()).height();
    painter.setFont(titleFont());
    painter.setPen(AppTheme::textPrimary);
    painter.drawText(lineRect(y, titleHeight), int(start | Qt::AlignVCenter),
                     tk::text::elided(this, titleFont(), listing_.title, body.width()));

    // Details and location sit at the bottom whatever the title's length.
    const int smallHeight = QFontMetrics(smallFont()).height();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a body ending at
    // row 239 and 14 px lines, the location starts at 226 and the details at 226 - 14 - 2 = 210.
    const int locationTop = body.bottom() + 1 - smallHeight;
    const int detailsTop = locationTop - smallHeight - 2;
    painter.setFont(smallFont());
    painter.setPen(AppTheme::textMuted);
    const QString details = detailsText();
    // Without details the row stays blank; the location line does not move up.
    if (!details.isEmpty())
        painter.drawText(lineRect(detailsTop, smallHeight), int(start | Qt::AlignVCenter),
                         tk::text::elided(this, smallFont(), details, body.width()));

    const int iconTop = locationTop + (smallHeight - kRowIcon) / 2;
    const QSizeF icon(kRowIcon, kRowIcon);
    tk::icon::paint(painter, mirror.atStart(0, iconTop, icon), QStringLiteral("location_on"),
                    AppTheme::textMuted, tk::IconVariant::outlined);
    // The symbol is picked by layout direction as well, since placing it at the end edge only
    // moves its rectangle.
    tk::icon::paint(painter, mirror.atEnd(0, iconTop, icon),
                    mirror.pick(QStringLiteral("chevron_right"), QStringLiteral("chevron_left")),
                    AppTheme::textMuted);
    // Room for a symbol and a gap is taken off both ends, so a long place name is shortened before
    // it reaches the pin or the chevron.
    const QRect text = lineRect(locationTop, smallHeight, kRowIcon + kTextGap, kRowIcon + kTextGap);
    painter.setFont(smallFont());
    painter.setPen(AppTheme::textMuted);
    painter.drawText(text, int(start | Qt::AlignVCenter),
                     tk::text::elided(this, smallFont(), locationText(), text.width()));
}

}  // namespace zarvel::app
