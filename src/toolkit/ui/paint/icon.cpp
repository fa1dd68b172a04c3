/*
 * Draws icons by laying out a ligature name in an icon font and painting the resulting glyphs
 * centred in a rectangle. Widgets and the pixmap helper both go through the same paint function,
 * which takes the laid-out glyphs from a cache keyed by name, size and variant. While recording is
 * on, that function also notes the name and variant it draws, for a later check of whether the
 * font has a glyph for them. The caches and the recorder are plain statics without locks, so
 * painting has to stay on one thread.
 */
#include "toolkit/ui/paint/icon.h"

#include <QCache>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>

namespace tk {
namespace icon {
namespace {

QString family(IconVariant variant) {
    return variant == IconVariant::outlined ? QStringLiteral("Material Icons Outlined")
                                            : QStringLiteral("Material Icons");
}

struct Recorder {
    bool on = false;
    // Name and variant, without the size: an icon painted at 24 and at 48 pixels is one entry.
    QSet<QPair<QString, int>> seen;
};

Recorder& recorder() {
    static Recorder instance;
    return instance;
}

// One icon laid out once: the font turns the ligature name into its glyph, and
// shaping that name on every paint would cost more than drawing the glyph.
struct Shaped {
    // Positions are relative to the line's top left corner, so the same runs can be drawn anywhere
    // by giving an origin.
    QList<QGlyphRun> runs;
    QSizeF size;  // the laid-out line, centred in the icon's rectangle
};

// An icon's key: built on every paint, so nothing in it allocates.
struct ShapedKey {
    QString name;
    int size;
    IconVariant variant;
    bool operator==(const ShapedKey&) const = default;
};

// Has to cover no field that the comparison leaves out, or equal keys could hash differently.
size_t qHash(const ShapedKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.name, key.size, int(key.variant));
}

// The reference points into the cache and holds only until the next call, which may insert or
// clear; use it at once.
const Shaped& shaped(const QString& name, int size, IconVariant variant) {
    static QHash<ShapedKey, Shaped> cache;
    // Runs once, at the first call, so the application object must exist by then for the cache to
    // follow font changes.
    static const bool watching = [] {
        // Glyphs taken before a font arrived would stay wrong.
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, [] { cache.clear(); });
        return true;
    }();
    Q_UNUSED(watching);
    const ShapedKey key{name, size, variant};
    if (const auto hit = cache.constFind(key); hit != cache.constEnd()) return *hit;
    // A simple bound: a miss with more than 1024 entries empties the cache, and icons in use are
    // laid out again as they are painted. It comes before the insert, so the returned entry
    // survives.
    if (cache.size() > 1024) cache.clear();
    // The ligature name is Latin text: lay it out left to right whatever the
    // widget's direction, so the font turns it into its one glyph.
    QTextLayout layout(name, font(size, variant));
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped result;
    if (line.isValid()) {
        result.runs = layout.glyphRuns();
        result.size = QSizeF(line.naturalTextWidth(), line.height());
    }
    return *cache.insert(key, result);
}

}  // namespace

QFont font(int pixelSize, IconVariant variant) {
    QFont font(family(variant));
    font.setPixelSize(pixelSize);
    // Without merging, a character the icon font lacks is not borrowed from another font, which
    // hasGlyph() relies on.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

bool available() {
    return QFontDatabase::hasFamily(family(IconVariant::filled));
}

bool hasGlyph(const QString& name, IconVariant variant) {
    if (name.isEmpty()) return false;
    QTextLayout layout(name, font(48, variant));
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1) return false;
    const QList<quint32> glyphs = runs.first().glyphIndexes();
    // A name the font does not join gives several glyphs, and index 0 is the font's missing-glyph
    // box. The family is compared because Qt substitutes another font when the requested one is
    // not installed.
    return glyphs.size() == 1 && glyphs.first() != 0 &&
           runs.first().rawFont().familyName() == family(variant);
}

void setRecording(bool on) {
    recorder().on = on;
    // Turning recording off forgets what was seen, so call recorded() first.
    if (!on) recorder().seen.clear();
}

QList<Request> recorded() {
    QList<Request> out;
    // The set has no order, so the list comes out in an arbitrary one.
    for (const auto& [name, variant] : recorder().seen)
        out.append({name, static_cast<IconVariant>(variant)});
    return out;
}

void paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color,
           IconVariant variant) {
    // Rounded down to whole pixels: a 24.9 x 30 rectangle gives 24. Below one pixel nothing is
    // drawn or recorded.
    const int size = static_cast<int>(std::min(rect.width(), rect.height()));
    if (size <= 0 || name.isEmpty()) return;
    if (recorder().on) recorder().seen.insert({name, int(variant)});
    const Shaped& icon = shaped(name, size, variant);
    // In a 40 x 24 rectangle at the origin the size is 24; a line measuring 24 x 24 then starts at
    // (8, 0).
    const QPointF origin(rect.center().x() - icon.size.width() / 2,
                         rect.center().y() - icon.size.height() / 2);
    // Only the pen changes: put back, it costs less than a saved state.
    const QPen pen = painter.pen();
    painter.setPen(color);
    for (const QGlyphRun& run : icon.runs) painter.drawGlyphRun(origin, run);
    painter.setPen(pen);
}

// The key holds everything that affects the pixels, including the colour's alpha and the pixel
// ratio. The cache keeps up to 256 pixmaps, whatever their size.
QPixmap pixmap(const QString& name, int size, const QColor& color, IconVariant variant,
               qreal devicePixelRatio) {
    static QCache<QString, QPixmap> cache(256);
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(name)
                            .arg(size)
                            .arg(color.rgba())
                            .arg(int(variant))
                            .arg(devicePixelRatio);
    if (QPixmap* cached = cache.object(key)) return *cached;
    // Size 24 at ratio 2 allocates 48 x 48 device pixels, while the painting below still works in
    // 24 x 24 units.
    QPixmap result(QSize(size, size) * devicePixelRatio);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is copied into the cache.
        QPainter painter(&result);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paint(painter, QRectF(0, 0, size, size), name, color, variant);
    }
    cache.insert(key, new QPixmap(result));
    return result;
}

}  // namespace icon

IconView::IconView(const QString& name, int size, const QColor& color, IconVariant variant,
                   QWidget* parent)
    : QWidget(parent), name_(name), size_(size), color_(color), variant_(variant) {
    // The widget's size is set here for good; the setters change only how the icon looks, so they
    // repaint without a new layout.
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void IconView::setIcon(const QString& name) {
    if (name_ == name) return;
    name_ = name;
    update();
}

void IconView::setColor(const QColor& color) {
    if (color_ == color) return;
    color_ = color;
    update();
}

void IconView::setVariant(IconVariant variant) {
    variant_ = variant;
    update();
}

void IconView::setOpacity(qreal opacity) {
    opacity_ = opacity;
    update();
}

void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Multiplies with the alpha of the icon's own colour.
    painter.setOpacity(opacity_);
    icon::paint(painter, rect(), name_, color_, variant_);
}

}  // namespace tk
