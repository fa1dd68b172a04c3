/*
 * Builds the dashboard's moving parts: the banner carousel, the row of category chips and the
 * services banner. The carousel watches the banners provider; each value passes through
 * showValue() to showBanners(), which makes one AdCard per banner, and a timer turns the pages. A
 * tap on a card goes through _openBanner(), which picks a route or an outside address by the
 * banner's target type. Chips report their key through a callback, and the services banner opens
 * its route directly. Texts and shapes that depend on reading direction are laid out from the
 * start edge and mirrored.
 */
#include "app/widgets/dashboard_widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/providers/banners_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_motion.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/platform/url_launcher.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/chip.h"
#include "toolkit/ui/feedback/page_dots.h"
#include "toolkit/ui/interaction/accessible.h"
#include "toolkit/ui/interaction/drag_scroller.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/mirror.h"
#include "toolkit/ui/layout/paged_view.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/network_image.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {
namespace {

// Each page gets four seconds before the timer asks for the next one.
constexpr int kAdvanceMilliseconds = 4000;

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
    // Fills the full rectangle with square corners, so callers that need round ones set a clip
    // path first.
    painter.fillRect(rect, gradient);
    if (!withIcon) return;
    const qreal side = 48;
    painter.save();
    // Scales the opacity already set on the painter instead of replacing it, so the icon fades
    // together with whatever is being drawn around it.
    painter.setOpacity(painter.opacity() * 0.55);
    tk::icon::paint(painter,
                    QRectF(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                    QStringLiteral("campaign"), AppTheme::gold);
    painter.restore();
}

void openOnTop(QWidget* from, QString (*path)(const QString&), const std::optional<QString>& id) {
    // A banner may come without a target; a missing or empty id makes the tap do nothing instead
    // of building a route with no id in it.
    if (!id || id->isEmpty()) return;
    open(from, path(*id));
}

}  // namespace

// ---------------------------------------------------------------------------
// Banner targets

QString bannerAddress(const AdBanner& banner) {
    const QString value = banner.targetValue.value_or(QString());
    // The four letters are the start of both http and https, so either kind of full address passes
    // unchanged; a bare host name gets the https scheme in front.
    return value.startsWith(QLatin1String("http")) ? value : QStringLiteral("https://") + value;
}

void _openBanner(const AdBanner& banner, QWidget* from) {
    // The types are compared exactly, including case. A type that matches none of the four leaves
    // the tap without effect.
    const QString& type = banner.targetType;
    if (type == QLatin1String("station")) {
        openOnTop(from, &routes::station, banner.targetValue);
    } else if (type == QLatin1String("property")) {
        openOnTop(from, &routes::property, banner.targetValue);
    } else if (type == QLatin1String("news")) {
        openOnTop(from, &routes::newsArticle, banner.targetValue);
    } else if (type == QLatin1String("url")) {
        // A launcher failure is not the user's business here.
        tk::platform::UrlLauncher::instance().open(QUrl(bannerAddress(banner)));
    }
}

const QList<Category>& feedCategories() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The keys are what CategoryChips compares and reports; the second entry is the
    // label shown and the third the icon name.
    static const QList<Category> categories{
        {QStringLiteral("all"), QStringLiteral("الكل"), QStringLiteral("apps")},
        {QStringLiteral("shop"), QStringLiteral("محلات"), QStringLiteral("storefront")},
        {QStringLiteral("restaurant"), QStringLiteral("مطاعم"), QStringLiteral("restaurant")},
        {QStringLiteral("cafe"), QStringLiteral("كافيهات"), QStringLiteral("local_cafe")},
        {QStringLiteral("pharmacy"), QStringLiteral("صيدليات"), QStringLiteral("local_pharmacy")},
        {QStringLiteral("market"), QStringLiteral("سوبر ماركت"), QStringLiteral("shopping_cart")},
        {QStringLiteral("warehouse"), QStringLiteral("مخازن"), QStringLiteral("warehouse")},
        {QStringLiteral("showroom"), QStringLiteral("صالات عرض"), QStringLiteral("store")},
        {QStringLiteral("office"), QStringLiteral("مكاتب"), QStringLiteral("business_center")},
    };
    return categories;
}

// ---------------------------------------------------------------------------
// AdCard

