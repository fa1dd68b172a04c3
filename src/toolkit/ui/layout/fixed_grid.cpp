/*
 * Lays visible items out in rows of equal cells whose height follows from their width and the
 * aspect ratio. columnsFor picks the count for a width and cellRect gives the place of an index;
 * heightForWidth and setGeometry both build on these two, so the height asked for matches the rows
 * placed. With fit on, fittedRow then shifts width between the cells of one row, leaving heights
 * alone.
 */
#include "toolkit/ui/layout/fixed_grid.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "toolkit/ui/interaction/keyboard.h"

namespace tk {

// A column count below 1 or a ratio that is not positive is replaced by 1, as both are used as
// divisors.
FixedGrid::FixedGrid(int columns, qreal aspectRatio, int spacing, QWidget* parent)
    : QLayout(parent),
      columns_(std::max(1, columns)),
      ratio_(aspectRatio > 0 ? aspectRatio : 1),
      spacing_(spacing),
      hSpacing_(spacing),
      vSpacing_(spacing) {
    setContentsMargins(0, 0, 0, 0);
    if (parent) keyboard::setArrowGroup(parent);
}

// The layout owns its items, so each is taken out and deleted.
FixedGrid::~FixedGrid() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FixedGrid::setColumns(int columns) {
    columns_ = std::max(1, columns);
    invalidate();
}

void FixedGrid::setDesignWidth(int width) {
    designWidth_ = std::max(0, width);
    invalidate();
}

int FixedGrid::columnsFor(int width) const {
    if (designWidth_ <= 0) return columns_;
    // A design width of 360 with 2 columns and a spacing of 12 gives a design cell of 174. A width
    // of 800 then fits 812 / 186, rounded to 4 columns; a width of 300 would also round to 2.
    const qreal designCell = (designWidth_ - (columns_ - 1) * hSpacing_) / qreal(columns_);
    if (designCell <= 0) return columns_;
    // The count whose cells come nearest the design's cell width; never fewer
    // than the design's own count, so narrow windows keep the drawn layout.
    const long fitting = std::lround((width + hSpacing_) / (designCell + hSpacing_));
    return std::max(columns_, static_cast<int>(fitting));
}

int FixedGrid::currentColumns() const {
    return columnsFor(geometry().marginsRemoved(contentsMargins()).width());
}

void FixedGrid::setAspectRatio(qreal widthOverHeight) {
    if (widthOverHeight > 0) ratio_ = widthOverHeight;
    invalidate();
}

void FixedGrid::setSpacing(int spacing) {
    spacing_ = hSpacing_ = vSpacing_ = spacing;
    invalidate();
}

void FixedGrid::setHorizontalSpacing(int spacing) {
    hSpacing_ = spacing;
    invalidate();
}

void FixedGrid::setVerticalSpacing(int spacing) {
    vSpacing_ = spacing;
    invalidate();
}

void FixedGrid::setFitToContent(bool fit) {
    fit_ = fit;
    invalidate();
}

void FixedGrid::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

QLayoutItem* FixedGrid::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* FixedGrid::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

// Items of hidden widgets count as empty and are skipped, so the following ones move up and leave
// no gap.
QList<QLayoutItem*> FixedGrid::visibleItems() const {
    QList<QLayoutItem*> visible;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) visible.append(item);
    }
    return visible;
}

// Three columns without spacing in a width of 100 have edges at 0, 33, 67 and 100, so the cells
// are 33, 34 and 33 wide. An area too narrow for its gaps gives cells of width 0.
QRect FixedGrid::cellRect(const QRect& area, int index) const {
    const int columns = columnsFor(area.width());
    const int inner = area.width() - (columns - 1) * hSpacing_;
    const qreal cellWidth = std::max(0, inner) / qreal(columns);
    const qreal cellHeight = cellWidth / ratio_;
    const int row = index / columns;
    const int column = index % columns;
    // Edges rounded from exact positions, so cells share the width without drift.
    const int left = area.left() + static_cast<int>(std::lround(column * (cellWidth + hSpacing_)));
    const int right =
        area.left() + static_cast<int>(std::lround(column * (cellWidth + hSpacing_) + cellWidth));
    const int top = area.top() + static_cast<int>(std::lround(row * (cellHeight + vSpacing_)));
    const int bottom =
        area.top() + static_cast<int>(std::lround(row * (cellHeight + vSpacing_) + cellHeight));
    return QRect(left, top, right - left, bottom - top);
}

