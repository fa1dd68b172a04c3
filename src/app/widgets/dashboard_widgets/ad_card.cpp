/*
 * Builds one banner as a clickable card from two stacked children: a network picture, and an
 * overlay above it that draws the shade, texts, plate, border and focus ring. The card's own paint
 * event is empty, so all that is visible comes from those two. The picture falls back on gradient
 * painters while it loads or when it fails, and the overlay reads the banner from the card at each
 * repaint. Both children let the mouse through, so a tap lands on the card and runs the callback.
 */
#include "app/widgets/dashboard_widgets/ad_card.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/network_image.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {

namespace {

constexpr qreal kFallbackIcon = 48;
// The shade over the picture, from the bottom end corner: full, then gone.
constexpr qreal kShadeFull = 0.05;
constexpr qreal kShadeGone = 0.7;
// The texts' room inside the card: on the sides, over and under them.
constexpr int kTextSide = 16;
constexpr int kTextTop = 12;
constexpr int kTextBottom = 14;
// The advertisement plate: its distance from the corner and its side padding.
constexpr int kPlateOffset = 12;
constexpr int kPlatePadding = 8;

QPainterPath roundedPath(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The look of a banner without a usable picture.
void paintFallback(QPainter& painter, const QRectF& rect, bool withIcon) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, AppTheme::navyDeep);
    gradient.setColorAt(1, AppTheme::bannerFallbackEnd);
    painter.fillRect(rect, gradient);
    if (!withIcon) return;
    const qreal side = kFallbackIcon;
    painter.save();
    // Multiplying keeps a fade the caller has set: a painter at 0.5 draws the icon at half of
    // AppOpacity::picture.
    painter.setOpacity(painter.opacity() * AppOpacity::picture);
    tk::icon::paint(painter, tk::icon::at(rect.center(), side), QStringLiteral("campaign"),
                    AppTheme::gold);
    painter.restore();
}

}  // namespace

// Must be a child created after the picture: siblings stack in creation order, and the card's own
// painting would lie beneath both. The card is its parent, so card_ stays valid for as long as the
// overlay paints.
class AdCard::Overlay : public QWidget {
public:
    explicit Overlay(AdCard* card) : QWidget(card), card_(card) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = tk::plate::strokeRect(QRectF(rect()));
        const QPainterPath path = roundedPath(shape, kRadius);

        QLinearGradient shade(shape.bottomRight(), shape.topLeft());
        // Measured from the bottom right corner: full shade up to 5% of the way, none past 70%. At
        // the middle, (0.7 - 0.5) / 0.65 leaves about 31% of it.
        shade.setColorAt(kShadeFull, AppTheme::imageShade);
        shade.setColorAt(kShadeGone, AppTheme::withOpacity(AppTheme::imageShade, 0));
        painter.fillPath(path, shade);

        const AdBanner& banner = card_->banner();
        const Qt::Alignment start = tk::Mirror(this).start();
        const QRect text = rect().adjusted(kTextSide, kTextTop, -kTextSide, -kTextBottom);
        const QFont titleFont = AppTheme::font(TextStyle::bodyLarge, QFont::Bold);
        const QFont subtitleFont = AppTheme::font(TextStyle::bodySmall);
        const int titleHeight = QFontMetrics(titleFont).height();
        const int subtitleHeight =
            banner.subtitle.isEmpty() ? 0 : QFontMetrics(subtitleFont).height();
        // Stacked upwards from the bottom; the +1 is there because QRect::bottom() is the last row
        // inside. On a card 150 high the room ends at 136, so with line heights of 20 and 16 the
        // title starts at 100 and the subtitle at 120. Without a subtitle the title drops to 116.
        int y = text.bottom() + 1 - subtitleHeight - titleHeight;
        painter.setFont(titleFont);
        painter.setPen(AppTheme::onImage);
        painter.drawText(QRect(text.left(), y, text.width(), titleHeight),
                         int(start | Qt::AlignVCenter),
                         tk::text::elided(this, titleFont, banner.title, text.width()));
        if (subtitleHeight > 0) {
            y += titleHeight;
            painter.setFont(subtitleFont);
            painter.setPen(AppTheme::onImageMuted);
            painter.drawText(QRect(text.left(), y, text.width(), subtitleHeight),
                             int(start | Qt::AlignVCenter),
                             tk::text::elided(this, subtitleFont, banner.subtitle, text.width()));
        }

        // The advertisement plate sits in the top-left corner.
        const QFont plateFont = AppTheme::font(TextStyle::badge, QFont::DemiBold);
        const QString plateText = QCoreApplication::translate("AdCard", "إعلان");
        // Fixed left coordinates: the plate does not change sides with the layout direction, as
        // the texts do.
        const QRectF plate(kPlateOffset, kPlateOffset,
                           tk::text::width(plateFont, plateText) + 2 * kPlatePadding,
                           QFontMetrics(plateFont).height() + 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::imagePlateLight);
        painter.drawRoundedRect(plate, AppRadius::badge, AppRadius::badge);
        painter.setFont(plateFont);
        painter.setPen(AppTheme::onImage);
        painter.drawText(plate, Qt::AlignCenter, plateText);

        // The plate's brush has to go first, or drawPath would fill the whole card with it.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(AppTheme::borderSubtle, 1));
        painter.drawPath(path);
        // One pixel inside the border, with the radius cut by the same 1 so the corners stay
        // parallel.
        card_->paintFocusRing(painter, shape.adjusted(1, 1, -1, -1), kRadius - 1);
    }

private:
    AdCard* card_;
};

AdCard::AdCard(const AdBanner& banner, std::function<void()> onTap, QWidget* parent)
    : tk::Pressable(AppStyles::plainPressable(), parent), banner_(banner) {
    tk::accessible::setRole(this, QAccessible::Button, true);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) onTap();
    });
    // An untitled banner borrows the plate's word, so a screen reader still has a name for the
    // button.
    tk::accessible::setName(this, banner_.title.isEmpty()
                                      ? QCoreApplication::translate("AdCard", "إعلان")
                                      : banner_.title);
    tk::accessible::setDescription(this, banner_.subtitle);

    picture_ = new tk::NetworkImage(this);
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_->setRadius(kRadius);
    picture_->setLoadingPainter([](QPainter& p, const QRectF& r) {
        QPainterPath path = roundedPath(r, kRadius);
        p.save();
        p.setClipPath(path);
        paintFallback(p, r, false);
        p.restore();
    });
    picture_->setFailurePainter([](QPainter& p, const QRectF& r) {
        QPainterPath path = roundedPath(r, kRadius);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(path);
        paintFallback(p, r, true);
        p.restore();
    });
    // A missing address and an empty one end alike, as an empty QUrl.
    const QString url = banner_.imageUrl.value_or(QString());
    picture_->setUrl(url.isEmpty() ? QUrl() : QUrl(url));
    overlay_ = new Overlay(this);
}

bool AdCard::showsFallback() const {
    // The gradient drawn while loading does not count, only the failed state does.
    return picture_->state() == tk::NetworkImage::State::failed;
}

void AdCard::resizeEvent(QResizeEvent* event) {
    tk::Pressable::resizeEvent(event);
    picture_->setGeometry(rect());
    overlay_->setGeometry(rect());
}

void AdCard::pressStateChanged() {
    overlay_->update();
}

}  // namespace zarvel::app
