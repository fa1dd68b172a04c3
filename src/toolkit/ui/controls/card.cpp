/*
 * Paints a rounded surface and hosts child widgets in a vertical layout, both driven by one style
 * record. The outer margins count twice: they shrink the shape that is painted and pressed, and
 * together with the padding they inset the layout, so a style change has to refresh the layout as
 * well as the painting. Hover and press arrive from the base class as a single overlay colour, and
 * its alpha decides how the plate is painted.
 */
#include "toolkit/ui/controls/card.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/paint/transition.h"
#include "toolkit/ui/text/accessible.h"

namespace tk {

Card::Card(const CardStyle& style, QWidget* parent)
    : Pressable(style.pressable, parent), style_(style), layout_(new QVBoxLayout(this)) {
    layout_->setSpacing(0);
    applyMargins();
    setTappable(false);
}

void Card::setCardStyle(const CardStyle& style) {
    style_ = style;
    setPressableStyle(style_.pressable);
    applyMargins();
    update();
}

void Card::applyMargins() {
    // With margins of 4 and padding of 12, content starts 16 from the widget's edge and 12 inside
    // the painted shape.
    layout_->setContentsMargins(style_.margins + style_.padding);
}

QRectF Card::shapeRect() const {
    return QRectF(rect()).marginsRemoved(QMarginsF(style_.margins));
}

void Card::setTappable(bool tappable) {
    setPressable(tappable);
    accessible::setRole(this, tappable ? QAccessible::Button : QAccessible::Grouping, tappable);
}

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintCard(painter);
}

void Card::paintCard(QPainter& painter) {
    const QRectF shape = shapeRect();
    if (shape.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (style_.shadowed) shadow::paintRoundedRect(painter, shape, style_.radius, style_.shadow);
    const QColor over = overlayColor();
    const plate::Look plate{style_.fill, style_.outline, style_.outlineWidth, style_.radius};
    if (over.alpha() == 0) {
        // At rest, which is how a list shows nearly all of its cards.
        plate::paint(painter, shape, plate);
    } else {
        // The overlays go between the fill and the outline.
        QPainterPath path;
        path.addRoundedRect(shape, style_.radius, style_.radius);
        painter.fillPath(path, style_.fill);
        painter.fillPath(path, over);
        // The fill was painted above, so it is transparent here; a second opaque fill would cover
        // the overlay.
        plate::paintPath(painter, shape,
                         {Qt::transparent, style_.outline, style_.outlineWidth, style_.radius});
    }
    paintFocusRing(painter, shape.adjusted(1, 1, -1, -1), style_.radius);
    painter.restore();
}

}  // namespace tk
