#include "app/screens/stations/station_row_card.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include "app/models/number_text.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/text/accessible.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

// Row card geometry (logical, left to right; mirrored when painting).
//
//   +---------------------------------------------------------------+
//   | [tile]  name ..................................   * 4.5       |
//   |         (pin) city، governorate ................  [open now]  |
//   | +-----------------------------------------------------------+ |
//   | | (store) 3 وحدة متاحة   (P) 20 موقف                      >  | |
//   | +-----------------------------------------------------------+ |
//   +---------------------------------------------------------------+
constexpr qreal kPad = 14;
constexpr qreal kTile = 52;
constexpr qreal kGap = 12;
constexpr qreal kStrip = 40;
constexpr int kCardHeight = static_cast<int>(kPad + kTile + kGap + kStrip + kPad);
constexpr qreal kMiddleX = kPad + kTile + kGap;
// The tile.
constexpr qreal kTileRadius = 15;
constexpr qreal kTileInset = 12;  // around its symbol
// The end column: the star and the rating above the opening badge.
constexpr qreal kStar = AppIconSize::row;
constexpr qreal kStarTop = 4;
constexpr qreal kRatingLead = 20;  // the star and its gap before the rating
constexpr qreal kRatingTop = 2;
constexpr qreal kRatingHeight = 22;
constexpr qreal kBadgeSides = 16;  // the opening badge's padding, both sides
constexpr qreal kBadgeTop = 30;
constexpr qreal kBadgeHeight = 22;
// The middle block: the name over the pin and the location.
constexpr qreal kNameHeight = 26;
constexpr qreal kPin = AppIconSize::tiny;
constexpr qreal kPinTop = 32;
constexpr qreal kLocationLead = 18;  // the pin and its gap before the location
constexpr qreal kLocationTop = 28;
constexpr qreal kLocationHeight = 22;
// The strip: its items' symbols, text gaps and the chevron at its end.
constexpr qreal kStripInset = 12;
constexpr qreal kStripIcon = AppIconSize::row;
constexpr qreal kStripIconTop = 11;
constexpr qreal kStripIconLead = 24;  // a symbol and its gap before the text
constexpr qreal kStripItemGap = 20;
constexpr qreal kChevron = AppIconSize::medium;
constexpr qreal kChevronTop = 10;

QFont nameFont() {
    return T::font(TextStyle::bodyLarge, QFont::Bold);
}
QFont smallFont() {
    return T::font(TextStyle::cardText);
}
QFont badgeFont() {
    return T::font(TextStyle::labelSmall, QFont::Bold);
}
QFont ratingFont() {
    return T::font(TextStyle::bodyMedium, QFont::Bold);
}
QFont stripFont() {
    return T::font(TextStyle::cardText, QFont::DemiBold);
}

const tk::CardStyle& rowCardStyle() {
    static const tk::CardStyle style = [] {
        tk::CardStyle s = AppStyles::card();
        s.radius = AppRadius::rowCard;
        s.margins = {0, 0, 0, 0};
        return s;
    }();
    return style;
}

// The row's 52 x 52 tile: a rounded diagonal gradient holding the fuel-station
// symbol.
void paintTile(QPainter& p, const QRectF& rect) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, T::navyDeep);
    gradient.setColorAt(1, T::withOpacity(T::navyDeep, AppOpacity::strong));
    QPainterPath path;
    path.addRoundedRect(rect, kTileRadius, kTileRadius);
    p.fillPath(path, gradient);
    tk::icon::paint(p, rect.adjusted(kTileInset, kTileInset, -kTileInset, -kTileInset),
                    QStringLiteral("local_gas_station"), T::gold);
}

