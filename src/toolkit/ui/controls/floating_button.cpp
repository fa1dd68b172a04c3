/*
 * Paints a pill with an icon and a label inside a widget that is larger by the shadow margin on
 * each side. The size hint adds that margin, while the pill rectangle, the press area and the
 * corner placement take it off again, so they must all use the same value.
 */
#include "toolkit/ui/controls/floating_button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/transition.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_cap.h"
#include "toolkit/ui/text/text_metrics.h"

namespace tk {
FloatingButton::FloatingButton(const FloatingButtonStyle& style, const QString& iconName,
                               const QString& text, QWidget* parent)
    : Pressable(style.pressable, parent), style_(style), iconName_(iconName) {
    setText(text::capLine(text));
    setArrowKeysMoveFocus(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    // Gives the button a usable size without a layout. It has to follow setText(), because the
    // hint measures the label.
    resize(sizeHint());
}

QSize FloatingButton::sizeHint() const {
    const int content = style_.iconSize + style_.iconSpacing + text::width(style_.font, text());
    const int m = style_.shadowMargin;
    return {style_.padding.left() + content + style_.padding.right() + 2 * m,
            style_.height + 2 * m};
}

QRect FloatingButton::pillRect() const {
    // The margin also has to hold the focus ring, drawn 3 pixels outside the pill; painting beyond
    // the widget is clipped.
    const int m = style_.shadowMargin;
    return rect().adjusted(m, m, -m, -m);
}

void FloatingButton::placeAtBottomEnd(const QRect& area, int inset) {
    const QSize size = sizeHint();
    const int m = style_.shadowMargin;
    // Adding m lets the shadow margin reach into the inset, so the inset is measured from the
    // pill. For an area ending at 400, an inset of 16, a margin of 8 and a widget 136 wide, x is
    // 256 and the pill spans 264 to 384.
    const QRect logical(area.right() + 1 - inset - size.width() + m,
                        area.bottom() + 1 - inset - size.height() + m, size.width(), size.height());
    // Mirrored within the area, so a right-to-left layout puts the button at the bottom left.
    setGeometry(Mirror(layoutDirection(), QRectF(area))(logical));
}

void FloatingButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = pillRect();
    const qreal radius = std::min(style_.radius, pill.height() / 2);
    shadow::paintRoundedRect(painter, pill, radius, style_.shadow);
    QPainterPath path;
    path.addRoundedRect(pill, radius, radius);
    painter.fillPath(path, style_.fill);
    if (const QColor over = overlayColor(); over.alpha() > 0) painter.fillPath(path, over);
    // Around the pill, clear of its shadow.
    paintFocusRing(painter, pill.adjusted(-3, -3, 3, 3), radius + 3);

    // Icon at the start edge, then the label.
    const QRect inner = pillRect().adjusted(style_.padding.left(), 0, -style_.padding.right(), 0);
    // The + 1 offsets the rounding down in QRect::center(): in a height of 48 the centre is 23, so
    // an icon of 24 starts at 12, with 12 pixels on either side.
    const QRect iconRect(inner.left(), inner.center().y() - style_.iconSize / 2 + 1,
                         style_.iconSize, style_.iconSize);
    const QRect textRect(iconRect.right() + 1 + style_.iconSpacing, inner.top(),
                         inner.right() - iconRect.right() - style_.iconSpacing, inner.height());
    const Mirror mirror(this);
    icon::paint(painter, mirror(iconRect), iconName_, style_.content);
    painter.setFont(style_.font);
    painter.setPen(style_.content);
    painter.drawText(mirror(textRect), Qt::AlignVCenter | Qt::AlignHCenter,
                     text::elided(this, style_.font, text(), textRect.width()));
}

}  // namespace tk
