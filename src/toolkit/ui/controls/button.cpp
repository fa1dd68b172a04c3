/*
 * Paints two push buttons by hand: one with an optional icon, a label and a busy state, and one
 * with just an icon. Setters change the stored style or content and request a repaint, along with
 * a new layout where the size may change; the paint methods then draw from that state in layers,
 * from fill and overlay through outline and focus ring to the content. While busy, the first
 * button is disabled and shows a progress ring in place of its content. The ring is a child
 * widget, so it must be repositioned whenever the button's size or the ring's diameter changes.
 */
#include "toolkit/ui/controls/button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

#include "toolkit/ui/controls/progress_ring.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/transition.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_metrics.h"

namespace tk {
namespace {

// Lays out `text` on one line of `width`, centred, in the widget's direction,
// with optional colour runs (one per part).
void drawLine(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
              const QColor& color, Qt::LayoutDirection direction,
              const QList<QTextLayout::FormatRange>& formats = {}) {
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    // The ranges index characters of the whole string, so several colours can share one laid-out
    // line without splitting the text into separately placed pieces.
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    // The horizontal centring works against this width, so the line must have it before the layout
    // is drawn.
    line.setLineWidth(rect.width());
    layout.endLayout();
    painter.save();
    painter.setPen(color);
    const qreal y = rect.top() + (rect.height() - line.height()) / 2;
    layout.draw(&painter, QPointF(rect.left(), y));
    painter.restore();
}

}  // namespace

// ---------------------------------------------------------------------------- Button

Button::Button(const ButtonStyle& style, const QString& text, QWidget* parent)
    : Pressable(style.pressable, parent), style_(style) {
    setText(text);
    setArrowKeysMoveFocus(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void Button::setText(const QString& text) {
    QAbstractButton::setText(text::capLine(text));
    updateGeometry();
    update();
}

void Button::setButtonStyle(const ButtonStyle& style) {
    style_ = style;
    setPressableStyle(style_.pressable);
    if (ring_) ring_->setRingStyle(style_.busyRing);
    placeRing();
    updateGeometry();
    update();
}

void Button::setIconName(const QString& name) {
    iconName_ = name;
    updateGeometry();
    update();
}

// The joined parts become the button's text, so measuring and size hints see one plain string.
// Colours are matched to parts by index.
void Button::setRichParts(const QStringList& parts, const QList<QColor>& colors) {
    parts_ = parts;
    partColors_ = colors;
    QAbstractButton::setText(parts.join(QString()));
    updateGeometry();
    update();
}

void Button::setBusy(bool busy) {
    // Needed for more than speed: a second setBusy(true) would otherwise record the already
    // disabled state, and the button would stay disabled after the work ends.
    if (busy_ == busy) return;
    busy_ = busy;
    if (busy) {
        // Must be read before setEnabled(false) below, as it is what the button returns to when
        // busy ends.
        enabledBeforeBusy_ = isEnabled();
        // Created on first use and only hidden afterwards, so ring_ stays null for a button that
        // has never been busy.
        if (!ring_) ring_ = new ProgressRing(style_.busyRing, this);
        placeRing();
        ring_->show();
        setDown(false);
        setEnabled(false);
    } else {
        if (ring_) ring_->hide();
        setEnabled(enabledBeforeBusy_);
    }
    update();
}

void Button::placeRing() {
    if (!ring_) return;
    const int d = style_.busyRing.diameter;
    ring_->setGeometry((width() - d) / 2, (height() - d) / 2, d, d);
}

int Button::contentWidth() const {
    int w = text::width(style_.font, text());
    // The spacing counts only between an icon and a label. Icon 18, spacing 8 and text 50 give 76;
    // the icon alone gives 18.
    if (!iconName_.isEmpty()) w += style_.iconSize + (text().isEmpty() ? 0 : style_.iconSpacing);
    return w;
}

QSize Button::sizeHint() const {
    const QFontMetrics metrics(style_.font);
    const int contentHeight = std::max(metrics.height(), iconName_.isEmpty() ? 0 : style_.iconSize);
    const int h = style_.height > 0
                      ? style_.height
                      : style_.padding.top() + contentHeight + style_.padding.bottom();
    const int w = style_.padding.left() + contentWidth() + style_.padding.right();
    // A button is never hinted narrower than it is high. Side paddings of 16 with 10 of content
    // make 42, which a height of 48 raises to 48.
    return {std::max(w, h), h};
}

// Leaves room for the paddings and icon but not the label, since paintEvent can elide plain text.
// Paddings of 16 and an icon of 18 make 50; with a hint of 130 by 40 the minimum is 50 by 40. The
// outer min keeps it from exceeding the hint.
QSize Button::minimumSizeHint() const {
    const QSize hint = sizeHint();
    const int minimum = style_.padding.left() + style_.padding.right() +
                        (iconName_.isEmpty() ? 0 : style_.iconSize);
    return {std::min(hint.width(), std::max(minimum, hint.height())), hint.height()};
}

void Button::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // setBusy disables the button, yet a busy one keeps its enabled colours; only a button
    // disabled for another reason looks disabled.
    const bool lookEnabled = isEnabled() || busy_;
    const qreal half = style_.outlineWidth / 2;
    // A stroke straddles its path, so the shape is inset by half the outline width. An outline of
    // 2 moves the path in by 1 and its outer edge meets the widget's border.
    const QRectF shape = QRectF(rect()).adjusted(half, half, -half, -half);
    // A radius above half the height is cut to that half: 100 on a shape 40 high becomes 20,
    // giving fully round ends.
    const qreal radius = std::min(style_.radius, shape.height() / 2);
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);

    const QColor fill = lookEnabled ? style_.fill : style_.disabledFill;
    if (fill.alpha() > 0) painter.fillPath(path, fill);
    if (const QColor over = overlayColor(); over.alpha() > 0) painter.fillPath(path, over);
    const QColor outline = lookEnabled ? style_.outline : style_.disabledOutline;
    if (style_.outlineWidth > 0 && outline.alpha() > 0) {
        painter.setPen(QPen(outline, style_.outlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), radius);
    // Skips icon and label so that the ring stands alone. The size hints still count them, so the
    // button does not shrink while busy.
    if (busy_) return;

    const QColor textColor = lookEnabled ? style_.text : style_.disabledText;
    const QRectF inner = QRectF(rect()).marginsRemoved(
        QMarginsF(style_.padding.left(), 0, style_.padding.right(), 0));
    const bool hasIcon = !iconName_.isEmpty();
    const int iconPart =
        hasIcon ? style_.iconSize + (text().isEmpty() ? 0 : style_.iconSpacing) : 0;
    QString label = text::capLine(text());
    // Rich text is not elided, because the colour ranges below count characters of the full joined
    // text.
    if (parts_.isEmpty()) {
        label = text::elided(this, style_.font, label, std::max(0, int(inner.width()) - iconPart));
    }
    const qreal textWidth =
        std::min<qreal>(text::width(style_.font, label), inner.width() - iconPart);
    const qreal total = iconPart + textWidth;
    // Centres icon and label as one span. With inner.left() 16, inner width 100, icon part 26 and
    // text 50, total is 76 and left is 28, so the text begins at 54 before mirroring.
    const qreal left = inner.left() + (inner.width() - total) / 2;
    // The icon leads the label, within the centred span of both.
    const Mirror mirror(layoutDirection(), QRectF(left, 0, total, height()));
    if (hasIcon) {
        const QRectF iconRect = mirror.atStart(0, (height() - style_.iconSize) / 2.0,
                                               QSizeF(style_.iconSize, style_.iconSize));
        icon::paint(painter, iconRect, iconName_, textColor, style_.iconVariant);
    }
    if (label.isEmpty()) return;
    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    // Each range starts where the previous part ended: parts of 3 and 2 characters give ranges at
    // 0 and 3. A part without a colour of its own falls back to textColor, and a disabled button
    // uses textColor throughout.
    for (int i = 0; i < parts_.size(); ++i) {
        QTextLayout::FormatRange range;
        range.start = start;
        range.length = parts_[i].size();
        range.format.setForeground(lookEnabled && i < partColors_.size() ? partColors_[i]
                                                                         : textColor);
        formats.append(range);
        start += parts_[i].size();
    }
    const QRectF textRect = mirror(QRectF(left + iconPart, 0, textWidth, height()));
    drawLine(painter, textRect.adjusted(0, 0, 1, 0), label, style_.font, textColor,
             layoutDirection(), formats);
}

void Button::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    placeRing();
}

// ---------------------------------------------------------------------------- IconButton

IconButton::IconButton(const IconButtonStyle& style, const QString& iconName,
                       const QString& accessibleName, QWidget* parent)
    : Pressable(style.pressable, parent), style_(style), iconName_(iconName) {
    // The button shows no text, so the same string serves screen readers as its name and sighted
    // users as a tooltip.
    accessible::setName(this, accessibleName);
    setToolTip(text::capLine(accessibleName));
    setArrowKeysMoveFocus(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconButton::setIconButtonStyle(const IconButtonStyle& style) {
    style_ = style;
    setPressableStyle(style_.pressable);
    updateGeometry();
    update();
}

void IconButton::setIconName(const QString& name) {
    iconName_ = name;
    update();
}

void IconButton::setIconColor(const QColor& color) {
    // Written into the stored style, so a later setIconButtonStyle replaces this colour as well.
    style_.icon = color;
    update();
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = style_.outlineWidth / 2;
    const QRectF shape = QRectF(rect()).adjusted(half, half, -half, -half);
    // Limited by the shorter side, as this button need not be wider than it is high: a shape of 40
    // by 32 allows at most 16.
    const qreal radius = std::min(style_.radius, std::min(shape.width(), shape.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    if (style_.fill.alpha() > 0) painter.fillPath(path, style_.fill);
    if (const QColor over = overlayColor(); over.alpha() > 0) painter.fillPath(path, over);
    if (style_.outlineWidth > 0 && style_.outline.alpha() > 0) {
        painter.setPen(QPen(style_.outline, style_.outlineWidth));
        // No brush has been set on this painter, so the path is only stroked and the fill beneath
        // stays visible.
        painter.drawPath(path);
    }
    paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), radius);
    const QRectF iconRect((width() - style_.iconSize) / 2.0, (height() - style_.iconSize) / 2.0,
                          style_.iconSize, style_.iconSize);
    icon::paint(painter, iconRect, iconName_, isEnabled() ? style_.icon : style_.disabledIcon,
                style_.iconVariant);
}

}  // namespace tk
