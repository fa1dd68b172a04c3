// A layout of equal cells: a fixed number of columns, a fixed cell shape
// (width / height), spacing in both directions. Its height follows its width,
// so it sits inside a scrolling page without scrolling itself. Cells run from
// the start edge: the first item is at the right in right-to-left.
#pragma once

#include <QLayout>

namespace tk {

class FixedGrid : public QLayout {
    Q_OBJECT
public:
    FixedGrid(int columns, qreal aspectRatio, int spacing, QWidget* parent = nullptr);
    ~FixedGrid() override;

    void setColumns(int columns);
    int columns() const { return columns_; }
    void setAspectRatio(qreal widthOverHeight);
    qreal aspectRatio() const { return ratio_; }
    void setSpacing(int spacing) override;
    int spacing() const override { return spacing_; }
    void setHorizontalSpacing(int spacing);
    void setVerticalSpacing(int spacing);

    // The cell rectangle of item `index` for a layout rectangle, before mirroring.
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

    QList<QLayoutItem*> items_;
    int columns_;
    qreal ratio_;
    int spacing_;
    int hSpacing_;
    int vSpacing_;
};

}  // namespace tk
