/*
 * Wraps items into rows and gives the layout its height for a given width. heightForWidth() and
 * setGeometry() both run arrange(), the first without moving anything, so the height reported for
 * a width is the one the placement then uses. Changes to the items or the spacing call
 * invalidate(), so that cached sizes are asked for again. The layout owns its items until takeAt()
 * hands one over.
 */
#include "toolkit/ui/layout/flow_layout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace tk {

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), hSpacing_(horizontalSpacing), vSpacing_(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

// takeAt() returns null once the list is empty, which ends the loop. Deleting a layout item leaves
// the widget it stands for alive.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::setHorizontalSpacing(int spacing) {
    hSpacing_ = spacing;
    invalidate();
}

void FlowLayout::setVerticalSpacing(int spacing) {
    vSpacing_ = spacing;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const {
    return minimumSize();
}

// Only the largest single item counts, since any narrower arrangement just wraps into more rows;
// the real height comes from heightForWidth().
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Places items row by row in logical (left-to-right) coordinates and mirrors them
// for right-to-left; returns the height used.
int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const QWidget* owner = parentWidget();
    const Qt::LayoutDirection direction = owner ? owner->layoutDirection() : Qt::LeftToRight;
    int x = area.left();
    int y = area.top();
    int rowHeight = 0;
    bool any = false;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        // An item wider than the area is cut to the area's width; the lower bound of 1 keeps the
        // limit positive when there is no width.
        const QSize size =
            item->sizeHint().boundedTo(QSize(std::max(1, area.width()), QWIDGETSIZE_MAX));
        // right() is the last pixel inside, hence the + 1. In an area 100 wide with spacing 8, two
        // items of 46 share a row, as 54 + 46 is not above 100. The first test keeps an item at
        // the row's start from wrapping again.
        if (x > area.left() && x + size.width() > area.right() + 1) {
            x = area.left();
            y += rowHeight + vSpacing_;
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QStyle::visualRect(direction, rect, QRect(QPoint(x, y), size)));
        x += size.width() + hSpacing_;
        rowHeight = std::max(rowHeight, size.height());
        any = true;
    }
    // y is in the parent's coordinates, so the top comes off: two rows of 20 with spacing 8 and no
    // margins give 28 + 20 = 48.
    return any ? y + rowHeight - rect.top() + m.bottom() : m.top() + m.bottom();
}

}  // namespace tk
