/*
 * Draws a clickable card by hand and opens the services route when it is clicked. The constructor
 * sets the click action, the accessible texts and the fixed height; paintEvent then does the whole
 * layout on each paint, with no child widgets. It paints the background first, then the tile and
 * the pill at opposite ends, and gives the title and subtitle whatever width is left between them.
 * Positions are counted from the start edge and passed through tk::Mirror, so one set of numbers
 * serves both reading directions.
 */
#include "app/widgets/dashboard_widgets/services_banner.h"

#include <QCoreApplication>
#include <QPainter>

#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {
namespace {

// The banner, laid out from the start edge:
//
//   +--------------------------------------------------------------+
//   |  [tile]  title .................................  (explore)  |
//   |          subtitle ..............................             |
//   +--------------------------------------------------------------+
constexpr int kHeight = 88;
// Only a hint for layouts; the card expands sideways, and the painting works from the real width.
constexpr int kPreferredWidth = 360;
constexpr qreal kInset = AppSpacing::lg;  // the tile and the pill from the edges
constexpr qreal kTile = 52;
constexpr qreal kTileRadius = 14;
// Leaves a symbol of 52 - 2 * 13 = 26 pixels across in the middle of the tile.
constexpr qreal kTileInset = 13;        // around its symbol
constexpr qreal kGap = AppSpacing::md;  // between the texts and their neighbours
// The total for both sides together, so it is added once to the text width and leaves 12 pixels on
// each side of the centred text.
constexpr qreal kPillSides = 24;        // the pill's padding, both sides
constexpr qreal kPillHeight = 30;

}  // namespace

ServicesBanner::ServicesBanner(QWidget* parent)
    : tk::Pressable(AppStyles::plainPressable(), parent) {
    setObjectName(QStringLiteral("ServicesBanner"));
    connect(this, &QAbstractButton::clicked, this, [this] { open(this, routes::services()); });
    // The title and subtitle are painted and not held by labels, so assistive tools get them from
    // here. The strings repeat those in paintEvent and should change together with them.
    setAccessibleName(QCoreApplication::translate("ServicesBanner", "خدمات الشركة"));
    setAccessibleDescription(
        QCoreApplication::translate("ServicesBanner", "تأجير، إدارة محطات، شراكات والمزيد"));
    tk::accessible::setRole(this, QAccessible::Button, true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
}

QSize ServicesBanner::sizeHint() const {
    return {kPreferredWidth, kHeight};
}

void ServicesBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = tk::plate::strokeRect(QRectF(rect()));
    QLinearGradient gradient(shape.topLeft(), shape.bottomRight());
    gradient.setColorAt(0, AppTheme::navyDeep);
    gradient.setColorAt(1, AppTheme::servicesBannerEnd);
    painter.setPen(QPen(AppTheme::borderSubtle, 1));
    painter.setBrush(gradient);
    painter.drawRoundedRect(shape, AppRadius::banner, AppRadius::banner);
    // The ring lies one pixel inside the card on each side, and its radius is one smaller to keep
    // the corners concentric.
    paintFocusRing(painter, shape.adjusted(1, 1, -1, -1), AppRadius::banner - 1);

    // Laid out from the start edge; mirrored for right to left.
    const tk::Mirror mirrored(this);
    // The text alignment has to follow the reading direction as well as the rectangles do.
    const Qt::Alignment start = mirrored.start();

    // Icon tile at the start edge.
    const QRectF tile = mirrored.atStart(kInset, (height() - kTile) / 2, {kTile, kTile});
    // Removes the border's pen. The pill further down relies on this too, and would get an outline
    // if it were painted before this line.
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::withOpacity(AppTheme::gold, AppOpacity::selected));
    painter.drawRoundedRect(tile, kTileRadius, kTileRadius);
    tk::icon::paint(painter,
                    tile.marginsRemoved(QMarginsF(kTileInset, kTileInset, kTileInset, kTileInset)),
                    QStringLiteral("support_agent"), AppTheme::gold);

    // The explore pill at the end edge.
    const QFont pillFont = AppTheme::font(TextStyle::labelMedium, QFont::Bold);
    const QString pillText = QCoreApplication::translate("ServicesBanner", "استكشف");
    // Measured from the translated text, so a longer translation widens the pill and narrows the
    // texts beside it.
    const qreal pillWidth = tk::text::width(pillFont, pillText) + kPillSides;
    const QRectF pill =
        mirrored.atEnd(kInset, (height() - kPillHeight) / 2, {pillWidth, kPillHeight});
    painter.setBrush(AppTheme::gold);
    painter.drawRoundedRect(pill, kPillHeight / 2, kPillHeight / 2);
    painter.setFont(pillFont);
    // Drawing text needs a pen again, after the one set to NoPen for the shapes.
    painter.setPen(AppTheme::onGold);
    painter.drawText(pill, Qt::AlignCenter, pillText);

    // Title and subtitle between them.
    const qreal textStart = kInset + kTile + kGap;
    // Subtracts the tile's side, the pill with its inset, and a gap next to each of them.
    const qreal textWidth = width() - textStart - kInset - pillWidth - kGap;
    // On a very narrow card the texts are left out, while the background, tile and pill are
    // already painted.
    if (textWidth <= 0) return;
    const QFont titleFont = AppTheme::font(TextStyle::rowTitle, QFont::Bold);
    const QFont subtitleFont = AppTheme::font(TextStyle::bodySmall);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int subtitleHeight = QFontMetrics(subtitleFont).height();
    // Centres the two lines as one block. With heights of 20 and 16 the title starts at (88 - 36)
    // / 2 = 26 and the subtitle at 46.
    const qreal top = (height() - titleHeight - subtitleHeight) / 2.0;
    painter.setFont(titleFont);
    painter.setPen(AppTheme::textPrimary);
    painter.drawText(mirrored(QRectF(textStart, top, textWidth, titleHeight)),
                     int(start | Qt::AlignVCenter),
                     tk::text::elided(this, titleFont,
                                      QCoreApplication::translate("ServicesBanner", "خدمات الشركة"),
                                      int(textWidth)));
    painter.setFont(subtitleFont);
    painter.setPen(AppTheme::textMuted);
    painter.drawText(mirrored(QRectF(textStart, top + titleHeight, textWidth, subtitleHeight)),
                     int(start | Qt::AlignVCenter),
                     tk::text::elided(this, subtitleFont,
                                      QCoreApplication::translate(
                                          "ServicesBanner", "تأجير، إدارة محطات، شراكات والمزيد"),
                                      int(textWidth)));
}

}  // namespace zarvel::app
