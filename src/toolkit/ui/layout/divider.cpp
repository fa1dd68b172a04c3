/*
 * Paints a horizontal line at mid height, or two pieces of line with a label centred between them.
 * The size hint follows the label font, so changes of style or label update the geometry as well
 * as the picture.
 */
#include "toolkit/ui/layout/divider.h"

#include <QPainter>

#include <algorithm>

#include "toolkit/ui/text/text_metrics.h"

namespace tk {

Divider::Divider(const DividerStyle& style, const QString& label, QWidget* parent)
    : QWidget(parent), style_(style), label_(text::capLine(label)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label_);
}

void Divider::setDividerStyle(const DividerStyle& style) {
    style_ = style;
    updateGeometry();
    update();
}

void Divider::setLabel(const QString& label) {
    label_ = text::capLine(label);
    setAccessibleName(label_);
    updateGeometry();
    update();
}

QSize Divider::sizeHint() const {
    // The width is only a token, since the expanding policy takes what the layout offers; the
    // height is what counts.
    if (label_.isEmpty()) return {1, style_.thickness};
    return {1, std::max(style_.thickness, QFontMetrics(style_.labelFont).height())};
}

void Divider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int y = (height() - style_.thickness) / 2;
    if (label_.isEmpty()) {
        painter.fillRect(0, y, width(), style_.thickness, style_.color);
        return;
    }
    const QFontMetrics metrics(style_.labelFont);
    const int labelWidth = metrics.horizontalAdvance(label_);
    // For a width of 200, a label of 40 and a spacing of 10, each piece is 70 long. When the label
    // leaves no room, the pieces shrink to 0 and only the text is drawn.
    const int side = std::max(0, (width() - labelWidth) / 2 - style_.labelSpacing);
    painter.fillRect(0, y, side, style_.thickness, style_.color);
    painter.fillRect(width() - side, y, side, style_.thickness, style_.color);
    painter.setFont(style_.labelFont);
    painter.setPen(style_.label);
    painter.drawText(rect(), Qt::AlignCenter, label_);
}

}  // namespace tk
