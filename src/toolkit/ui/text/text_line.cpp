#include "toolkit/ui/text/text_line.h"

#include <QCache>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "toolkit/ui/text/text_cap.h"

namespace tk {

// One text laid out as drawText lays it out: lines break only at line breaks,
// are stacked on whole pixels with the font's leading between them, and carry
// their trailing spaces; alignment is left to draw().
struct TextLine::Layout {
    QString text;
    Qt::LayoutDirection direction;
    QTextLayout layout;
    QList<qreal> bottoms;   // per line: the height counted down to its bottom
    QList<qreal> widths;    // per line: its natural width (drawText's bounds)
    QList<qreal> advances;  // per line: its advance (what font metrics measure)
    QList<QRectF> inks;     // per line: where its glyphs may touch pixels
    // The last cut of this text with an ellipsis, for rows that repeat it.
    mutable int elidedAt = -1;
    mutable std::shared_ptr<const Layout> elided;

    Layout(const QString& shown, const QFont& font, Qt::LayoutDirection direction)
        : text(shown), direction(direction), layout(displayed(shown), font) {
        QTextOption option(Qt::AlignLeft);
        option.setTextDirection(direction);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        if (shown.isEmpty()) return;
        const qreal leading = QFontMetricsF(font).leading();
        qreal height = -leading;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(0x01000000);  // no wrapping
            height = std::ceil(height + leading);
            line.setPosition(QPointF(0, height));
            // Unrounded, as drawText counts it (QTextLine::height() rounds up).
            height += line.ascent() + line.descent();
            bottoms.append(height);
            widths.append(line.naturalTextWidth());
            advances.append(line.horizontalAdvance());
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) inks.append(ink(layout.lineAt(i)));
    }

    // The glyphs' own boxes (a run's box is the whole line's height), and half
    // a pixel around them: glyphs land on whole pixels, which can move them that far.
    static QRectF ink(const QTextLine& line) {
        QRectF ink;
        for (const QGlyphRun& run : line.glyphRuns()) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
        }
        return ink.adjusted(-0.5, -0.5, 0.5, 0.5);
    }

    // drawText turns line feeds into line breaks.
    static QString displayed(QString text) {
        return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    }
};

namespace {

struct Key {
    QString text;
    QFont font;
    Qt::LayoutDirection direction;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.font, int(key.direction));
}

// How many times wider than its room a text must seem (by the font's average
// character) to be cut without being measured whole first.
constexpr qreal kSurelyCut = 1.5;

// A text cut to a width: rows that show it again find the cut made.
struct CutKey {
    Key text;
    int available;
    bool operator==(const CutKey&) const = default;
};

size_t qHash(const CutKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.available);
}

struct Shared {
    QCache<Key, std::shared_ptr<const TextLine::Layout>> layouts{256};
    QCache<CutKey, std::shared_ptr<const TextLine::Layout>> cuts{256};
    int generation = 0;
};

Shared& shared() {
    static Shared instance;
    static const bool watching = [] {
        // Lines laid out before a font arrived would keep the fallback's glyphs.
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, [] {
                instance.layouts.clear();
                instance.cuts.clear();
                ++instance.generation;
            });
        return true;
    }();
    Q_UNUSED(watching);
    return instance;
}

}  // namespace

TextLine::TextLine(const QString& text, const QFont& font, Qt::LayoutDirection direction) {
    Shared& cache = shared();
    const Key key{text, font, direction};
    if (auto* hit = cache.layouts.object(key)) {
        layout_ = *hit;
        return;
    }
    layout_ = std::make_shared<const Layout>(text, font, direction);
    cache.layouts.insert(key, new std::shared_ptr<const Layout>(layout_));
}

