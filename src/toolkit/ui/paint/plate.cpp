#include "toolkit/ui/paint/plate.h"

#include <QCache>
#include <QHashFunctions>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tk::plate {
namespace {

bool whole(qreal value) {
    return std::abs(value - std::round(value)) < 1e-6;
}

// Dividing by a power of two and multiplying back is exact.
bool powerOfTwo(qreal scale) {
    return scale > 0 && std::exp2(std::round(std::log2(scale))) == scale;
}

// Straight edges come from a stretch this long, copied as many times as needed.
constexpr int kRun = 128;

// Two plates painted as a path paints them, their corners `corner` device
// pixels square: a wide one (kRun of straight edge between its corners, and
// a middle row past both corners' curves) for the corners and the top and
// bottom edges, and a tall one for the sides.
struct Pieces {
    QImage wide;
    QImage tall;
    // How deep from the plate's edge its straight edges differ from the flat
    // fill (the outline and its antialiased rim); past it the plate is filled,
    // not copied: a fill is a flat write where a copy blends every pixel.
    int rim = 0;
};

struct Key {
    QRgb fill, outline;
    qreal outlineWidth, radius, scale;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0) {
    return qHashMulti(seed, key.fill, key.outline, key.outlineWidth, key.radius, key.scale);
}

QImage painted(QSize size, qreal scale, const Look& look) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    paintPath(painter, QRectF(QPointF(0, 0), QSizeF(size) / scale), look);
    return image;
}

// The rim's depth: the rows (and columns) from each edge inwards until every
// one left before the middle is the fill a flat fill would write. A plate
// whose fill the painting wrote otherwise keeps copying its whole corner depth.
int rim(const Pieces& pieces, const Look& look, int corner) {
    const QRgb flat = qPremultiply(look.fill.rgba());
    const QImage& wide = pieces.wide;
    const QImage& tall = pieces.tall;
    auto wideRowFlat = [&](int y) {
        const auto* row = reinterpret_cast<const QRgb*>(wide.constScanLine(y));
        return std::all_of(row + corner, row + wide.width() - corner,
                           [flat](QRgb pixel) { return pixel == flat; });
    };
    auto tallColumnFlat = [&](int x) {
        for (int y = corner; y < tall.height() - corner; ++y)
            if (reinterpret_cast<const QRgb*>(tall.constScanLine(y))[x] != flat) return false;
        return true;
    };
    const int across = 2 * corner + 1;
    int depth = corner;
    while (depth > 0 && wideRowFlat(depth - 1) && wideRowFlat(across - depth) &&
           tallColumnFlat(depth - 1) && tallColumnFlat(across - depth))
        --depth;
    // The middle row and column themselves must be the flat fill.
    return wideRowFlat(corner) && tallColumnFlat(corner) ? depth : corner;
}

const Pieces& pieces(const Look& look, qreal scale, int corner) {
    static QCache<Key, Pieces> cache(32);
    const Key key{look.fill.rgba(), look.outline.rgba(), look.outlineWidth, look.radius, scale};
    if (const Pieces* cached = cache.object(key)) return *cached;
    const int across = 2 * corner + 1;
    const int along = 2 * corner + kRun;
    auto* made =
        new Pieces{painted({along, across}, scale, look), painted({across, along}, scale, look)};
    made->rim = rim(*made, look, corner);
    cache.insert(key, made);
    return *made;
}

}  // namespace

void paintPath(QPainter& painter, const QRectF& rect, const Look& look) {
    QPainterPath path;
    path.addRoundedRect(rect, look.radius, look.radius);
    painter.fillPath(path, look.fill);
    if (look.outlineWidth <= 0 || look.outline.alpha() == 0) return;
    const qreal half = look.outlineWidth / 2;
    painter.save();
    painter.setPen(QPen(look.outline, look.outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), look.radius - half,
                            look.radius - half);
    painter.restore();
}