// The tile is alike in every row: painted once per pixel ratio (and again once
// fonts arrive), and copied where it lands on whole device pixels.
void drawTile(QPainter& p, const QRectF& rect) {
    const QPointF at = p.deviceTransform().map(rect.topLeft());
    const qreal ratio = p.device()->devicePixelRatioF();
    if (at != at.toPoint() || p.deviceTransform().type() > QTransform::TxScale) {
        paintTile(p, rect);
        return;
    }
    static QPixmap tile;
    static int generation = -1;
    if (tile.isNull() || tile.devicePixelRatio() != ratio ||
        generation != tk::TextLine::generation()) {
        QPixmap pixmap(QSize(kTile, kTile) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHints(p.renderHints());
        paintTile(painter, QRectF(0, 0, kTile, kTile));
        painter.end();
        tile = pixmap;
        generation = tk::TextLine::generation();
    }
    p.drawPixmap(rect.topLeft(), tile);
}

}  // namespace

StationRowCard::StationRowCard(const Station& station, QWidget* parent)
    : tk::Card(rowCardStyle(), parent), station_(station) {
    setFixedHeight(kCardHeight);
    setTappable(true);
    _nameForReaders();
    connect(this, &tk::Card::clicked, this, [this] { open(this, routes::station(station_.id)); });
}

bool StationRowCard::setStation(const Station& station) {
    const bool alike = station_.id == station.id && showsAlike(station_, station);
    station_ = station;
    if (alike) return false;
    lines_.width = -1;
    _nameForReaders();
    update();
    return true;
}

int StationRowCard::rowHeight() {
    return kCardHeight;
}

bool StationRowCard::showsAlike(const Station& a, const Station& b) {
    return a.name == b.name && a.city == b.city && a.governorate == b.governorate &&
           a.rating == b.rating && a.isOpen == b.isOpen && a.availableShops == b.availableShops &&
           a.parkingSpaces == b.parkingSpaces;
}

void StationRowCard::_nameForReaders() {
    tk::accessible::setName(this, station_.shownName());
    tk::accessible::setDescription(this, accessibleDescriptionOf(station_));
}

QString StationRowCard::accessibleDescriptionOf(const Station& station) {
    return locationText(station) + QStringLiteral(" • ") + openingText(station);
}

// The texts are shaped when the row first paints at a width and kept: a repaint
// (hover, scrolling) draws their glyphs only.
const StationRowCard::Lines& StationRowCard::lines() {
    const int w = width();
    const Qt::LayoutDirection direction = layoutDirection();
    const int generation = tk::TextLine::generation();
    if (lines_.width == w && lines_.direction == direction && lines_.generation == generation)
        return lines_;
    Lines& l = lines_;
    l.width = w;
    l.direction = direction;
    l.generation = generation;
    l.rating = tk::TextLine(ratingText(station_), ratingFont(), direction);
    l.opening = tk::TextLine(openingText(station_), badgeFont(), direction);
    l.units = tk::TextLine(unitsText(station_), stripFont(), direction);
    l.parking = tk::TextLine(parkingText(station_), stripFont(), direction);
    l.endColumn = std::max(l.opening.width() + kBadgeSides, l.rating.width() + kRatingLead);
    const qreal middleW = std::max<qreal>(0, w - kPad - l.endColumn - kGap - kMiddleX);
    l.name = tk::TextLine::elided(station_.shownName(), nameFont(), direction,
                                  static_cast<int>(middleW));
    l.location =
        tk::TextLine::elided(locationText(station_), smallFont(), direction,
                             static_cast<int>(std::max<qreal>(0, middleW - kLocationLead)));
    return l;
}

