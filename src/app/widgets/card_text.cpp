/*
 * Paints two kinds of one-line text that size themselves from font metrics. CardText can shrink
 * below its text and cuts it to the current width at each paint; PlateLabel is fixed to its size
 * hint, so its paint code draws the text whole. Both cap the text on the way in, let mouse events
 * through to the widget beneath, and give screen readers the text as a name.
 */
#include "app/widgets/card_text.h"

#include <QAccessible>
#include <QPainter>
#include <QStyle>

#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {

CardText::CardText(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), text_(tk::text::capLine(text)), font_(font), color_(color) {
    // The width may shrink down to the minimum hint of 0, while the height stays at one line of
    // the font.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    tk::accessible::setRole(this, QAccessible::StaticText);
    setAccessibleName(text_);
}

void CardText::setText(const QString& text) {
    // Capped before the comparison, because text_ holds the capped form; a long text set twice
    // then costs no new layout.
    const QString capped = tk::text::capLine(text);
    if (capped == text_) return;
    text_ = capped;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void CardText::setColor(const QColor& color) {
    color_ = color;
    update();
}

void CardText::setTextFont(const QFont& font) {
    font_ = font;
    // The font decides both size hints, so the layout must ask again; colour, alignment and
    // opacity only need a repaint.
    updateGeometry();
    update();
}

void CardText::setHorizontalAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void CardText::setOpacity(qreal opacity) {
    opacity_ = opacity;
    update();
}

QString CardText::shownText() const {
    return tk::text::elided(font_, text_, width());
}

QSize CardText::sizeHint() const {
    // Measures the uncut text, so a layout with enough room shows it without an ellipsis.
    return {tk::text::width(font_, text_), QFontMetrics(font_).height()};
}

QSize CardText::minimumSizeHint() const {
    return {0, QFontMetrics(font_).height()};
}

void CardText::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) return;
    QPainter painter(this);
    painter.setOpacity(opacity_);
    painter.setFont(font_);
    painter.setPen(color_);
    // Leading and trailing are resolved here, at paint time: AlignLeading becomes the right edge
    // in a right-to-left layout. The vertical part is added here too, so alignment_ needs only a
    // horizontal flag.
    const Qt::Alignment aligned =
        QStyle::visualAlignment(layoutDirection(), alignment_ | Qt::AlignVCenter);
    painter.drawText(rect(), int(aligned) | Qt::TextSingleLine,
                     tk::text::elided(this, font_, text_, width()));
}

PlateLabel::PlateLabel(const QString& text, const Look& look, QWidget* parent)
    : QWidget(parent), text_(tk::text::capLine(text)), look_(look) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    tk::accessible::setRole(this, QAccessible::StaticText);
    setAccessibleName(text_);
}

void PlateLabel::setSpokenText(const QString& spoken) {
    // Changes only the accessible name; text_, the painting and the size stay as they are.
    tk::accessible::setName(this, spoken);
}

namespace {
constexpr int kIconGap = 3;
int iconSide(const QFont& font) {
    // The ascent makes the symbol grow with the font. sizeHint() and paintEvent() both use it, so
    // the space reserved equals the space drawn.
    return QFontMetrics(font).ascent();
}
}  // namespace

QSize PlateLabel::sizeHint() const {
    const QFontMetrics metrics(look_.font);
    const int icon = look_.icon.isEmpty() ? 0 : iconSide(look_.font) + kIconGap;
    return {
        icon + tk::text::width(look_.font, text_) + look_.padding.left() + look_.padding.right(),
        metrics.height() + look_.padding.top() + look_.padding.bottom()};
}

void PlateLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = tk::plate::strokeRect(QRectF(rect()));
    painter.setPen(look_.outline.alpha() > 0 ? QPen(look_.outline, 1) : QPen(Qt::NoPen));
    painter.setBrush(look_.fill);
    painter.drawRoundedRect(shape, look_.radius, look_.radius);
    QRect content = rect().marginsRemoved(look_.padding);
    if (!look_.icon.isEmpty()) {
        // The symbol leads the text: at the start edge.
        const int side = iconSide(look_.font);
        const tk::Mirror mirror(layoutDirection(), QRectF(content));
        tk::icon::paint(
            painter,
            mirror.atStart(0, content.top() + (content.height() - side) / 2.0, QSizeF(side, side)),
            look_.icon, look_.text);
        // The icon's share is cut off the left as if the layout ran left to right, then mirrored
        // within the content. With content from 8 to 53 and a side of 12, the text gets 23 to 53,
        // or 8 to 38 in right to left.
        content = mirror(content.adjusted(side + kIconGap, 0, 0, 0));
    }
    painter.setFont(look_.font);
    painter.setPen(look_.text);
    painter.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, text_);
}

}  // namespace zarvel::app
