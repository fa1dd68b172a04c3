#include "app/screens/admin/tinted_icon.h"

#include <QPainter>

#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/icon.h"

namespace zarvel::app {
namespace {

// The plate's corner radius and the symbol's side, as parts of the side.
constexpr qreal kRadiusPart = 0.25;
constexpr qreal kIconPart = 0.55;

}  // namespace

TintedIcon::TintedIcon(const QString& iconName, const QColor& color, int size, QWidget* parent)
    : QWidget(parent), iconName_(iconName), color_(color) {
    setFixedSize(size, size);
}

void TintedIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::withOpacity(color_, AppOpacity::tint));
    const qreal radius = width() * kRadiusPart;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    const qreal icon = width() * kIconPart;
    tk::icon::paint(painter, QRectF((width() - icon) / 2.0, (height() - icon) / 2.0, icon, icon),
                    iconName_, color_, tk::IconVariant::outlined);
}

}  // namespace zarvel::app
