// Right-to-left geometry in one place. Lay a widget out once, from the start
// edge, as if it read left to right, and let a Mirror turn each logical rect or
// point into where it is painted:
//
//   const tk::Mirror mirror(this);                      // the widget's direction and width
//   painter.drawText(mirror(QRectF(16, 8, 120, 24)), mirror.start() | Qt::AlignVCenter, text);
//   tk::icon::paint(painter, mirror.atEnd(16, 8, {20, 20}), QStringLiteral("star"), gold);
//
// Left to right, every call hands its argument back unchanged.
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

#include <concepts>

class QWidget;

namespace tk {

class Mirror {
public:
    // Mirrors within [0, width).
    Mirror(Qt::LayoutDirection direction, qreal width);
    // Mirrors within the horizontal span of `area` (a row inside a card, say).
    Mirror(Qt::LayoutDirection direction, const QRectF& area);
    // The widget's own direction and width.
    explicit Mirror(const QWidget* widget);

    static bool isRightToLeft(const QWidget* widget);
    bool isRightToLeft() const { return rightToLeft_; }
    // +1 left to right, -1 right to left: turns a movement along x into one
    // towards the end edge.
    int forward() const { return rightToLeft_ ? -1 : 1; }

    // The visual rect or point for a logical one.
    QRectF operator()(const QRectF& logical) const;
    QPointF operator()(const QPointF& logical) const;
    // Whole pixels, as QStyle::visualRect counts them. Taken only by a QRect
    // itself, so that a braced {x, y, w, h} stays a QRectF.
    template <typename Rect>
    requires std::same_as<Rect, QRect> QRect operator()(const Rect& logical) const {
        return pixels(logical);
    }
    qreal x(qreal logicalX) const;

    // A rect of `size`, `inset` from the start (or end) edge, with its top at `top`.
    QRectF atStart(qreal inset, qreal top, const QSizeF& size) const;
    QRectF atEnd(qreal inset, qreal top, const QSizeF& size) const;

    // Text alignment towards the start or end edge, absolute so that Qt does
    // not mirror it a second time.
    Qt::Alignment start() const { return startAlignment(rightToLeft_); }
    Qt::Alignment end() const { return startAlignment(!rightToLeft_); }
    static Qt::Alignment start(Qt::LayoutDirection direction);
    static Qt::Alignment end(Qt::LayoutDirection direction);

    // `leftToRight` or `rightToLeft` by the direction: icons that point along
    // the line ("chevron_right" / "chevron_left"), signs and the like.
    template <typename T>
    const T& pick(const T& leftToRight, const T& rightToLeft) const {
        return rightToLeft_ ? rightToLeft : leftToRight;
    }

private:
    QRect pixels(const QRect& logical) const;
    static Qt::Alignment startAlignment(bool rightToLeft);

    bool rightToLeft_;
    qreal left_;
    qreal right_;  // exclusive: left_ + width
};

}  // namespace tk