// Shade, texts, the "إعلان" plate and the outline, painted over the picture.
class AdCard::Overlay : public QWidget {
public:
    explicit Overlay(AdCard* card) : QWidget(card), card_(card) {
        // The overlay covers the whole card, so without this it would take the clicks meant for
        // the button under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath path = roundedPath(shape, kRadius);

        // Runs from the bottom right to the top left: full shade for the first 5 % of the way,
        // then fading to nothing at 70 %. The far end keeps the same colour with alpha 0, so only
        // the strength changes along the way.
        QLinearGradient shade(shape.bottomRight(), shape.topLeft());
        shade.setColorAt(0.05, AppTheme::imageShade);
        shade.setColorAt(0.7, AppTheme::withOpacity(AppTheme::imageShade, 0));
        painter.fillPath(path, shade);

        const AdBanner& banner = card_->banner();
        const Qt::Alignment start = tk::Mirror(this).start();
        const QRect text = rect().adjusted(16, 12, -16, -14);
        const QFont titleFont = AppTheme::font(TextStyle::bodyLarge, QFont::Bold);
        const QFont subtitleFont = AppTheme::font(TextStyle::bodySmall);
        const int titleHeight = QFontMetrics(titleFont).height();
        const int subtitleHeight =
            banner.subtitle.isEmpty() ? 0 : QFontMetrics(subtitleFont).height();
        // Stacks the lines upwards from the bottom. QRect::bottom() is the last row inside, hence
        // the + 1. With an area from 12 to 111, a title 24 high and a subtitle 18 high, y is 112 -
        // 18 - 24 = 70 and the subtitle starts at 94. Without a subtitle its height is 0 and the
        // title moves down to 88.
        int y = text.bottom() + 1 - subtitleHeight - titleHeight;
        painter.setFont(titleFont);
        painter.setPen(AppTheme::onImage);
        painter.drawText(QRect(text.left(), y, text.width(), titleHeight),
                         int(start | Qt::AlignVCenter),
                         tk::text::elided(titleFont, banner.title, text.width()));
        if (subtitleHeight > 0) {
            y += titleHeight;
            painter.setFont(subtitleFont);
            painter.setPen(AppTheme::onImageMuted);
            painter.drawText(QRect(text.left(), y, text.width(), subtitleHeight),
                             int(start | Qt::AlignVCenter),
                             tk::text::elided(subtitleFont, banner.subtitle, text.width()));
        }

        // The advertisement plate sits in the top-left corner.
        const QFont plateFont = AppTheme::font(TextStyle::badge, QFont::DemiBold);
        const QString plateText = QStringLiteral("إعلان");
        // Placed in plain widget coordinates, not through the mirror, so it stays at the left in
        // both reading directions. The 16 added to the width leaves 8 pixels on each side of the
        // centred word.
        const QRectF plate(12, 12, tk::text::width(plateFont, plateText) + 16,
                           QFontMetrics(plateFont).height() + 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::imagePlateLight);
        painter.drawRoundedRect(plate, AppRadius::badge, AppRadius::badge);
        painter.setFont(plateFont);
        painter.setPen(AppTheme::onImage);
        painter.drawText(plate, Qt::AlignCenter, plateText);

        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(AppTheme::borderSubtle, 1));
        painter.drawPath(path);
        // The ring belongs to the card but is painted here, because the picture and this overlay
        // cover anything the card paints itself. One pixel further in, with a radius one smaller,
        // it runs parallel to the outline.
        card_->paintFocusRing(painter, shape.adjusted(1, 1, -1, -1), kRadius - 1);
    }

private:
    AdCard* card_;
};

