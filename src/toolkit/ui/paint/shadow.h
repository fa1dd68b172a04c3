// Soft shadows and glows for rounded shapes: blurred once per size and colour,
// cached, and painted behind the shape by whoever paints the shape.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace tk::shadow {

struct Spec {
    QColor color;
    qreal blur = 0;    // blur radius in logical pixels
    qreal spread = 0;  // grows the shape before blurring
    QPointF offset;    // where the shadow sits relative to the shape
};

// Paints the shadow of a rounded rectangle (an ellipse when radius >= half the
// shorter side) with the given spec.
void paintRoundedRect(QPainter& painter, const QRectF& shape, qreal radius, const Spec& spec);

// The blurred shadow image itself, with a margin of `blur + spread` on every side.
QPixmap roundedRectPixmap(QSizeF shape, qreal radius, const Spec& spec, qreal devicePixelRatio);

}  // namespace tk::shadow
