/*
 * Builds web map addresses and shows a framed area whose button opens one of them in the browser.
 * A click goes through openInBrowser to address(), which joins the configured base with the
 * encoded query, and then through openMapAddress to the system launcher. The address is made anew
 * for each click and is not stored. setFrame and setCompact change only the look and can be called
 * at any time after construction.
 */
#include "app/widgets/platform_map.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

#include <string>

#include "app/config/config.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/platform/url_launcher.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/plate.h"

namespace zarvel::app {
namespace {

const tk::TranslatedText kButtonText{"PlatformMap",
                                     QT_TRANSLATE_NOOP("PlatformMap", "عرض الموقع على خرائط جوجل")};
const QString kSearchPath = QStringLiteral("/maps/search/");
const QString kQueryPrefix = QStringLiteral("?api=1&query=");
constexpr int kIconSize = 72;
constexpr int kCompactIconSize = 44;
constexpr int kPadding = AppSpacing::lg;
constexpr int kCompactPadding = 10;
constexpr int kCompactSpacing = AppSpacing::sm;

// Removes all trailing slashes, since kSearchPath begins with one and the joined address must not
// have two.
QString baseWithoutSlash(QString base) {
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base;
}

}  // namespace

// The input is encoded as UTF-8 first, so "é" becomes "%C3%A9" and a space becomes "%20". The
// result is plain ASCII, which makes fromLatin1 lossless.
QString encodeUriComponent(const QString& text) {
    // toPercentEncoding leaves letters, digits and - . _ ~ alone; the rest of
    // the unreserved marks are added here.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}

// Encoding keeps the query a single parameter: "a & b" becomes "a%20%26%20b", where a bare "&"
// would start another one.
QString mapSearchAddress(const QString& base, const QString& query) {
    return baseWithoutSlash(base) + kSearchPath + kQueryPrefix + encodeUriComponent(query);
}

// Not encoded, so the comma between the numbers stays a comma and does not turn into "%2C". Free
// text belongs in mapSearchAddress.
QString mapCoordinatesAddress(const QString& base, const QString& coordinates) {
    return baseWithoutSlash(base) + kSearchPath + kQueryPrefix + coordinates;
}

DesktopMapPlaceholder::DesktopMapPlaceholder(const QString& query, QWidget* parent)
    : QWidget(parent), query_(query) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(AppSpacing::lg, AppSpacing::lg, AppSpacing::lg, AppSpacing::lg);
    layout->setSpacing(AppSpacing::lg);
    layout->addStretch(1);
    icon_ = new tk::IconView(QStringLiteral("map"), kIconSize, AppTheme::goldDark,
                             tk::IconVariant::outlined, this);
    icon_->setOpacity(AppOpacity::map);
    layout->addWidget(icon_, 0, Qt::AlignHCenter);
    button_ = new tk::Button(AppStyles::mapButton(), kButtonText, this);
    button_->setIconName(QStringLiteral("open_in_new"));
    button_->setAccessibleName(kButtonText);
    layout->addWidget(button_, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    connect(button_, &tk::Button::clicked, this, &DesktopMapPlaceholder::openInBrowser);
    setAccessibleName(kButtonText);
}

// Swaps the symbol for a new one of the other size and adjusts the spacing around it. The final
// stretch goes from 1 to 2 against 1 above the symbol, so 90 spare pixels split into 30 above and
// 60 below. Both modes set each value, so the call can be repeated and undone.
void DesktopMapPlaceholder::setCompact(bool compact) {
    // The cast holds because the constructor installs a QVBoxLayout and nothing here replaces it.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* icon = new tk::IconView(QStringLiteral("map"), compact ? kCompactIconSize : kIconSize,
                                  AppTheme::goldDark, tk::IconVariant::outlined, this);
    icon->setOpacity(AppOpacity::map);
    delete layout->replaceWidget(icon_, icon);  // the old item is ours to free
    // Deleting the widget must wait until the layout has let go of it. The member is then pointed
    // at the new symbol, so that the next call replaces the right one.
    delete icon_;
    icon_ = icon;
    const int padding = compact ? kCompactPadding : kPadding;
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(compact ? kCompactSpacing : AppSpacing::lg);
    // Compact content sits a little above the middle, clear of the bottom corner.
    layout->setStretch(layout->count() - 1, compact ? 2 : 1);
    button_->setButtonStyle(compact ? AppStyles::compactMapButton() : AppStyles::mapButton());
}

// Until this is called the radius is 0 and the outline transparent, which gives square corners and
// no border.
void DesktopMapPlaceholder::setFrame(qreal radius, const QColor& outline) {
    radius_ = radius;
    outline_ = outline;
    update();
}

QString DesktopMapPlaceholder::address() const {
    return mapSearchAddress(Config::current().mapSearchBase, query_);
}

void openMapAddress(const QString& address) {
    // Strict mode makes QUrl reject a malformed address instead of trying to repair it, so the
    // encoding done above is not reinterpreted.
    tk::platform::UrlLauncher::instance().open(QUrl(address, QUrl::StrictMode));
}

void DesktopMapPlaceholder::openInBrowser() {
    openMapAddress(address());
}

void DesktopMapPlaceholder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = tk::plate::strokeRect(QRectF(rect()));
    QPainterPath path;
    path.addRoundedRect(shape, radius_, radius_);
    painter.fillPath(path, AppTheme::surface);
    // A fully transparent outline skips the stroke; the surface is filled either way.
    if (outline_.alpha() > 0) {
        painter.setPen(QPen(outline_, 1));
        painter.drawPath(path);
    }
}

}  // namespace zarvel::app