// The whole row is painted by the card itself: one widget per row, nothing to
// lay out inside it.
void StationRowCard::paintEvent(QPaintEvent*) {
    const Lines& l = lines();
    QPainter p(this);
    paintCard(p);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal w = width();
    // Logical rectangles are laid out left to right and mirrored here.
    const tk::Mirror vis(this);
    const int start = vis.start() | Qt::AlignVCenter;
    // The name, location and rating lines are taller than the rects that place
    // them, so drawText would clip them; a clip costs more than the text, and
    // only the glyphs' height needs one (they were cut to the width).
    auto fit = [&](const tk::TextLine& line, const QRectF& rect) {
        const QRectF ink = line.inkRect(rect, start);
        return ink.top() >= rect.top() && ink.bottom() <= rect.bottom() ? start | Qt::TextDontClip
                                                                        : start;
    };

    drawTile(p, vis({kPad, kPad, kTile, kTile}));

    // End column: rating above the opening badge.
    const QColor openColor = station_.isOpen ? T::success : T::danger;
    const qreal badgeW = l.opening.width() + kBadgeSides;
    const qreal ratingW = l.rating.width() + kRatingLead;
    const qreal columnX = w - kPad - l.endColumn;
    const QRectF ratingText = vis({w - kPad - ratingW + kRatingLead, kPad + kRatingTop,
                                   ratingW - kRatingLead, kRatingHeight});
    const QRectF star = vis({w - kPad - ratingW, kPad + kStarTop, kStar, kStar});
    tk::icon::paint(p, star, QStringLiteral("star"), T::gold);
    p.setPen(T::textPrimary);
    l.rating.draw(p, ratingText, fit(l.rating, ratingText));
    const QRectF badge = vis({w - kPad - badgeW, kPad + kBadgeTop, badgeW, kBadgeHeight});
    tk::plate::paint(
        p, badge,
        {T::withOpacity(openColor, AppOpacity::mark), Qt::transparent, 0, AppRadius::badge});
    p.setPen(openColor);
    l.opening.draw(p, badge, Qt::AlignCenter);

    // Middle block: name, then the location line.
    const qreal middleW = std::max<qreal>(0, columnX - kGap - kMiddleX);
    p.setPen(T::textPrimary);
    const QRectF name = vis({kMiddleX, kPad, middleW, kNameHeight});
    l.name.draw(p, name, fit(l.name, name));
    tk::icon::paint(p, vis({kMiddleX, kPad + kPinTop, kPin, kPin}), QStringLiteral("location_on"),
                    T::textMuted);
    p.setPen(T::textMuted);
    const qreal locationW = std::max<qreal>(0, middleW - kLocationLead);
    const QRectF location =
        vis({kMiddleX + kLocationLead, kPad + kLocationTop, locationW, kLocationHeight});
    l.location.draw(p, location, fit(l.location, location));

    // Info strip.
    const qreal stripY = kPad + kTile + kGap;
    const QRectF strip = vis({kPad, stripY, w - 2 * kPad, kStrip});
    tk::plate::paint(
        p, strip,
        {T::withOpacity(T::surfaceRaised, AppOpacity::muted), Qt::transparent, 0, AppRadius::tile});
    qreal x = kPad + kStripInset;
    p.setPen(T::textPrimary);
    auto item = [&](const QString& icon, const tk::TextLine& text) {
        tk::icon::paint(p, vis({x, stripY + kStripIconTop, kStripIcon, kStripIcon}), icon, T::gold);
        x += kStripIconLead;
        const qreal textW = text.width();
        text.draw(p, vis({x, stripY, textW, kStrip}), start);
        x += textW + kStripItemGap;
    };
    item(QStringLiteral("storefront"), l.units);
    item(QStringLiteral("local_parking"), l.parking);
    tk::icon::paint(
        p, vis({w - kPad - kStripInset - kChevron, stripY + kChevronTop, kChevron, kChevron}),
        vis.pick(QStringLiteral("chevron_right"), QStringLiteral("chevron_left")), T::textMuted);
}

QString StationRowCard::locationText(const Station& station) {
    return QCoreApplication::translate("StationRowCard", "%1، %2")
        .arg(station.city, station.governorate);
}

QString StationRowCard::ratingText(const Station& station) {
    return decimalText(station.rating);
}

QString StationRowCard::openingText(const Station& station) {
    return station.isOpen ? QCoreApplication::translate("StationRowCard", "مفتوح الآن")
                          : QCoreApplication::translate("StationRowCard", "مغلق");
}

QString StationRowCard::unitsText(const Station& station) {
    return QCoreApplication::translate("StationRowCard", "%n وحدة متاحة", nullptr,
                                       station.availableShops);
}

QString StationRowCard::parkingText(const Station& station) {
    return QCoreApplication::translate("StationRowCard", "%n موقف", nullptr, station.parkingSpaces);
}

}  // namespace zarvel::app