TextLine TextLine::elided(const QString& text, const QFont& font, Qt::LayoutDirection direction,
                          int available) {
    const QString line = text::capLine(text);
    // A text far wider than the room (a long name in a narrow row) is cut
    // before anything is laid out: laying it out whole only to measure it
    // would shape it a third time. The cut is the same either way.
    const QFontMetricsF metrics(font);
    Shared& cache = shared();
    if (line.size() * metrics.averageCharWidth() > kSurelyCut * available &&
        !cache.layouts.contains(Key{line, font, direction})) {
        const CutKey key{{line, font, direction}, available};
        TextLine cut;
        if (auto* hit = cache.cuts.object(key)) {
            cut.layout_ = *hit;
            return cut;
        }
        cut = TextLine(metrics.elidedText(line, Qt::ElideRight, available), font, direction);
        cache.cuts.insert(key, new std::shared_ptr<const Layout>(cut.layout_));
        return cut;
    }
    TextLine whole(line, font, direction);
    if (whole.width() <= available + 1) return whole;
    const Layout& layout = *whole.layout_;
    if (layout.elidedAt != available || !layout.elided) {
        layout.elided =
            TextLine(metrics.elidedText(line, Qt::ElideRight, available), font, direction).layout_;
        layout.elidedAt = available;
    }
    TextLine cut;
    cut.layout_ = layout.elided;
    return cut;
}

int TextLine::generation() {
    return shared().generation;
}

QString TextLine::text() const {
    return layout_ ? layout_->text : QString();
}

qreal TextLine::advance() const {
    if (!layout_ || layout_->advances.isEmpty()) return 0;
    return *std::max_element(layout_->advances.cbegin(), layout_->advances.cend());
}

int TextLine::width() const {
    if (!layout_ || layout_->text.isEmpty()) return 0;
    return static_cast<int>(std::ceil(advance())) + 1;
}

namespace {

// Where drawText would put the lines of `l` in `rect`.
struct Placement {
    const TextLine::Layout& l;
    QRectF rect;
    int flags;
    qsizetype lines = 0;  // drawText stops adding lines once they fill the rect
    qreal yOffset = 0;
    QRectF bounds;  // the lines' box

    Placement(const TextLine::Layout& layout, const QRectF& in, int alignment)
        : l(layout), rect(in) {
        // Left and right mean start and end unless absolute, as for drawText.
        flags = int(QStyle::visualAlignment(l.direction, Qt::Alignment(alignment))) |
                (alignment & ~int(Qt::AlignHorizontal_Mask));
        const bool dontClip = flags & Qt::TextDontClip;
        qreal width = 0;
        while (lines < l.bottoms.size()) {
            width = std::max(width, l.widths[lines]);
            const bool filled = l.bottoms[lines++] >= rect.height();
            if (filled && !dontClip) break;
        }
        const qreal height = l.bottoms[lines - 1];
        if (flags & Qt::AlignBottom)
            yOffset = rect.height() - height;
        else if (flags & Qt::AlignVCenter)
            yOffset = (rect.height() - height) / 2;
        qreal xOffset = 0;
        if (flags & Qt::AlignRight)
            xOffset = rect.width() - width;
        else if (flags & Qt::AlignHCenter)
            xOffset = (rect.width() - width) / 2;
        bounds = QRectF(rect.x() + xOffset, rect.y() + yOffset, width, height);
    }

    QPointF origin(qsizetype line) const {
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = rect.width() - l.advances[line];
        else if (flags & Qt::AlignHCenter)
            x = (rect.width() - l.advances[line]) / 2;
        return QPointF(rect.x() + x, rect.y() + yOffset);
    }

    QRectF ink() const {
        QRectF ink;
        for (qsizetype i = 0; i < lines; ++i) ink |= l.inks[i].translated(origin(i));
        return ink;
    }
};

}  // namespace

QRectF TextLine::inkRect(const QRectF& rect, int flags) const {
    if (!layout_ || layout_->bottoms.isEmpty()) return {};
    return Placement(*layout_, rect, flags).ink();
}

void TextLine::draw(QPainter& painter, const QRectF& rect, int flags) const {
    if (!layout_ || layout_->bottoms.isEmpty()) return;
    const Placement place(*layout_, rect, flags);
    // drawText clips to the rect when the lines' box leaves it. A clip costs
    // more than the glyphs, and changes nothing while the glyphs stay inside.
    const bool clip = !(place.flags & Qt::TextDontClip) && !rect.contains(place.bounds) &&
                      !rect.contains(place.ink());
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (qsizetype i = 0; i < place.lines; ++i)
        layout_->layout.lineAt(int(i)).draw(&painter, place.origin(i));
    if (clip) painter.restore();
}

}  // namespace tk