AdCard::AdCard(const AdBanner& banner, std::function<void()> onTap, QWidget* parent)
    : tk::Pressable(AppStyles::plainPressable(), parent), banner_(banner) {
    tk::accessible::setRole(this, QAccessible::Button, true);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        // Calling an empty std::function throws, so a card made without a handler just ignores the
        // click.
        if (onTap) onTap();
    });
    // An untitled banner is announced by the general word for an advertisement, so the button
    // never goes without a name.
    tk::accessible::setName(this,
                            banner_.title.isEmpty() ? QStringLiteral("إعلان") : banner_.title);
    tk::accessible::setDescription(this, banner_.subtitle);

    picture_ = new tk::NetworkImage(this);
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_->setRadius(kRadius);
    picture_->setLoadingPainter([](QPainter& p, const QRectF& r) {
        QPainterPath path = roundedPath(r, kRadius);
        p.save();
        p.setClipPath(path);
        // Plain gradient while loading; the failure painter below adds the icon, so the two states
        // can be told apart.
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
    const QString url = banner_.imageUrl.value_or(QString());
    picture_->setUrl(url.isEmpty() ? QUrl() : QUrl(url));
    // Created after the picture, because later siblings are stacked on top; the other order would
    // hide the texts behind the image.
    overlay_ = new Overlay(this);
}

bool AdCard::showsFallback() const {
    return picture_->state() == tk::NetworkImage::State::failed;
}

void AdCard::resizeEvent(QResizeEvent* event) {
    tk::Pressable::resizeEvent(event);
    // No layout manages the two children, so both are fitted to the card by hand and always cover
    // the same area.
    picture_->setGeometry(rect());
    overlay_->setGeometry(rect());
}

void AdCard::pressStateChanged() {
    // The focus ring is drawn by the overlay, so that is the widget to repaint when the press
    // state changes.
    overlay_->update();
}

// ---------------------------------------------------------------------------
// AdsCarousel

AdsCarousel::AdsCarousel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AdsCarousel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    band_ = new QWidget(this);
    band_->setFixedHeight(kBandHeight);
    auto* bandLayout = new QVBoxLayout(band_);
    bandLayout->setContentsMargins(AppSpacing::pageInset, 0, AppSpacing::pageInset, 0);
    pages_ = new tk::PagedView(band_);
    pages_->setAnimation(AppMotion::carousel);
    pages_->setAccessibleName(QStringLiteral("الإعلانات"));
    bandLayout->addWidget(pages_);
    layout->addWidget(band_);
    dots_ = new tk::PageDots(AppStyles::pageDots(), this);
    layout->addWidget(dots_, 0, Qt::AlignHCenter);
    dots_->hide();

    // The one place where a page turn reaches currentPage_ and the dots; advance() only starts the
    // move and relies on this signal to learn the new page.
    connect(pages_, &tk::PagedView::pageChanged, this, [this](int index) {
        currentPage_ = index;
        dots_->setCurrent(index);
    });

    timer_ = new QTimer(this);
    timer_->setInterval(kAdvanceMilliseconds);
    connect(timer_, &QTimer::timeout, this, &AdsCarousel::advance);
    timer_->start();

    banners_ = bannersProvider().watch(
        this, [this](const tk::AsyncValue<Loaded<QList<AdBanner>>>& value) { showValue(value); });
    // Shows the value held right now, so the first state does not depend on the provider changing
    // later.
    showValue(banners_.value());
}

AdCard* AdsCarousel::card(int index) const {
    return qobject_cast<AdCard*>(pages_->page(index));
}

void AdsCarousel::advance() {
    if (!pages_->isAttached()) return;
    // Also keeps the modulo below from dividing by zero.
    if (pageCount_ == 0) return;
    // A card that has the keyboard focus stays in view while it is read.
    if (QWidget* focus = QApplication::focusWidget(); focus && pages_->isAncestorOf(focus)) return;
    // Wraps around: with three pages, 0 goes to 1, 1 to 2, and 2 to (2 + 1) % 3 = 0.
    pages_->animateToPage((currentPage_ + 1) % pageCount_);
}

void AdsCarousel::showValue(const tk::AsyncValue<Loaded<QList<AdBanner>>>& value) {
    // A failed load shows as no banners: the carousel never reports failures.
    if (value.hasData() || (value.value() && !value.hasError())) {
        showBanners(value.value()->value);
        return;
    }
    // Loading keeps the band's height so the page does not jump; an error shows nothing.
    const bool loading = value.isLoading();
    pages_->clearPages();
    // Cleared together with the pages, because showBanners() compares against it: a stale list
    // would make the same banners look already shown and leave the carousel without cards.
    shown_.clear();
    pageCount_ = 0;
    band_->setVisible(loading);
    dots_->hide();
}

void AdsCarousel::showBanners(const QList<AdBanner>& banners) {
    pageCount_ = int(banners.size());
    // A shorter list can leave the index past the end: on page 4 of 5, a new list of three starts
    // again at 0. An index still in range is kept.
    if (currentPage_ >= pageCount_) currentPage_ = 0;
    band_->setVisible(!banners.isEmpty());
    dots_->setVisible(!banners.isEmpty());
    // Cards are rebuilt only when a field they show or open has changed, so a refresh with equal
    // banners keeps the cards and their pictures. The sizes are compared first because this form
    // of std::equal reads as many items from shown_ as banners holds.
    if (!hasShown_ || banners.size() != shown_.size() ||
        !std::equal(banners.begin(), banners.end(), shown_.begin(),
                    [](const AdBanner& a, const AdBanner& b) {
                        return a.title == b.title && a.subtitle == b.subtitle &&
                               a.imageUrl == b.imageUrl && a.targetType == b.targetType &&
                               a.targetValue == b.targetValue;
                    })) {
        pages_->clearPages();
        // The handler copies the banner, since the loop variable refers into a list that may be
        // gone by the time of the tap.
        for (const AdBanner& banner : banners)
            pages_->addPage(new AdCard(banner, [this, banner] { _openBanner(banner, this); }));
        shown_ = banners;
        hasShown_ = true;
    }
    // Rebuilding replaces the pages, so the view is put back on the remembered page and the dots
    // are set to the same count and index.
    if (pageCount_ > 0) pages_->setCurrentIndex(currentPage_);
    dots_->setCount(pageCount_);
    dots_->setCurrent(currentPage_);
}

