// A text laid out once and painted as often as needed, exactly where and how
// QPainter::drawText(rect, flags, text) would paint it. Shaping Arabic costs
// far more than drawing its glyphs, and drawText shapes on every call: a
// painted row keeps its texts as TextLines and lays them out again only when
// its width, a font or a text changes.
//
//   const tk::TextLine name(station.name, nameFont, layoutDirection());  // once
//   name.draw(painter, rect, Qt::AlignRight | Qt::AlignVCenter);         // every paint
//
// Identical texts in the same font and direction share one layout (a small
// process-wide cache), so a list that repeats "open now" shapes it once. The
// cache empties when the font database changes; generation() tells holders
// that their lines were laid out with fonts that may since have arrived.
#pragma once

#include <QFont>
#include <QString>

#include <memory>

class QPainter;
class QRectF;

namespace tk {

class TextLine {
public:
    TextLine() = default;
    TextLine(const QString& text, const QFont& font, Qt::LayoutDirection direction);

    // `text` (capped to one line's length) as is when it fits in `available`,
    // else cut with an ellipsis at its end, as tk::text::elided() cuts it.
    static TextLine elided(const QString& text, const QFont& font, Qt::LayoutDirection direction,
                           int available);

    bool isNull() const { return !layout_; }
    QString text() const;
    // The advance of the text, trailing spaces included (QFontMetricsF::horizontalAdvance).
    qreal advance() const;
    // tk::text::width(): the advance in whole pixels, plus one.
    int width() const;

    // Paints with the painter's pen, as drawText(rect, flags, text) would.
    // Takes the alignment flags of drawText and Qt::TextDontClip.
    void draw(QPainter& painter, const QRectF& rect, int flags) const;
    // Where draw() would put the glyphs, give or take half a pixel, clip aside.
    QRectF inkRect(const QRectF& rect, int flags) const;

    // Bumped whenever the font database changes (fonts loaded after start-up).
    static int generation();

    struct Layout;  // opaque: the laid-out text, shared

private:
    std::shared_ptr<const Layout> layout_;
};

}  // namespace tk
