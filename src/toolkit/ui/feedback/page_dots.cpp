/*
 * Draws the row from two indices and one progress value. setCurrent() records the old and new page
 * and runs move_ from 0 to 1, and paintEvent() uses that value to hand width and colour from one
 * dot to the other. At 1 the move is over and the current dot has its full width.
 */
#include "toolkit/ui/feedback/page_dots.h"

#include <QPainter>

#include <algorithm>

#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/transition.h"

namespace tk {

PageDots::PageDots(const PageDotsStyle& style, QWidget* parent) : QWidget(parent), style_(style) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    move_ = new Transition(
        this, [this] { update(); }, 1);
}

void PageDots::setPageDotsStyle(const PageDotsStyle& style) {
    style_ = style;
    updateGeometry();
    update();
}

// A count that no longer includes the current page goes back to the first one. With a count of 0,
// setCurrent() refuses every index.
void PageDots::setCount(int count) {
    count_ = std::max(0, count);
    if (current_ >= count_) current_ = previous_ = 0;
    move_->jumpTo(1);
    updateGeometry();
    update();
}

void PageDots::setCurrent(int index) {
    if (index < 0 || index >= count_ || index == current_) return;
    previous_ = current_;
    current_ = index;
    setAccessibleName(QStringLiteral("%1/%2").arg(current_ + 1).arg(count_));
    // A change during a move starts over at 0, with the dot that was current until now as the
    // previous one at full width.
    move_->jumpTo(0);
    move_->animateTo(1, style_.move);
}

QSize PageDots::sizeHint() const {
    if (count_ == 0) return {0, style_.height};
    return {style_.currentWidth + (count_ - 1) * (style_.dotWidth + style_.spacing), style_.height};
}

void PageDots::paintEvent(QPaintEvent*) {
    if (count_ == 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal t = move_->value();
    auto dotWidth = [&](int i) -> qreal {
        const qreal extra = style_.currentWidth - style_.dotWidth;
        if (i == current_) return style_.dotWidth + extra * t;
        if (i == previous_) return style_.dotWidth + extra * (1 - t);
        return style_.dotWidth;
    };
    auto dotColor = [&](int i) {
        if (i == current_) return blend(style_.other, style_.current, t);
        if (i == previous_) return blend(style_.current, style_.other, t);
        return style_.other;
    };
    // During a move the two changing widths add up to currentWidth + dotWidth, so the row keeps
    // its length: with 20 and 8 at t = 0.25 they are 11 and 17, together 28.
    qreal total = 0;
    for (int i = 0; i < count_; ++i) total += dotWidth(i) + (i ? style_.spacing : 0);
    // The first page's dot sits at the start edge.
    const Mirror mirror(this);
    qreal x = (width() - total) / 2;
    const qreal y = (height() - style_.height) / 2.0;
    const qreal radius = style_.height / 2.0;
    for (int i = 0; i < count_; ++i) {
        const qreal w = dotWidth(i);
        painter.setBrush(dotColor(i));
        painter.drawRoundedRect(mirror(QRectF(x, y, w, style_.height)), radius, radius);
        x += w + style_.spacing;
    }
}

}  // namespace tk
