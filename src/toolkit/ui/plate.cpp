/*
 * Paints a rounded, optionally outlined rectangle from a cached image where device pixels allow
 * it, and as a path otherwise. paint checks the painter's transform and the size, then either
 * calls paintPath or takes the image from source and lays out nine pieces. source fills its image
 * through paintPath too, so a change to the drawing there reaches both routes.
 */
#include "toolkit/ui/plate.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tk::plate {
namespace {

// The tolerance absorbs rounding left by the transform.
bool whole(qreal value) {
    return std::abs(value - std::round(value)) < 1e-6;
}

// Dividing by a power of two and multiplying back is exact.
bool powerOfTwo(qreal scale) {
    // The sign test comes first because log2 needs a positive number; it also turns mirrored
    // painters away. 0.5, 1 and 2 pass; 1.5 rounds to an exponent of 1, gives 2 and fails.
    return scale > 0 && std::exp2(std::round(std::log2(scale))) == scale;
}

// One plate of (2 * corner + 1) device pixels a side: its middle row and
// column lie past both corners' curves.
const QImage& source(const Spec& spec, qreal scale, int corner) {
    static QCache<QString, QImage> cache(64);
    // corner needs no place in the key, as paint derives it from the radius, outline width and
    // scale, which are in it.
    const QString key = QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(spec.fill.rgba())
                            .arg(spec.outline.rgba())
                            .arg(spec.outlineWidth)
                            .arg(spec.radius)
                            .arg(scale);
    if (const QImage* cached = cache.object(key)) return *cached;
    const int side = 2 * corner + 1;
    auto* image = new QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    {
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        paintPath(painter, QRectF(0, 0, side / scale, side / scale), spec);
    }
    // The cache now owns the image. The reference returned holds only until a later insert evicts
    // it, so use it at once and do not store it.
    cache.insert(key, image);
    return *image;
}

}  // namespace

void paintPath(QPainter& painter, const QRectF& rect, const Spec& spec) {
    QPainterPath path;
    path.addRoundedRect(rect, spec.radius, spec.radius);
    painter.fillPath(path, spec.fill);
    if (spec.outlineWidth <= 0 || spec.outline.alpha() == 0) return;
    // With width 2 and radius 8, the stroke's centre line lies 1 inside the edge with radius 7, so
    // the stroke covers the outer 2 units and its corners share the fill's centres.
    const qreal half = spec.outlineWidth / 2;
    painter.save();
    painter.setPen(QPen(spec.outline, spec.outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), spec.radius - half,
                            spec.radius - half);
    painter.restore();
}

void paint(QPainter& painter, const QRectF& rect, const Spec& spec) {
    if (rect.isEmpty()) return;
    const QTransform transform = painter.deviceTransform();
    const qreal scale = transform.m11();
    const QRectF device = transform.mapRect(rect);
    // An outline wider than the radius must also fit in the corner piece, or its inner corner
    // would be stretched along the edges.
    const qreal reach = std::max(spec.radius, spec.outlineWidth);
    // Radius 8 at scale 2 gives 16 + 1 = 17: an image of 35 pixels a side whose straight row and
    // column are number 17, with the far corners from 18.
    const int corner = static_cast<int>(std::ceil(reach * scale)) + 1;
    const bool aligned = transform.type() <= QTransform::TxScale && powerOfTwo(scale) &&
                         transform.m22() == scale && whole(device.x()) && whole(device.y()) &&
                         whole(device.width()) && whole(device.height());
    // The size test also guarantees that innerW and innerH are at least 1.
    if (!aligned || device.width() < 2 * corner + 1 || device.height() < 2 * corner + 1) {
        paintPath(painter, rect, spec);
        return;
    }
    const QImage& image = source(spec, scale, corner);
    // The sides are already whole within the tolerance, so rounding loses nothing.
    const QRect d = device.toRect();
    const int c = corner;
    const int far = c + 1;  // where the image's far corners start
    const int innerW = d.width() - 2 * c;
    const int innerH = d.height() - 2 * c;
    const int right = d.x() + d.width() - c;
    const int bottom = d.y() + d.height() - c;

    // Pieces in device pixels, handed to the painter in its own coordinates:
    // with a power-of-two scale the way there and back is exact.
    auto logical = [&](int x, int y, int w, int h) {
        return QRectF((x - transform.dx()) / scale, (y - transform.dy()) / scale, w / scale,
                      h / scale);
    };
    painter.save();
    // The pieces end on pixel boundaries; without smoothing, the image's pixels arrive unchanged
    // and neighbours do not bleed into the stretched strips.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(logical(d.x(), d.y(), c, c), image, QRect(0, 0, c, c));
    painter.drawImage(logical(right, d.y(), c, c), image, QRect(far, 0, c, c));
    painter.drawImage(logical(d.x(), bottom, c, c), image, QRect(0, far, c, c));
    painter.drawImage(logical(right, bottom, c, c), image, QRect(far, far, c, c));
    // A strip one pixel wide is stretched over the whole edge. The nine pieces meet without
    // overlapping (for width 100, 17 + 66 + 17), so translucent colours are blended once per
    // pixel.
    painter.drawImage(logical(d.x() + c, d.y(), innerW, c), image, QRect(c, 0, 1, c));
    painter.drawImage(logical(d.x() + c, bottom, innerW, c), image, QRect(c, far, 1, c));
    painter.drawImage(logical(d.x(), d.y() + c, c, innerH), image, QRect(0, c, c, 1));
    painter.drawImage(logical(right, d.y() + c, c, innerH), image, QRect(far, c, c, 1));
    painter.fillRect(logical(d.x() + c, d.y() + c, innerW, innerH), spec.fill);
    painter.restore();
}

}  // namespace tk::plate