int FixedGrid::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int count = static_cast<int>(visibleItems().size());
    if (count == 0) return m.top() + m.bottom();
    const QRect area(0, 0, width - m.left() - m.right(), 0);
    const int columns = columnsFor(area.width());
    // Rounds up: 7 items in 3 columns make 3 rows. The first cell of the last row gives the
    // height, with 1 added because QRect's bottom is inclusive.
    const int rows = (count + columns - 1) / columns;
    const QRect last = cellRect(area, (rows - 1) * columns);
    return m.top() + last.bottom() + 1 + m.bottom();
}

QSize FixedGrid::sizeHint() const {
    const int width = 360;
    return {width, heightForWidth(width)};
}

QSize FixedGrid::minimumSize() const {
    const QMargins m = contentsMargins();
    // Only the margins and gaps are claimed; the cells may shrink to nothing.
    return {m.left() + m.right() + (columns_ - 1) * hSpacing_, 0};
}

// Gives the cells of one row, where `first` is the index of its first item among the visible ones.
// With fit on, items wider than a cell gain width from unused cells, then from neighbours that
// need less.
QList<QRect> FixedGrid::fittedRow(const QRect& area, const QList<QLayoutItem*>& row,
                                  int first) const {
    QList<QRect> cells;
    for (int i = 0; i < row.size(); ++i) cells.append(cellRect(area, first + i));
    if (!fit_ || cells.isEmpty()) return cells;
    const int n = static_cast<int>(row.size());
    const int cell = cells.first().width();
    QList<int> widths(n, cell);
    QList<int> needs(n);
    int short_ = 0;  // what the cells that need more lack
    int spare = 0;   // what the others can give
    for (int i = 0; i < n; ++i) {
        needs[i] = row[i]->sizeHint().width();
        if (needs[i] > cell)
            short_ += needs[i] - cell;
        else
            spare += cell - needs[i];
    }
    if (short_ == 0) return cells;
    // The row's free cells come first, then the neighbours' room.
    const int free = std::max(0, area.width() - n * cell - (n - 1) * hSpacing_);
    // No more is taken than there is: in a full row of 100 wide cells with needs of 160, 80 and
    // 90, short_ is 60 and spare is 30, so the widths become 130, 80 and 90.
    const int taken = std::min(short_, free + spare);
    const int fromNeighbours = std::max(0, taken - free);
    // Shares by need; the last cell of each side takes what rounding left over.
    int given = 0;
    int lent = 0;
    int lastOver = -1;
    int lastDonor = -1;
    for (int i = 0; i < n; ++i) {
        if (needs[i] > cell) {
            // The product is computed in 64 bits so that it cannot overflow before the division.
            const int share = static_cast<int>(qint64(taken) * (needs[i] - cell) / short_);
            widths[i] += share;
            given += share;
            lastOver = i;
        } else if (spare > 0) {
            const int share = static_cast<int>(qint64(fromNeighbours) * (cell - needs[i]) / spare);
            widths[i] -= share;
            lent += share;
            lastDonor = i;
        }
    }
    // lastOver is a valid index here, because short_ above 0 means at least one cell needed more.
    widths[lastOver] += taken - given;
    if (lastDonor >= 0) widths[lastDonor] -= fromNeighbours - lent;
    int left = area.left();
    for (int i = 0; i < n; ++i) {
        cells[i].setLeft(left);
        cells[i].setWidth(widths[i]);
        left += widths[i] + hSpacing_;
    }
    // A full row ends at the area's edge, as its equal cells did.
    if (n == columnsFor(area.width())) cells.last().setRight(area.right());
    return cells;
}

void FixedGrid::setGeometry(const QRect& rect) {
    // The base class stores the rectangle that geometry() returns, which currentColumns reads.
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    const QWidget* owner = parentWidget();
    const Qt::LayoutDirection direction = owner ? owner->layoutDirection() : Qt::LeftToRight;
    const QList<QLayoutItem*> visible = visibleItems();
    const int columns = columnsFor(area.width());
    // Rows are cut with the same column count that cellRect derives from this area. The cells are
    // computed from left to right and mirrored only when they are handed to the items.
    for (int first = 0; first < visible.size(); first += columns) {
        const QList<QLayoutItem*> row = visible.mid(first, columns);
        const QList<QRect> cells = fittedRow(area, row, first);
        for (int i = 0; i < row.size(); ++i)
            row[i]->setGeometry(QStyle::visualRect(direction, rect, cells[i]));
    }
}

}  // namespace tk
