/*
 * Makes the image of a blurred rounded rectangle in one colour and paints it where a shape's
 * shadow belongs. paintRoundedRect asks roundedRectPixmap for the image at the painter's pixel
 * ratio; on a cache miss that draws an opaque black shape, blurs its alpha with boxBlurAlpha, and
 * then tints the result. Both functions compute the same margin, blur plus spread, and must keep
 * doing so, or the shadow shifts against its shape.
 */
#include "toolkit/ui/paint/shadow.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tk::shadow {
namespace {

// Three box blurs approximate a gaussian; applied to the alpha channel only.
void boxBlurAlpha(QImage& image, int radius) {
    if (radius <= 0) return;
    const int width = image.width();
    const int height = image.height();
    std::vector<int> line(static_cast<size_t>(std::max(width, height)));
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? height : width;
        const int inner = horizontal ? width : height;
        for (int o = 0; o < outer; ++o) {
            auto alphaAt = [&](int i) -> uchar& {
                uchar* row = image.scanLine(horizontal ? o : i);
                // Alpha is the fourth byte of a 32-bit ARGB pixel in little-endian memory.
                return row[(horizontal ? i : o) * 4 + 3];
            };
            // The pass writes in place, so it reads from this copy; otherwise pixels leaving the
            // window would already be blurred.
            for (int i = 0; i < inner; ++i) line[static_cast<size_t>(i)] = alphaAt(i);
            int sum = 0;
            const int window = 2 * radius + 1;
            // Sum of the window around pixel 0. Places outside the image count as 0 but still
            // count in the divisor: with radius 1, a line of 0, 255, 0 becomes 85, 85, 85.
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < inner) ? line[static_cast<size_t>(i)] : 0;
            for (int i = 0; i < inner; ++i) {
                alphaAt(i) = static_cast<uchar>(sum / window);
                // Sliding the window drops one pixel and adds one, so the cost per pixel does not
                // grow with the radius.
                const int leaving = i - radius;
                const int entering = i + radius + 1;
                if (leaving >= 0) sum -= line[static_cast<size_t>(leaving)];
                if (entering < inner) sum += line[static_cast<size_t>(entering)];
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass(true);
        pass(false);
    }
}

// Holds whatever changes the image's pixels. The spec's offset is left out because it only moves
// the place of painting, so shadows differing in offset share an image.
QString cacheKey(QSizeF shape, qreal radius, const Spec& spec, qreal dpr) {
    return QStringLiteral("%1x%2 r%3 b%4 s%5 c%6 d%7")
        .arg(shape.width())
        .arg(shape.height())
        .arg(radius)
        .arg(spec.blur)
        .arg(spec.spread)
        .arg(spec.color.rgba())
        .arg(dpr);
}

}  // namespace

QPixmap roundedRectPixmap(QSizeF shape, qreal radius, const Spec& spec, qreal dpr) {
    static QCache<QString, QPixmap> cache(64);
    const QString key = cacheKey(shape, radius, spec, dpr);
    if (QPixmap* cached = cache.object(key)) return *cached;

    const qreal margin = spec.blur + spec.spread;
    const QSizeF full(shape.width() + 2 * margin, shape.height() + 2 * margin);
    // At least one pixel each way, since a QImage of zero size is null and cannot be painted on.
    QImage image((full * dpr).toSize().expandedTo(QSize(1, 1)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // This block ends the painter before the blur touches the image's memory.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(dpr, dpr);
        // For a 100x40 shape with blur 8 and spread 2, the image is 120x60 and the body 104x44 at
        // (8, 8), leaving the blur's width free around it.
        const QRectF body(spec.blur, spec.blur, shape.width() + 2 * spec.spread,
                          shape.height() + 2 * spec.spread);
        // The radius grows with the spread so the corners keep their centres, up to half the
        // shorter side.
        const qreal r = std::min(radius + spec.spread, std::min(body.width(), body.height()) / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 255));
        painter.drawRoundedRect(body, r, r);
    }
    // Box blur radius that gives roughly the requested gaussian blur.
    boxBlurAlpha(image, static_cast<int>(std::lround(spec.blur * dpr / 2.0)));
    // Colour the alpha mask.
    const QColor color = spec.color;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The format is premultiplied, so the colour is scaled by the final alpha: mask 255
            // with colour alpha 128 gives 128, and red 200 is stored as 200 * 128 / 255 = 100.
            const int a = qAlpha(row[x]) * color.alpha() / 255;
            row[x] =
                qRgba(color.red() * a / 255, color.green() * a / 255, color.blue() * a / 255, a);
        }
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(dpr);
    // The cache owns this copy and may delete it on a later insert, which is why callers get a
    // pixmap by value.
    cache.insert(key, new QPixmap(pixmap));
    return pixmap;
}

void paintRoundedRect(QPainter& painter, const QRectF& shape, qreal radius, const Spec& spec) {
    if (spec.color.alpha() == 0 || shape.isEmpty()) return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap pixmap = roundedRectPixmap(shape.size(), radius, spec, dpr);
    const qreal margin = spec.blur + spec.spread;
    painter.drawPixmap(shape.topLeft() + spec.offset - QPointF(margin, margin), pixmap);
}

}  // namespace tk::shadow
