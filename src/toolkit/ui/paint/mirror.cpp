/*
 * Reflects horizontal positions within a span when the direction is right to left, and passes them
 * through otherwise. The constructors reduce a widget, width or area to two edges and a flag; the
 * rect and point operators go through x(), and atStart() and atEnd() build a logical rect first
 * and then mirror it.
 */
#include "toolkit/ui/paint/mirror.h"

#include <QWidget>

namespace tk {

Mirror::Mirror(Qt::LayoutDirection direction, qreal width)
    : rightToLeft_(direction == Qt::RightToLeft), left_(0), right_(width) {}

Mirror::Mirror(Qt::LayoutDirection direction, const QRectF& area)
    : rightToLeft_(direction == Qt::RightToLeft), left_(area.left()), right_(area.right()) {}

Mirror::Mirror(const QWidget* widget) : Mirror(widget->layoutDirection(), qreal(widget->width())) {}

bool Mirror::isRightToLeft(const QWidget* widget) {
    return widget->layoutDirection() == Qt::RightToLeft;
}

qreal Mirror::x(qreal logicalX) const {
    return rightToLeft_ ? left_ + right_ - logicalX : logicalX;
}

QRectF Mirror::operator()(const QRectF& logical) const {
    if (!rightToLeft_) return logical;
    // The logical right edge becomes the visual left one: in a width of 200, x 16 with width 120
    // ends at 136 and is painted from 64.
    return {x(logical.right()), logical.top(), logical.width(), logical.height()};
}

QRect Mirror::pixels(const QRect& logical) const {
    if (!rightToLeft_) return logical;
    // Whole pixels: the cell [x, x + w) lands on [L + R - x - w, L + R - x).
    const int left = qRound(left_ + right_) - logical.x() - logical.width();
    return {left, logical.y(), logical.width(), logical.height()};
}

QPointF Mirror::operator()(const QPointF& logical) const {
    return {x(logical.x()), logical.y()};
}

QRectF Mirror::atStart(qreal inset, qreal top, const QSizeF& size) const {
    return (*this)(QRectF(QPointF(left_ + inset, top), size));
}

QRectF Mirror::atEnd(qreal inset, qreal top, const QSizeF& size) const {
    // In a width of 200, inset 16 and size 20 give a logical x of 164, mirrored to 16.
    return (*this)(QRectF(QPointF(right_ - inset - size.width(), top), size));
}

Qt::Alignment Mirror::start(Qt::LayoutDirection direction) {
    return startAlignment(direction == Qt::RightToLeft);
}

Qt::Alignment Mirror::end(Qt::LayoutDirection direction) {
    return startAlignment(direction != Qt::RightToLeft);
}

Qt::Alignment Mirror::startAlignment(bool rightToLeft) {
    return Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

}  // namespace tk
