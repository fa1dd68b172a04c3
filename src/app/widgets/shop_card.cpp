/*
 * Lays out a shop as two rows of child widgets on a card surface that paintEvent draws behind
 * them. The constructor does all the building: texts, chips, badge and buttons are fixed from its
 * arguments, and there are no setters, so other data needs a new card. The status gives the badge
 * both its text and its colours through the two static functions. Clicks run the actions the
 * caller passed in, and the card keeps pointers to its three buttons for the accessors.
 */
#include "app/widgets/shop_card.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/reading_order.h"

namespace zarvel::app {
namespace {

constexpr int kPadding = 12;
// Part of the widget but not of the painted card, so cards stacked without spacing still stand
// apart.
constexpr int kSpaceBelow = 12;
constexpr int kTileSize = 72;
constexpr qreal kCardRadius = AppRadius::card;
// Leaves 72 - 2 * 22 = 28 for the symbol's side.
constexpr qreal kIconInset = 22;  // around the tile's symbol
constexpr int kChipGap = 6;

// The store tile at the start of the first row.
class StoreTile : public QWidget {
public:
    explicit StoreTile(QWidget* parent) : QWidget(parent) {
        setFixedSize(kTileSize, kTileSize);
        // The tile is a picture and leaves mouse events to the card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Qt centres a pen on the path, so an outline along the bare widget rectangle would lose
        // its outer half at the edge.
        const QRectF shape = tk::plate::strokeRect(QRectF(rect()));
        painter.setPen(QPen(AppTheme::borderSubtle, 1));
        painter.setBrush(AppTheme::surfaceRaised);
        painter.drawRoundedRect(shape, AppRadius::tile, AppRadius::tile);
        tk::icon::paint(painter,
                        QRectF(rect()).marginsRemoved(
                            QMarginsF(kIconInset, kIconInset, kIconInset, kIconInset)),
                        QStringLiteral("store"), AppTheme::gold);
    }
};

// Sets no outline and so keeps the default of Look, unlike badgeLook.
PlateLabel::Look chipLook() {
    PlateLabel::Look look;
    look.font = AppTheme::font(TextStyle::bodySmall);
    look.text = AppTheme::textColor(TextStyle::bodySmall);
    look.fill = AppTheme::surfaceRaised;
    return look;
}

// Text, fill and outline all derive from the one status colour, so a change in statusColor reaches
// the three together.
PlateLabel::Look badgeLook(ShopStatus status) {
    const QColor color = ShopCard::statusColor(status);
    PlateLabel::Look look;
    look.font = AppTheme::font(TextStyle::labelSmall, QFont::DemiBold);
    look.text = color;
    look.fill = AppTheme::withOpacity(color, AppOpacity::tint);
    look.outline = AppTheme::withOpacity(color, AppOpacity::outline);
    return look;
}

}  // namespace

ShopCard::ShopCard(const QString& title, const QString& category, const QString& priceText,
                   const QString& areaText, ShopStatus status, Action onView, Action onCompare,
                   Action onBook, QWidget* parent)
    : QWidget(parent), status_(status) {
    // Fixed holds the card at the height its layout asks for, while the width follows the space
    // given.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    tk::accessible::setRole(this, QAccessible::Grouping);
    tk::accessible::setName(this, title);

    auto* outer = new QVBoxLayout(this);
    // The bottom margin is 12 + 12 = 24. paintEvent ends the card 12 above the widget's edge, so
    // the content keeps 12 inside the painted shape at the bottom as on the other sides.
    outer->setContentsMargins(kPadding, kPadding, kPadding, kPadding + kSpaceBelow);
    outer->setSpacing(AppSpacing::md);

    // First row: tile, then title with badge over the two chips.
    auto* first = new QHBoxLayout;
    first->setSpacing(AppSpacing::md);
    first->addWidget(new StoreTile(this), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(AppSpacing::sm);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(AppSpacing::sm);
    auto* titleText = new CardText(title, AppTheme::font(TextStyle::titleMedium),
                                   AppTheme::textColor(TextStyle::titleMedium), this);
    titleText->setObjectName(QStringLiteral("shopTitle"));
    // The stretch gives the title the spare width and so pushes the badge to the end of the row.
    titleRow->addWidget(titleText, 1);
    auto* badge = new PlateLabel(statusText(status), badgeLook(status), this);
    badge->setObjectName(QStringLiteral("shopStatus"));
    titleRow->addWidget(badge, 0, Qt::AlignVCenter);
    lines->addLayout(titleRow);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(kChipGap);
    auto* categoryChip = new PlateLabel(category, chipLook(), this);
    categoryChip->setObjectName(QStringLiteral("shopCategory"));
    auto* areaChip = new PlateLabel(areaText, chipLook(), this);
    areaChip->setObjectName(QStringLiteral("shopArea"));
    chips->addWidget(categoryChip);
    chips->addWidget(areaChip);
    chips->addStretch(1);
    lines->addLayout(chips);
    // Takes up the height the tile has beyond the title and chips, which would otherwise spread
    // apart.
    lines->addStretch(1);
    first->addLayout(lines, 1);
    outer->addLayout(first);

    // Second row: monthly price, then the three buttons at the end.
    auto* second = new QHBoxLayout;
    second->setSpacing(AppSpacing::sm);
    // The amount reads left to right and the currency right to left, so readingOrder joins them
    // instead of a plain concatenation.
    auto* price = new CardText(
        tk::text::readingOrder({priceText, QCoreApplication::translate("ShopCard", "ج.م")}),
        AppTheme::font(TextStyle::titleMedium, QFont::Bold), AppTheme::gold, this);
    price->setObjectName(QStringLiteral("shopPrice"));
    // Maximum keeps the label from growing past its size hint, so the suffix follows right after
    // the price.
    price->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* perMonth = new CardText(QCoreApplication::translate("ShopCard", " / شهرياً"),
                                  AppTheme::font(TextStyle::bodySmall),
                                  AppTheme::textColor(TextStyle::bodySmall), this);
    perMonth->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    second->addWidget(price, 0, Qt::AlignVCenter);
    // Spacing belongs to the whole row, not just to the widgets added after this call. With 0 the
    // price and its suffix touch, and the gaps between the buttons have to be added by hand with
    // addSpacing.
    second->setSpacing(0);
    second->addWidget(perMonth, 0, Qt::AlignVCenter);
    second->addStretch(1);
    // Remains when the stretch before it shrinks to nothing, so in a narrow card the price text
    // and the buttons still keep a gap.
    second->addSpacing(AppSpacing::sm);
    view_ = new tk::IconButton(AppStyles::squareIconButton(), QStringLiteral("visibility"),
                               QCoreApplication::translate("ShopCard", "عرض"), this);
    compare_ = new tk::IconButton(AppStyles::squareIconButton(), QStringLiteral("compare_arrows"),
                                  QCoreApplication::translate("ShopCard", "مقارنة"), this);
    book_ = new tk::Button(AppStyles::compactPrimaryButton(),
                           QCoreApplication::translate("ShopCard", "حجز"), this);
    // Each action names its unit: a reader moving through a list of cards hears
    // which one it would open, compare or book.
    tk::accessible::setName(view_, QCoreApplication::translate("ShopCard", "عرض %1").arg(title));
    tk::accessible::setName(compare_,
                            QCoreApplication::translate("ShopCard", "مقارنة %1").arg(title));
    tk::accessible::setName(book_, QCoreApplication::translate("ShopCard", "حجز %1").arg(title));
    second->addWidget(view_, 0, Qt::AlignVCenter);
    second->addSpacing(AppSpacing::sm);
    second->addWidget(compare_, 0, Qt::AlignVCenter);
    second->addSpacing(AppSpacing::sm);
    second->addWidget(book_, 0, Qt::AlignVCenter);
    outer->addLayout(second);

    // Wraps an action for a clicked signal. The action is captured by value because the connection
    // outlives the constructor's parameters, and tested because calling an empty std::function
    // throws; a button given no action does nothing.
    auto run = [](const Action& action) {
        return [action] {
            if (action) action();
        };
    };
    connect(view_, &QAbstractButton::clicked, this, run(onView));
    connect(compare_, &QAbstractButton::clicked, this, run(onCompare));
    connect(book_, &QAbstractButton::clicked, this, run(onBook));
}

QString ShopCard::statusText(ShopStatus status) {
    // Without a default label the compiler can warn when a new status has no case here. The return
    // after the switch covers a value outside the enumeration.
    switch (status) {
        case ShopStatus::available:
            return QCoreApplication::translate("ShopCard", "متاح");
        case ShopStatus::reserved:
            return QCoreApplication::translate("ShopCard", "محجوز");
        case ShopStatus::sold:
            return QCoreApplication::translate("ShopCard", "مباع");
    }
    return {};
}

QColor ShopCard::statusColor(ShopStatus status) {
    switch (status) {
        case ShopStatus::available:
            return AppTheme::success;
        case ShopStatus::reserved:
            return AppTheme::warning;
        case ShopStatus::sold:
            return AppTheme::danger;
    }
    // Reached just for a value outside the three statuses: a neutral colour beside the empty text
    // of statusText.
    return AppTheme::textMuted;
}

// A widget paints before its children, so this surface lies behind the rows.
void ShopCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves the space below unpainted: in a widget 200 tall the rectangle handed to strokeRect is
    // 188 tall.
    const QRectF shape = tk::plate::strokeRect(QRectF(rect()).adjusted(0, 0, 0, -kSpaceBelow));
    painter.setPen(QPen(AppTheme::borderSubtle, 1));
    painter.setBrush(AppTheme::surface);
    painter.drawRoundedRect(shape, kCardRadius, kCardRadius);
}

}  // namespace zarvel::app
