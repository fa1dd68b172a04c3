/*
 * Sizes and paints a selectable label whose selected look is reached through one animated progress
 * from 0 to 1. The selected flag changes at once and drives the size and the checked state, while
 * painting blends colours by the progress, so the two differ while the animation runs. Clicks
 * leave the selection alone: the owner reacts to clicked() and calls setSelected(). Setters that
 * can change the measured content also call updateGeometry(), since the size policy is fixed and
 * layouts rely on the size hint.
 */
#include "toolkit/ui/controls/chip.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/transition.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_metrics.h"

namespace tk {

Chip::Chip(const ChipStyle& style, const QString& text, QWidget* parent)
    : Pressable(style.pressable, parent), style_(style) {
    setText(text);
    setArrowKeysMoveFocus(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    selection_ = new Transition(this, [this] { update(); });
    // Checkable for the accessibility interface; the owner alone changes the state.
    setCheckable(true);
}

void Chip::setText(const QString& text) {
    QAbstractButton::setText(text::capLine(text));
    updateGeometry();
    update();
}

void Chip::setChipStyle(const ChipStyle& style) {
    style_ = style;
    setPressableStyle(style_.pressable);
    updateGeometry();
    update();
}

void Chip::setIconName(const QString& name) {
    iconName_ = name;
    updateGeometry();
    update();
}

void Chip::setSelected(bool selected) {
    // Setting the same state again returns early, so it neither restarts the animation nor asks
    // for a new layout.
    if (selected_ == selected) return;
    selected_ = selected;
    // Keeps Qt's checked state in step for accessibility. Qt ignores this call on a button that is
    // not checkable, but the painting follows selection_ and is not affected.
    setChecked(selected);
    selection_->animateTo(selected ? 1 : 0, style_.selection);
    // The selected font may measure differently, so the hint changes here, at the start of the
    // animation.
    updateGeometry();
}

void Chip::setInteractive(bool interactive) {
    setPressable(interactive);
    setCheckable(interactive);
    if (!interactive) accessible::setRole(this, QAccessible::StaticText);
}

void Chip::setExclusive(bool exclusive) {
    accessible::setRole(this, exclusive ? QAccessible::RadioButton : QAccessible::CheckBox, true);
}

QSize Chip::sizeHint() const {
    const QFont& font = selected_ ? style_.selectedFont : style_.font;
    const QFontMetrics metrics(font);
    const int textWidth = text::width(font, text());
    const bool hasIcon = !iconName_.isEmpty();
    int w = 0;
    int h = 0;
    if (style_.iconAbove) {
        w = std::max(textWidth, hasIcon ? style_.iconSize : 0);
        h = metrics.height() + (hasIcon ? style_.iconSize + style_.iconSpacing : 0);
    } else {
        // The spacing counts only between an icon and a label: text 40, icon 18 and spacing 8 give
        // 66, while an icon alone gives 18.
        w = textWidth +
            (hasIcon ? style_.iconSize + (text().isEmpty() ? 0 : style_.iconSpacing) : 0);
        h = std::max(metrics.height(), hasIcon ? style_.iconSize : 0);
    }
    w += style_.padding.left() + style_.padding.right();
    h += style_.padding.top() + style_.padding.bottom();
    // Replaces the whole width, padding included, whatever the label measures; the height is still
    // computed.
    if (style_.fixedWidth > 0) w = style_.fixedWidth;
    return {w, h};
}

void Chip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal t = selection_->value();
    // A pen is centred on its path, so the shape moves in by half the outline to keep the stroke
    // inside the widget: a width of 2 insets it by 1.
    const qreal half = style_.outlineWidth / 2;
    const QRectF shape = QRectF(rect()).adjusted(half, half, -half, -half);
    // Capped at half the height, where the ends become semicircles: a radius of 20 on a shape 30
    // high becomes 15.
    const qreal radius = std::min(style_.radius, shape.height() / 2);
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    painter.fillPath(path, blend(style_.fill, style_.selectedFill, t));
    if (const QColor over = overlayColor(); over.alpha() > 0) painter.fillPath(path, over);
    const QColor outline = blend(style_.outline, style_.selectedOutline, t);
    if (style_.outlineWidth > 0 && outline.alpha() > 0) {
        painter.setPen(QPen(outline, style_.outlineWidth));
        painter.drawPath(path);
    }
    paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), radius);

    const QColor textColor = blend(style_.text, style_.selectedText, t);
    const QColor iconColor = blend(style_.icon, style_.selectedIcon, t);
    // Fonts are not blended; the label switches font halfway through the animation.
    const QFont& font = t >= 0.5 ? style_.selectedFont : style_.font;
    const QFontMetrics metrics(font);
    const QRect inner = rect().marginsRemoved(style_.padding);
    const bool hasIcon = !iconName_.isEmpty();
    painter.setFont(font);
    painter.setPen(textColor);
    if (style_.iconAbove) {
        const int total = metrics.height() + (hasIcon ? style_.iconSize + style_.iconSpacing : 0);
        int y = inner.top() + (inner.height() - total) / 2;
        if (hasIcon) {
            icon::paint(painter,
                        QRectF(inner.left() + (inner.width() - style_.iconSize) / 2.0, y,
                               style_.iconSize, style_.iconSize),
                        iconName_, iconColor, style_.iconVariant);
            y += style_.iconSize + style_.iconSpacing;
        }
        painter.setPen(textColor);
        // The stacked label may use the widget's width less 2 pixels on each side, ignoring the
        // horizontal padding, so a narrow fixed width elides it later.
        painter.drawText(QRect(rect().left() + 2, y, width() - 4, metrics.height()),
                         Qt::AlignCenter, text::elided(this, font, text(), width() - 4));
        return;
    }
    const int iconPart =
        hasIcon ? style_.iconSize + (text().isEmpty() ? 0 : style_.iconSpacing) : 0;
    const QString label = text::elided(this, font, text(), inner.width() - iconPart);
    const int textWidth = text::width(font, label);
    const int total = iconPart + textWidth;
    // Icon and label are centred as one group. With inner starting at 12 and 100 wide, an icon
    // part of 26 and text of 40 make 66, so left is 12 + 17 = 29.
    const int left = inner.left() + (inner.width() - total) / 2;
    // The icon leads the label, within the centred span of both.
    const Mirror mirror(layoutDirection(), QRectF(left, 0, total, height()));
    if (hasIcon) {
        icon::paint(painter,
                    mirror.atStart(0, (height() - style_.iconSize) / 2.0,
                                   QSizeF(style_.iconSize, style_.iconSize)),
                    iconName_, iconColor, style_.iconVariant);
    }
    painter.setPen(textColor);
    // The mirror spans only the group, so a right-to-left layout swaps icon and label without
    // moving the group. In the example above the text goes from x 55 to x 29.
    const QRect textRect = mirror(QRect(left + iconPart, 0, textWidth, height()));
    painter.drawText(textRect.adjusted(0, 0, 1, 0), Qt::AlignCenter, label);
}

}  // namespace tk
