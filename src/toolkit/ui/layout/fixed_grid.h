// A layout of equal cells: a number of columns, a fixed cell shape (width /
// height), spacing in both directions. Its height follows its width, so it sits
// inside a scrolling page without scrolling itself. Cells run from the start
// edge: the first item is at the right in right-to-left. The arrow keys move
// between its cells.
//
// With a design width, the column count follows the width the grid gets: the
// count given holds at the design width, and a wider grid adds columns so that
// each cell stays near the cell width of that design, keeping its shape.
//
// Fitted to content, the cells of a row share the row's width by need: a cell
// whose widget asks for more than its share (its size hint) grows into the
// row's free cells first, then into what its neighbours do not need, keeping
// the row's height; rows where everything fits keep equal cells.
#pragma once

#include <QLayout>

namespace tk {

class FixedGrid : public QLayout {
    Q_OBJECT
public:
    FixedGrid(int columns, qreal aspectRatio, int spacing, QWidget* parent = nullptr);
    ~FixedGrid() override;

    void setColumns(int columns);
    // The count at the design width (or always, without one).
    int columns() const { return columns_; }
    // The width inside the margins that the layout was drawn for; 0 turns the
    // adaptive count off.
    void setDesignWidth(int width);
    int designWidth() const { return designWidth_; }
    // The column count used for an area `width` wide (inside the margins).
    int columnsFor(int width) const;
    // The column count of the current geometry.
    int currentColumns() const;
    void setAspectRatio(qreal widthOverHeight);
    qreal aspectRatio() const { return ratio_; }
    void setSpacing(int spacing) override;
    int spacing() const override { return spacing_; }
    void setHorizontalSpacing(int spacing);
    void setFitToContent(bool fit);
    bool fitsToContent() const { return fit_; }
    void setVerticalSpacing(int spacing);

    // The cell rectangle of item `index` for a layout rectangle, before mirroring
    // and before fitting to content.
    QRect cellRect(const QRect& area, int index) const;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> visibleItems() const;
    // The cells of `row` (its items in order) fitted to their widgets' needs.
    QList<QRect> fittedRow(const QRect& area, const QList<QLayoutItem*>& row, int first) const;

    QList<QLayoutItem*> items_;
    int columns_;
    int designWidth_ = 0;
    qreal ratio_;
    int spacing_;
    int hSpacing_;
    int vSpacing_;
    bool fit_ = false;
};

}  // namespace tk