// ---------------------------------------------------------------------------
// CategoryChips

namespace {

tk::ChipStyle tileStyle() {
    // Starts from the shared chip look, so the fields not set below follow any change made there.
    tk::ChipStyle s = AppStyles::chip();
    s.fill = AppTheme::surface;
    s.outline = AppTheme::borderSubtle;
    s.text = AppTheme::textPrimary;
    s.icon = AppTheme::textMuted;
    s.selectedFill = AppTheme::withOpacity(AppTheme::gold, 0.14);
    s.selectedOutline = AppTheme::gold;
    s.selectedText = AppTheme::gold;
    s.selectedIcon = AppTheme::gold;
    s.radius = 14;
    s.padding = {6, 10, 6, 8};
    s.font = AppTheme::font(TextStyle::labelMedium, QFont::DemiBold);
    s.selectedFont = AppTheme::font(TextStyle::labelMedium, QFont::Bold);
    s.iconSize = 24;
    s.iconSpacing = 4;
    s.iconAbove = true;
    s.fixedWidth = 84;
    s.selection = AppMotion::selection;
    return s;
}

// Turns vertical wheel turns over the row into horizontal scrolling only when
// the row can move; otherwise the feed underneath scrolls.
class ChipRowArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void wheelEvent(QWheelEvent* event) override {
        QScrollBar* bar = horizontalScrollBar();
        const QPoint angle = event->angleDelta();
        // Handles only a turn that is mainly sideways, and only when the row is wider than its
        // viewport. An angle of (120, 10) scrolls the row; (0, 120) falls through to ignore(),
        // which passes the event to the parent so the feed can scroll.
        if (std::abs(angle.x()) > std::abs(angle.y()) && bar->maximum() > 0) {
            QScrollArea::wheelEvent(event);
            return;
        }
        event->ignore();
    }
};

}  // namespace

