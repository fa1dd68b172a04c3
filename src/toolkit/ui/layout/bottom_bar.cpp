#include "toolkit/ui/layout/bottom_bar.h"

#include <QHBoxLayout>
#include <QPainter>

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

void BottomBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), style_.fill);
    painter.fillRect(QRect(0, 0, width(), style_.lineWidth), style_.line);
}

}  // namespace tk
