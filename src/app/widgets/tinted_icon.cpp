/*
 * Paints a symbol over a rounded square, both from one colour, with the square at the theme's tint
 * opacity.
 */
#include "app/widgets/tinted_icon.h"

#include <QPainter>

#include "app/theme/app_theme.h"

namespace zarvel::app {

TintedIcon::TintedIcon(const QString& iconName, const QColor& color, int size, const Look& look,
                       QWidget* parent)
    : QWidget(parent), iconName_(iconName), color_(color), look_(look) {
    // Square and fixed, so paintEvent can size the symbol from the width alone.
    setFixedSize(size, size);
}

void TintedIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::withOpacity(color_, AppOpacity::tint));
    painter.drawRoundedRect(QRectF(rect()), look_.radius, look_.radius);
    // With a size of 48 and an iconPart of 1/2 the symbol is 24 wide, centred in the square.
    tk::icon::paint(painter, tk::icon::at(QRectF(rect()).center(), width() * look_.iconPart),
                    iconName_, color_, look_.variant);
}

}  // namespace zarvel::app