QPainterPath cornersPath(const QRectF& r, qreal topLeft, qreal topRight, qreal bottomRight,
                         qreal bottomLeft) {
    const qreal limit = std::min(r.width(), r.height()) / 2;
    const qreal tl = std::min(topLeft, limit);
    const qreal tr = std::min(topRight, limit);
    const qreal br = std::min(bottomRight, limit);
    const qreal bl = std::min(bottomLeft, limit);
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0) path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

QRectF strokeRect(const QRectF& rect, qreal width) {
    const qreal half = width / 2;
    return rect.adjusted(half, half, -half, -half);
}

void paint(QPainter& painter, const QRectF& rect, const Look& look) {
    if (rect.isEmpty()) return;
    const QTransform transform = painter.deviceTransform();
    const qreal scale = transform.m11();
    const QRectF device = transform.mapRect(rect);
    const qreal reach = std::max(look.radius, look.outlineWidth);
    const int corner = static_cast<int>(std::ceil(reach * scale)) + 1;
    const bool aligned = transform.type() <= QTransform::TxScale && powerOfTwo(scale) &&
                         transform.m22() == scale && whole(device.x()) && whole(device.y()) &&
                         whole(device.width()) && whole(device.height());
    if (!aligned || device.width() < 2 * corner + 1 || device.height() < 2 * corner + 1) {
        paintPath(painter, rect, look);
        return;
    }
    const Pieces& from = pieces(look, scale, corner);
    const QRect d = device.toRect();
    const int c = corner;
    const int innerW = d.width() - 2 * c;
    const int innerH = d.height() - 2 * c;
    const int right = d.x() + d.width() - c;
    const int bottom = d.y() + d.height() - c;
    const int wideEnd = from.wide.width() - c;  // where the wide plate's end corners start
    const int lower = c + 1;                    // the wide plate's bottom corners

    // Pieces in device pixels, handed to the painter in its own coordinates:
    // with a power-of-two scale the way there and back is exact.
    auto put = [&](int x, int y, const QImage& image, const QRect& source) {
        if (source.isEmpty()) return;
        const QRectF target((x - transform.dx()) / scale, (y - transform.dy()) / scale,
                            source.width() / scale, source.height() / scale);
        painter.drawImage(target, image, source);
    };
    // Only two hints change: put back, they cost less than a saved state.
    const QPainter::RenderHints hints = painter.renderHints();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    put(d.x(), d.y(), from.wide, QRect(0, 0, c, c));
    put(right, d.y(), from.wide, QRect(wideEnd, 0, c, c));
    put(d.x(), bottom, from.wide, QRect(0, lower, c, c));
    put(right, bottom, from.wide, QRect(wideEnd, lower, c, c));
    // The straight edges: their rims copied, the rest filled with the middle.
    const int e = from.rim;
    for (int x = 0; x < innerW; x += kRun) {
        const int w = std::min(kRun, innerW - x);
        put(d.x() + c + x, d.y(), from.wide, QRect(c, 0, w, e));
        put(d.x() + c + x, bottom + c - e, from.wide, QRect(c, lower + c - e, w, e));
    }
    for (int y = 0; y < innerH; y += kRun) {
        const int h = std::min(kRun, innerH - y);
        put(d.x(), d.y() + c + y, from.tall, QRect(0, c, e, h));
        put(right + c - e, d.y() + c + y, from.tall, QRect(c + 1 + c - e, c, e, h));
    }
    // The fill: the column between the corners, edge to edge but for the rims,
    // and the two side bands between the corners' rows.
    auto fill = [&](int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) return;
        painter.fillRect(QRectF((x - transform.dx()) / scale, (y - transform.dy()) / scale,
                                w / scale, h / scale),
                         look.fill);
    };
    fill(d.x() + c, d.y() + e, innerW, d.height() - 2 * e);
    fill(d.x() + e, d.y() + c, c - e, innerH);
    fill(right, d.y() + c, c - e, innerH);
    painter.setRenderHint(QPainter::Antialiasing, hints.testFlag(QPainter::Antialiasing));
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          hints.testFlag(QPainter::SmoothPixmapTransform));
}

}  // namespace tk::plate
