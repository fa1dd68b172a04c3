/*
 * Paints a panel with an icon at its top and a value over a label at its bottom, and gives the
 * whole tile one accessible name. The texts are capped once, on construction, so measuring,
 * painting and the name work from the same strings. Painting also records texts that had to be
 * cut, which can change the tile's tooltip.
 */
#include "toolkit/ui/text/info_tile.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/shadow.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_cap.h"
#include "toolkit/ui/text/text_metrics.h"

namespace tk {

InfoTile::InfoTile(const InfoTileStyle& style, const QString& icon, const QString& value,
                   const QString& label, QWidget* parent)
    : QWidget(parent),
      style_(style),
      icon_(icon),
      value_(text::capLine(value)),
      label_(text::capLine(label)) {
    accessible::setRole(this, QAccessible::StaticText);
    setSpokenValue(value_);
}

// Changes only the accessible name, not the painted value. A tooltip for a cut text shows this
// name too. Reads label_, so that must be set first.
void InfoTile::setSpokenValue(const QString& spoken) {
    accessible::setName(this, label_ + QStringLiteral(": ") + spoken);
}

QSize InfoTile::sizeHint() const {
    const QMarginsF outside = style_.margins + style_.padding;
    const int text =
        std::max(text::width(style_.valueFont, value_), text::width(style_.labelFont, label_));
    // The three heights simply add up, with no gap: an icon of 22, a value of 30 and a label of 16
    // need 68 plus margins and padding.
    const qreal height = style_.iconSize + QFontMetricsF(style_.valueFont).height() +
                         QFontMetricsF(style_.labelFont).height();
    return {static_cast<int>(std::ceil(text + outside.left() + outside.right())),
            static_cast<int>(std::ceil(height + outside.top() + outside.bottom()))};
}

void InfoTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(rect()).marginsRemoved(style_.margins);
    if (style_.shadowed) shadow::paintRoundedRect(p, panel, style_.radius, style_.shadow);
    // The outline lies inside the panel's edge.
    const qreal half = style_.outlineWidth / 2;
    // A stroke is centred on its path, so the path moves in by half the width: a 2 px outline then
    // covers exactly the panel's outer 2 px.
    QPainterPath path;
    path.addRoundedRect(panel.adjusted(half, half, -half, -half), style_.radius, style_.radius);
    p.fillPath(path, style_.fill);
    // The width is tested because a QPen of width 0 still draws a one-pixel line.
    if (style_.outlineWidth > 0 && style_.outline.alpha() > 0) {
        p.setPen(QPen(style_.outline, style_.outlineWidth));
        p.drawPath(path);
    }

    const QRectF inner = panel.marginsRemoved(style_.padding);
    const Mirror mirror(layoutDirection(), inner);
    const int align = mirror.start() | Qt::AlignVCenter;
    icon::paint(p, mirror.atStart(0, inner.top(), {qreal(style_.iconSize), qreal(style_.iconSize)}),
                icon_, style_.icon, style_.iconVariant);
    const qreal labelH = QFontMetricsF(style_.labelFont).height();
    const qreal valueH = QFontMetricsF(style_.valueFont).height();
    // Stacked upwards from the bottom: with the bottom at 100, a label of 16 starts at 84 and a
    // value of 30 at 54.
    const QRectF labelRect(inner.left(), inner.bottom() - labelH, inner.width(), labelH);
    const QRectF valueRect(inner.left(), labelRect.top() - valueH, inner.width(), valueH);
    p.setFont(style_.valueFont);
    p.setPen(style_.value);
    p.drawText(valueRect, align,
               text::elided(this, style_.valueFont, value_, int(valueRect.width())));
    p.setFont(style_.labelFont);
    p.setPen(style_.label);
    p.drawText(labelRect, align,
               text::elided(this, style_.labelFont, label_, int(labelRect.width())));
}

}  // namespace tk