CategoryChips::CategoryChips(const QList<Category>& categories, const QString& selectedKey,
                             std::function<void(const QString&)> onSelected, QWidget* parent)
    : QWidget(parent),
      categories_(categories),
      selected_(selectedKey),
      onSelected_(std::move(onSelected)) {
    setObjectName(QStringLiteral("CategoryChips"));
    tk::keyboard::setArrowGroup(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new ChipRowArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the row widen to the viewport when the chips need less; the stretch at its end then
    // takes the spare width and keeps them at the start edge.
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* row = new QWidget;
    row->setAutoFillBackground(false);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(AppSpacing::pageInset, 2, AppSpacing::pageInset, 2);
    rowLayout->setSpacing(10);
    const tk::ChipStyle style = tileStyle();
    for (const Category& category : categories_) {
        auto* chip = new tk::Chip(style, category.label, row);
        chip->setIconName(category.icon);
        chip->setObjectName(QStringLiteral("category_") + category.key);
        chip->setSelected(category.key == selected_);
        // The key is captured by value because the handler outlives the loop. The selection
        // changes before the callback runs, so a listener that asks the chips sees the new state.
        connect(chip, &tk::Chip::clicked, this, [this, key = category.key] {
            setSelectedKey(key);
            if (onSelected_) onSelected_(key);
        });
        rowLayout->addWidget(chip);
        // chips_ follows the order of categories_, and setSelectedKey() and chip() rely on equal
        // indexes in both; a chip added, removed or moved in one list alone would break them.
        chips_.append(chip);
    }
    rowLayout->addStretch(1);
    scroll_->setWidget(row);
    tk::DragScroller::install(scroll_, Qt::Horizontal);
    // Read after the chips are in the row, since their height decides it. The fixed height keeps
    // the area from stretching and, with both scroll bars hidden, from cutting the chips.
    const int height = row->sizeHint().height();
    scroll_->setFixedHeight(height);
    layout->addWidget(scroll_);
}

void CategoryChips::setSelectedKey(const QString& key) {
    selected_ = key;
    // Selects each chip whose key matches and clears the others, so an unknown key leaves none
    // selected. It does not call onSelected_, so code outside can set the selection without being
    // notified of it.
    for (int i = 0; i < chips_.size(); ++i) chips_[i]->setSelected(categories_[i].key == key);
}

tk::Chip* CategoryChips::chip(const QString& key) const {
    for (int i = 0; i < chips_.size(); ++i)
        if (categories_[i].key == key) return chips_[i];
    // Callers must expect null for a key that has no chip.
    return nullptr;
}

// ---------------------------------------------------------------------------
// ServicesBanner

ServicesBanner::ServicesBanner(QWidget* parent)
    : tk::Pressable(AppStyles::plainPressable(), parent) {
    setObjectName(QStringLiteral("ServicesBanner"));
    connect(this, &QAbstractButton::clicked, this, [this] { open(this, routes::services()); });
    setAccessibleName(QStringLiteral("خدمات الشركة"));
    setAccessibleDescription(QStringLiteral("تأجير، إدارة محطات، شراكات والمزيد"));
    tk::accessible::setRole(this, QAccessible::Button, true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(88);
}

QSize ServicesBanner::sizeHint() const {
    return {360, 88};
}

void ServicesBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(shape.topLeft(), shape.bottomRight());
    gradient.setColorAt(0, AppTheme::navyDeep);
    gradient.setColorAt(1, AppTheme::servicesBannerEnd);
    painter.setPen(QPen(AppTheme::borderSubtle, 1));
    painter.setBrush(gradient);
    painter.drawRoundedRect(shape, AppRadius::banner, AppRadius::banner);
    paintFocusRing(painter, shape.adjusted(1, 1, -1, -1), AppRadius::banner - 1);

    // Laid out from the start edge; mirrored for right to left.
    const tk::Mirror mirrored(this);
    const Qt::Alignment start = mirrored.start();

    // Icon tile at the start edge.
    const qreal tileSide = 52;
    const QRectF tile = mirrored.atStart(16, (height() - tileSide) / 2, {tileSide, tileSide});
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::withOpacity(AppTheme::gold, 0.14));
    painter.drawRoundedRect(tile, 14, 14);
    // Insets of 13 in the 52-pixel tile leave a 26-pixel icon in its middle.
    tk::icon::paint(painter, tile.marginsRemoved(QMarginsF(13, 13, 13, 13)),
                    QStringLiteral("support_agent"), AppTheme::gold);

    // The explore pill at the end edge.
    const QFont pillFont = AppTheme::font(TextStyle::labelMedium, QFont::Bold);
    const QString pillText = QStringLiteral("استكشف");
    // The width follows the text, with 12 pixels on each side, and the title area below gives way
    // to it.
    const qreal pillWidth = tk::text::width(pillFont, pillText) + 24;
    const qreal pillHeight = 30;
    const QRectF pill = mirrored.atEnd(16, (height() - pillHeight) / 2, {pillWidth, pillHeight});
    painter.setBrush(AppTheme::gold);
    painter.drawRoundedRect(pill, pillHeight / 2, pillHeight / 2);
    painter.setFont(pillFont);
    painter.setPen(AppTheme::onGold);
    painter.drawText(pill, Qt::AlignCenter, pillText);

    // Title and subtitle between them.
    const qreal textStart = 16 + tileSide + 12;
    // What remains between the tile and the pill, with a gap of 12 at both. At width 360 with a
    // pill of 70, textStart is 16 + 52 + 12 = 80 and the text gets 360 - 80 - 16 - 70 - 12 = 182.
    const qreal textWidth = width() - textStart - 16 - pillWidth - 12;
    // On a very narrow banner only the tile and the pill are drawn; there is no room to cut a text
    // into.
    if (textWidth <= 0) return;
    const QFont titleFont = AppTheme::font(TextStyle::rowTitle, QFont::Bold);
    const QFont subtitleFont = AppTheme::font(TextStyle::bodySmall);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int subtitleHeight = QFontMetrics(subtitleFont).height();
    // Centres the two lines as one block; the subtitle starts where the title's line ends.
    const qreal top = (height() - titleHeight - subtitleHeight) / 2.0;
    painter.setFont(titleFont);
    painter.setPen(AppTheme::textPrimary);
    painter.drawText(mirrored(QRectF(textStart, top, textWidth, titleHeight)),
                     int(start | Qt::AlignVCenter),
                     tk::text::elided(titleFont, QStringLiteral("خدمات الشركة"), int(textWidth)));
    painter.setFont(subtitleFont);
    painter.setPen(AppTheme::textMuted);
    painter.drawText(
        mirrored(QRectF(textStart, top + titleHeight, textWidth, subtitleHeight)),
        int(start | Qt::AlignVCenter),
        tk::text::elided(subtitleFont, QStringLiteral("تأجير، إدارة محطات، شراكات والمزيد"),
                         int(textWidth)));
}

}  // namespace zarvel::app
