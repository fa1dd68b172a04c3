/*
 * Paints a menu row by hand and stacks such rows on a rounded card. The row keeps its title as the
 * button's own text, and the size hint, the accessible name and the painting read it back from
 * there. Painting works out its rectangles from left to right and mirrors them just before
 * drawing. The section builds its card once, and tiles added later go below one another in call
 * order.
 */
#include "app/screens/profile/settings_tile.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/text/text_cap.h"

namespace zarvel::app {
namespace {

constexpr int kHeight = 56;
constexpr int kPadding = 16;
constexpr int kIconSize = 24;
constexpr int kTrailingSize = 20;
constexpr int kGap = 16;

// Shared by sizeHint() and paintEvent(): with different fonts the row would ask for a width that
// does not fit the title it draws.
QFont titleFont() {
    return AppTheme::font(TextStyle::rowTitle);
}

}  // namespace

// 16 of padding, 20 of icon and half the 16 gap: 44 from the end edge.
int SettingsTile::trailingRoom() {
    return kPadding + kTrailingSize + kGap / 2;
}

SettingsTile::SettingsTile(const QString& iconName, const QString& title,
                           std::function<void()> action, std::optional<QColor> color,
                           std::optional<QString> trailingIcon, QWidget* parent)
    : tk::Pressable(AppStyles::rowPressable(), parent),
      iconName_(iconName),
      color_(std::move(color)),
      trailingIcon_(trailingIcon.value_or(QString())) {
    setText(tk::text::capLine(title));
    // Reads the text back, so it has to follow setText().
    setAccessibleName(text());
    setArrowKeysMoveFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        // Calling an empty std::function throws, so a row without an action ignores the click.
        if (action) action();
    });
}

QSize SettingsTile::sizeHint() const {
    return {QFontMetrics(titleFont()).horizontalAdvance(text()) + 2 * kPadding + kIconSize +
                kTrailingSize + 2 * kGap,
            kHeight};
}

// Leaves out the title, so a layout may narrow the row to 24 + 20 + 32 = 76 while paintEvent()
// elides the text.
QSize SettingsTile::minimumSizeHint() const {
    return {kIconSize + kTrailingSize + 2 * kPadding, kHeight};
}

void SettingsTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (const QColor over = overlayColor(); over.alpha() > 0) painter.fillRect(rect(), over);

    // One given colour replaces all three defaults, the trailing icon's included.
    const QColor iconColor = color_.value_or(AppTheme::gold);
    const QColor titleColor = color_.value_or(AppTheme::textPrimary);
    const QColor trailingColor = color_.value_or(AppTheme::textMuted);

    // Laid out from the start edge; mirrored for right to left.
    const QRect iconRect(kPadding, (height() - kIconSize) / 2, kIconSize, kIconSize);
    const QRect trailingRect(width() - kPadding - kTrailingSize, (height() - kTrailingSize) / 2,
                             kTrailingSize, kTrailingSize);
    // QRect::right() is the last pixel inside, hence the + 1. In a row 360 wide the icon ends at
    // 39, the title starts at 56 and is 252 wide, which leaves 16 before the trailing icon at 324.
    const QRect titleRect(iconRect.right() + 1 + kGap, 0,
                          trailingRect.left() - kGap - iconRect.right() - 1 - kGap, height());
    const tk::Mirror visual(this);

    tk::icon::paint(painter, visual(iconRect), iconName_, iconColor, tk::IconVariant::outlined);
    painter.setFont(titleFont());
    painter.setPen(titleColor);
    const QString elided =
        QFontMetrics(painter.font()).elidedText(text(), Qt::ElideRight, titleRect.width());
    painter.drawText(visual(titleRect), Qt::AlignVCenter | Qt::AlignLeading, elided);
    // The chevron points towards the end edge, where the row leads.
    const QString trailing = trailingIcon_.isEmpty() ? visual.pick(QStringLiteral("chevron_right"),
                                                                   QStringLiteral("chevron_left"))
                                                     : trailingIcon_;
    tk::icon::paint(painter, visual(trailingRect), trailing, trailingColor);

    paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), AppRadius::tile);
}

// The card under the heading: surface fill, borderSubtle outline, radius 16; it
// clips its rows' hover fill to the rounded shape.
class SettingsSection::Plate : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(AppTheme::borderSubtle, 1));
        painter.setBrush(AppTheme::surface);
        painter.drawRoundedRect(tk::plate::strokeRect(QRectF(rect())), AppRadius::card,
                                AppRadius::card);
    }
};

SettingsSection::SettingsSection(const QString& heading, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppSpacing::sm);
    if (!heading.isEmpty()) {
        auto* label = new QLabel(heading);
        label->setFont(AppTheme::font(TextStyle::titleSmall, QFont::DemiBold));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, AppTheme::textMuted);
        label->setPalette(palette);
        label->setContentsMargins(AppSpacing::xs, 0, AppSpacing::xs, 0);
        layout->addWidget(label);
    }
    // Has no parent until the outer layout takes it below, which hands it to the section.
    plate_ = new Plate;
    tiles_ = new QVBoxLayout(plate_);
    tiles_->setContentsMargins(0, AppSpacing::xs, 0, AppSpacing::xs);
    // Rows touch, so no strip of bare card lies between two of them.
    tiles_->setSpacing(0);
    layout->addWidget(plate_);
}

// The layout reparents the tile to the card, which then owns it.
void SettingsSection::addTile(SettingsTile* tile) {
    tiles_->addWidget(tile);
}

}  // namespace zarvel::app
