// Rounded plates — a fill and an optional outline — painted from small cached
// images. The images hold plates just larger than their corners, painted once
// per radius, colours and pixel ratio the way a path would paint them; a plate
// of any size is then its four corners copied, its straight edges copied from
// a stretch of straight edge (every pixel along a straight edge is alike) as
// many times as its length needs, and its middle filled flat. A list of cards
// costs a few copies per card instead of flattening, filling and stroking curves.
//
//     +--+------------+--+
//     |c |  top edge  | c|    c: corner, copied
//     +--+------------+--+
//     |  |   middle   |  |    edges: copied along their length
//     +--+------------+--+    middle: filled with the fill colour
//     |c |   bottom   | c|
//     +--+------------+--+
//
// Where the plate would not land on whole device pixels (a fractional pixel
// ratio, a rotation) or is too small for its corners, the path is painted.
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QPainterPath;

namespace tk::plate {

struct Look {
    QColor fill;
    QColor outline{Qt::transparent};
    qreal outlineWidth = 0;  // drawn inside the plate's edge
    qreal radius = 0;
};

// The rect a stroke `width` wide follows to lie just inside `rect` (a crisp
// 1-pixel outline on whole pixels): half the width in on every side.
QRectF strokeRect(const QRectF& rect, qreal width = 1);

// The outline of `rect` with each corner rounded by its own radius, each at most
// half the shorter side; a radius of 0 leaves its corner square.
QPainterPath cornersPath(const QRectF& rect, qreal topLeft, qreal topRight, qreal bottomRight,
                         qreal bottomLeft);

// Looks as filling the rounded rect `rect` with look.fill and then stroking
// look.outline just inside its edge would.
void paint(QPainter& painter, const QRectF& rect, const Look& look);

// The same, always through the path: the reference the cached form follows.
void paintPath(QPainter& painter, const QRectF& rect, const Look& look);

}  // namespace tk::plate
