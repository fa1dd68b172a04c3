// A vertical list of many records that costs what is visible: it builds row
// widgets only for the records in view plus a margin, moves them as the list
// scrolls and hands rows that leave the margin to the records that enter it.
// When the records change, rows are matched by key: a record kept under the
// same key keeps its row (and its focus), which updates itself in place.
//
// The keyboard walks the records as if every row were there: a row that gets
// the focus from the keyboard is scrolled into view, and the rows beyond it are
// built at once, so the arrows and Tab reach the last record. A screen reader
// sees one list item per record: built rows as they are, the others as light
// placeholders that name their record and scroll it into view on request.
#pragma once

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

#include "toolkit/ui/interaction/keyboard.h"

namespace tk {

// The records a VirtualList shows, and how to make and fill their rows.
class ListRows {
public:
    virtual ~ListRows() = default;

    virtual int count() const = 0;
    // Names the record at `index` across changes of the records.
    virtual QString key(int index) const = 0;
    virtual int rowHeight(int index, int width) const = 0;
    // A row to be bound; the list owns it.
    virtual QWidget* createRow() = 0;
    // Shows the record at `index` in `row` (a new row, one handed over from
    // another record, or the one that showed this record's previous version).
    // True when what the row shows changed.
    virtual bool bindRow(QWidget* row, int index) = 0;
    // What a screen reader hears for a record whose row is not built.
    virtual QString accessibleName(int index) const = 0;
    virtual QString accessibleDescription(int /*index*/) const { return {}; }
};

class VirtualList : public QAbstractScrollArea, public keyboard::Pager {
    Q_OBJECT
public:
    // Room above and below the view, in view heights, where rows are kept built.
    static constexpr qreal kMargin = 0.5;

    explicit VirtualList(QWidget* parent = nullptr);
    ~VirtualList() override;

    // Takes `rows` and shows its records from the top.
    void setRows(std::unique_ptr<ListRows> rows);
    ListRows* rows() const { return rows_.get(); }
    // The records of rows() changed: rows are matched to them by key.
    void recordsChanged();

    // Space around the rows, between them, and the widest the rows grow (centred).
    void setContentsMargins(const QMargins& margins);
    void setSpacing(int spacing);
    void setMaximumRowWidth(int width);
    // Shown in place of the rows while there are no records; the list owns it.
    void setEmptyWidget(QWidget* widget);

    int count() const;
    // The built row showing the record at `index`, or null.
    QWidget* rowAt(int index) const;
    // The record a built row shows, or -1.
    int indexOf(const QWidget* row) const;
    // The built rows, in the records' order.
    QList<QWidget*> builtRows() const;
    // How many rows exist, built or kept for reuse.
    int rowWidgetCount() const;
    // Scrolls so that the record at `index` is in view, and returns its row.
    QWidget* scrollToIndex(int index);
    // Where the record at `index` lies in the viewport's coordinates.
    QRect rowRect(int index) const;

    void turnTo(QWidget* widget) override;

protected:
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Built {
        QWidget* row;
        int index;
        QString key;
    };
    class Accessible;
    class Placeholder;
    friend class Accessible;
    friend class Placeholder;

    void measure();
    void remeasure();
    void updateScrollBar();
    void layoutRows();
    QRect rowGeometry(int index) const;
    QRect columnRect() const;
    int firstIndexBelow(int y) const;
    QWidget* focusedRow() const;
    void dropPlaceholders();
    QAccessibleInterface* placeholder(int index);
    bool isInside(const QWidget* widget) const;
    void placeScrollBar();
    int backtabTarget(int value) const;

    std::unique_ptr<ListRows> rows_;
    QMargins margins_;
    int spacing_ = 0;
    int maxRowWidth_ = QWIDGETSIZE_MAX;
    QWidget* empty_ = nullptr;
    // The top of each record's row in content coordinates, and the content's end.
    std::vector<int> tops_;
    std::vector<int> heights_;
    int measuredWidth_ = -1;
    std::vector<Built> built_;
    std::vector<QWidget*> spare_;
    QHash<int, QAccessible::Id> placeholders_;
    // Where the focus was before it last moved (see eventFilter), and the key
    // of the record whose row last had it.
    QPointer<QWidget> previousFocus_;
    QMetaObject::Connection focusWatch_;
    QString lastFocusedKey_;
    int entryValue_ = -1;
};

}  // namespace tk
