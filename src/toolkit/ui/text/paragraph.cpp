/*
 * Wraps a text to a given width and paints it line by line at a chosen line height. Measuring and
 * painting both go through layoutLines() and lineStep(), so the height promised to a layout
 * matches what paintEvent() draws at that width. The broken lines are not kept: each height query,
 * cut check and paint lays the text out afresh from the stored fields. Setters therefore only
 * store a value and ask for a repaint, plus a new geometry when the height may change.
 */
#include "toolkit/ui/text/paragraph.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <memory>

#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/text_cap.h"
#include "toolkit/ui/text/text_metrics.h"

namespace tk {
namespace {
// The widest a paragraph asks to be; layouts give it the width they have.
constexpr int kPreferredWidth = 480;
}  // namespace

// The text broken into lines at a width; when the limit cuts it, the last
// line's text is given separately, elided.
struct Paragraph::Lines {
    // A QTextLine from lineAt() refers back into this layout, so Lines must outlive the lines
    // taken from it.
    std::unique_ptr<QTextLayout> layout;
    int count = 0;
    bool cut = false;
    QString lastLine;  // the cut last line, elided
};

Paragraph::Paragraph(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), color_(color) {
    setFont(font);
    accessible::setRole(this, QAccessible::StaticText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setText(text);
}

void Paragraph::setText(const QString& text) {
    // Capped before it is stored, so text(), the accessible name and the layout all hold the same
    // shortened text.
    text_ = text::capParagraph(text);
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void Paragraph::setColor(const QColor& color) {
    color_ = color;
    update();
}

void Paragraph::setLineHeight(qreal factor) {
    lineHeight_ = factor;
    updateGeometry();
    update();
}

void Paragraph::setMaxLines(int lines) {
    maxLines_ = lines;
    updateGeometry();
    update();
}

void Paragraph::setHorizontalAlignment(Qt::Alignment alignment) {
    // Only a value of exactly Qt::AlignHCenter centres; anything else, even combined with a
    // vertical flag, falls to the start edge.
    alignment_ = alignment;
    update();
}

qreal Paragraph::lineStep() const {
    const QFontMetricsF metrics(font());
    if (lineHeight_ <= 0) return metrics.height();
    // pixelSize() is -1 for a font set in points, which are then converted at 96 dpi: 12 pt gives
    // 16 px, and a factor of 1.6 a step of 25.6.
    const qreal size = font().pixelSize() > 0 ? font().pixelSize() : font().pointSizeF() * 4 / 3;
    return lineHeight_ * size;
}

Paragraph::Lines Paragraph::layoutLines(int width) const {
    Lines lines;
    lines.layout = std::make_unique<QTextLayout>(text_, font());
    // The page's start edge, spelled out as an absolute side.
    QTextOption option(alignment_ == Qt::AlignHCenter ? Qt::AlignHCenter : Mirror(this).start());
    option.setTextDirection(layoutDirection());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    lines.layout->setTextOption(option);
    lines.layout->beginLayout();
    for (;;) {
        QTextLine line = lines.layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, 0));  // painted at its own box's top
        ++lines.count;
        if (maxLines_ > 0 && lines.count == maxLines_) {
            const int start = line.textStart();
            // A text that ends exactly on the last permitted line is not cut.
            if (start + line.textLength() < text_.size()) {
                lines.cut = true;
                // Elides everything from this line's start, not just the wrapped line, so the
                // ellipsis comes where the width runs out.
                lines.lastLine = QFontMetricsF(font()).elidedText(
                    text_.mid(start).simplified(), Qt::ElideRight, std::max(1, width));
            }
            break;
        }
    }
    lines.layout->endLayout();
    return lines;
}

int Paragraph::lineCount(int width) const {
    return text_.isEmpty() ? 0 : layoutLines(width).count;
}

bool Paragraph::isCut() const {
    return layoutLines(width()).cut;
}

int Paragraph::heightForWidth(int width) const {
    // An empty text counts no lines but still takes the height of one.
    const int lines = std::max(1, lineCount(width));
    return static_cast<int>(std::ceil(lines * lineStep()));
}

QSize Paragraph::sizeHint() const {
    const int width = std::min(text::width(font(), text_), kPreferredWidth);
    return {width, heightForWidth(std::max(width, 1))};
}

QSize Paragraph::minimumSizeHint() const {
    return {0, static_cast<int>(std::ceil(lineStep()))};
}

void Paragraph::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    const Lines lines = layoutLines(width());
    const qreal step = lineStep();
    for (int i = 0; i < lines.count; ++i) {
        const QTextLine line = lines.layout->lineAt(i);
        // Each line sits in the middle of its box of the chosen height.
        const qreal top = i * step + (step - line.height()) / 2;
        // The layout still holds this line without its ellipsis, so the elided string is drawn
        // instead, aligned by hand.
        if (lines.cut && i == lines.count - 1) {
            const Qt::Alignment align =
                alignment_ == Qt::AlignHCenter ? Qt::AlignHCenter : Mirror(this).start();
            painter.drawText(QRectF(0, top, width(), line.height()), int(align | Qt::AlignTop),
                             lines.lastLine);
            break;
        }
        line.draw(&painter, QPointF(0, top));
    }
}

void Paragraph::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace tk
