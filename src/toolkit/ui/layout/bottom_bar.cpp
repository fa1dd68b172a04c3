/*
 * Holds widgets in one horizontal row over a painted band; a new content width and a resize both
 * go through fitRow, which recomputes the row's side margins.
 */
#include "toolkit/ui/layout/bottom_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace tk {

BottomBar::BottomBar(const BottomBarStyle& style, QWidget* parent)
    : QWidget(parent), style_(style) {
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(style_.padding);
    row_->setSpacing(style_.spacing);
}

void BottomBar::addWidget(QWidget* widget, int stretch) {
    row_->addWidget(widget, stretch);
}

void BottomBar::setContentWidth(int width) {
    contentWidth_ = width;
    fitRow();
}

void BottomBar::resizeEvent(QResizeEvent*) {
    fitRow();
}

// A 1000 wide bar with a content width of 600 adds 200 to the padding on each side; a bar narrower
// than the content width adds nothing.
void BottomBar::fitRow() {
    // The band's outside goes to the side margins, so the row keeps its padding inside it.
    const int extra = contentWidth_ > 0 ? std::max(0, (width() - contentWidth_) / 2) : 0;
    const QMargins margins = style_.padding + QMargins(extra, 0, extra, 0);
    if (row_->contentsMargins() != margins) row_->setContentsMargins(margins);
}

void BottomBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), style_.fill);
    painter.fillRect(QRect(0, 0, width(), style_.lineWidth), style_.line);
}

}  // namespace tk
