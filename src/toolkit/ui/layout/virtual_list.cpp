#include "toolkit/ui/layout/virtual_list.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace tk {
namespace {

constexpr int kScrollStep = 48;
constexpr std::size_t kSpareRows = 2;
// Room kept around a row scrolled into view, and below it for bars floating
// over the bottom of a page (as the keyboard's reveal keeps in scroll areas).
constexpr int kRevealMargin = 16;
constexpr int kRevealBottomRoom = 96;

}  // namespace

// ---------------------------------------------------------------- accessibility

// A record whose row is not built: named, placed where its row would be, and
// brought into view (with the focus) by its set-focus action.
class VirtualList::Placeholder : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Placeholder(VirtualList* list, int index) : list_(list), index_(index) {}

    bool isValid() const override { return list_ && list_->rows_ && index_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return list_ ? QAccessible::queryAccessibleInterface(list_->viewport()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return list_->rows_->accessibleName(index_);
        if (t == QAccessible::Description) return list_->rows_->accessibleDescription(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = list_->rowRect(index_);
        return {list_->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.offscreen = true;
        s.invalid = !isValid();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString& name) override {
        if (name != setFocusAction() || !isValid()) return;
        if (QWidget* row = list_->scrollToIndex(index_)) row->setFocus(Qt::OtherFocusReason);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return index_; }

private:
    QPointer<VirtualList> list_;
    int index_;
};

// The viewport as a reader sees it: a list with one item per record.
class VirtualList::Accessible : public QAccessibleWidget {
public:
    explicit Accessible(VirtualList* list)
        : QAccessibleWidget(list->viewport(), QAccessible::List), list_(list) {}

    int childCount() const override {
        if (!list_ || list_->count() == 0) return QAccessibleWidget::childCount();
        return list_->count();
    }
    QAccessibleInterface* child(int index) const override {
        if (!list_ || list_->count() == 0) return QAccessibleWidget::child(index);
        if (index < 0 || index >= list_->count()) return nullptr;
        if (QWidget* row = list_->rowAt(index)) return QAccessible::queryAccessibleInterface(row);
        return list_->placeholder(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!list_ || !child || list_->count() == 0) return QAccessibleWidget::indexOfChild(child);
        if (auto* p = dynamic_cast<const Placeholder*>(child)) return p->index();
        return list_->indexOf(qobject_cast<const QWidget*>(child->object()));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!list_) return nullptr;
        const QPoint at = list_->viewport()->mapFromGlobal(QPoint(x, y));
        for (const Built& b : list_->built_)
            if (b.row->isVisible() && b.row->geometry().contains(at))
                return QAccessible::queryAccessibleInterface(b.row);
        return nullptr;
    }

private:
    QPointer<VirtualList> list_;
};

// ---------------------------------------------------------------- the list

VirtualList::VirtualList(QWidget* parent) : QAbstractScrollArea(parent) {
    // Ours is asked before the widgets module's (see accessible.cpp).
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* widget = qobject_cast<QWidget*>(object);
            if (!widget) return nullptr;
            auto* list = qobject_cast<VirtualList*>(widget->parentWidget());
            if (!list || list->viewport() != widget) return nullptr;
            return new Accessible(list);
        });
        return true;
    }();
    Q_UNUSED(installed);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The focus before a row's focus-in arrives: told after the row's event.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        focusWatch_ =
            connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
                previousFocus_ = now;
                for (const Built& b : built_)
                    if (now && (b.row == now || b.row->isAncestorOf(now))) lastFocusedKey_ = b.key;
            });
    verticalScrollBar()->setSingleStep(kScrollStep);
    keyboard::setArrowGroup(viewport());
}

VirtualList::~VirtualList() {
    // The rows outlive this body (Qt deletes them with the base), and a focused
    // one going tells the application: the records are gone by then.
    disconnect(focusWatch_);
    dropPlaceholders();
}

void VirtualList::setRows(std::unique_ptr<ListRows> rows) {
    for (const Built& b : built_) delete b.row;
    for (QWidget* row : spare_) delete row;
    built_.clear();
    spare_.clear();
    dropPlaceholders();
    rows_ = std::move(rows);
    verticalScrollBar()->setValue(0);
    measure();
    updateScrollBar();
    layoutRows();
}

void VirtualList::recordsChanged() {
    if (!rows_) return;
    dropPlaceholders();
    const int n = count();
    QWidget* focused = focusedRow();
    int focusedIndex = -1;
    // Most changes keep the order: a row whose key is still at its index needs
    // no look-up; the others are found through a table made only when needed.
    QHash<QString, int> at;
    auto lookUp = [&](const QString& key) {
        if (at.isEmpty() && n > 0) {
            at.reserve(n);
            for (int i = 0; i < n; ++i) {
                const QString k = rows_->key(i);
                if (!at.contains(k)) at.insert(k, i);
            }
        }
        return at.value(key, -1);
    };
    std::vector<Built> kept;
    for (Built& b : built_) {
        int index = b.index < n && rows_->key(b.index) == b.key ? b.index : lookUp(b.key);
        const bool taken =
            std::any_of(kept.begin(), kept.end(), [&](const Built& k) { return k.index == index; });
        if (index < 0 || taken) {
            if (b.row == focused) focusedIndex = b.index;
            b.row->hide();
            spare_.push_back(b.row);
            continue;
        }
        b.index = index;
        rows_->bindRow(b.row, index);
        kept.push_back(b);
    }
    built_ = std::move(kept);
    remeasure();  // a changed record may be taller or shorter
    // The focused record went: the focus stays in the list, on the record now
    // in its place.
    if (focusedIndex >= 0 && n > 0) {
        QWidget* row = scrollToIndex(std::min(focusedIndex, n - 1));
        if (row) row->setFocus(Qt::OtherFocusReason);
    }
}

void VirtualList::setContentsMargins(const QMargins& margins) {
    margins_ = margins;
    remeasure();
}

void VirtualList::setSpacing(int spacing) {
    spacing_ = spacing;
    remeasure();
}

void VirtualList::setMaximumRowWidth(int width) {
    maxRowWidth_ = width;
    remeasure();
    placeScrollBar();
}

void VirtualList::setEmptyWidget(QWidget* widget) {
    delete empty_;
    empty_ = widget;
    if (empty_) empty_->setParent(viewport());
    measure();
    updateScrollBar();
    layoutRows();
}

int VirtualList::count() const {
    return rows_ ? rows_->count() : 0;
}

QWidget* VirtualList::rowAt(int index) const {
    for (const Built& b : built_)
        if (b.index == index) return b.row;
    return nullptr;
}

int VirtualList::indexOf(const QWidget* row) const {
    for (const Built& b : built_)
        if (b.row == row) return b.index;
    return -1;
}

QList<QWidget*> VirtualList::builtRows() const {
    QList<QWidget*> rows;
    rows.reserve(qsizetype(built_.size()));
    for (const Built& b : built_) rows.append(b.row);
    return rows;
}

int VirtualList::rowWidgetCount() const {
    return int(built_.size() + spare_.size());
}

QWidget* VirtualList::scrollToIndex(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QScrollBar* bar = verticalScrollBar();
    const int view = viewport()->height();
    const int top = tops_[std::size_t(index)];
    const int bottom = top + heights_[std::size_t(index)];
    const int room = std::max(kRevealMargin, std::min(kRevealBottomRoom, view / 4));
    int value = bar->value();
    if (bottom - top + kRevealMargin + room > view)
        value = top - kRevealMargin;
    else if (top - kRevealMargin < value)
        value = top - kRevealMargin;
    else if (bottom + room > value + view)
        value = bottom + room - view;
    bar->setValue(value);
    layoutRows();
    return rowAt(index);
}

QRect VirtualList::rowRect(int index) const {
    if (index < 0 || index >= count()) return {};
    return rowGeometry(index);
}

void VirtualList::turnTo(QWidget* widget) {
    // The focus coming in from outside: where the list stood before this.
    if (!isInside(previousFocus_)) entryValue_ = verticalScrollBar()->value();
    for (const Built& b : built_) {
        if (b.row == widget || b.row->isAncestorOf(widget)) {
            scrollToIndex(b.index);
            return;
        }
    }
}

void VirtualList::scrollContentsBy(int, int) {
    layoutRows();
}

bool VirtualList::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        measure();
        updateScrollBar();
        layoutRows();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool VirtualList::event(QEvent* event) {
    const bool handled = QAbstractScrollArea::event(event);
    // The base lays its scroll bar out on these.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest ||
        event->type() == QEvent::Show || event->type() == QEvent::LayoutDirectionChange)
        placeScrollBar();
    return handled;
}

// In a window wider than the rows' column, the scroll bar stands beside the
// column, not at the window's far edge, away from what it scrolls.
void VirtualList::placeScrollBar() {
    QWidget* bar = verticalScrollBar()->parentWidget();
    if (!bar || bar == this || !bar->isVisible()) return;
    const QRect view = viewport()->geometry();
    const int spare = (view.width() - std::min(view.width(), maxRowWidth_)) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int x = rtl ? view.left() - bar->width() + spare : view.right() + 1 - spare;
    bar->move(x, bar->y());
    bar->raise();
}

bool VirtualList::isInside(const QWidget* widget) const {
    return widget && (widget == viewport() || viewport()->isAncestorOf(widget));
}

// Shift+Tab into the list from after it: back to the record last focused in
// it when that one is in view, else to the last record in view. (Qt's focus
// chain would pick whichever built row was made last.)
int VirtualList::backtabTarget(int value) const {
    const int n = count();
    if (n == 0) return -1;
    const int view = viewport()->height();
    auto inView = [&](int i) {
        return tops_[std::size_t(i)] >= value &&
               tops_[std::size_t(i)] + heights_[std::size_t(i)] <= value + view;
    };
    for (const Built& b : built_)
        if (b.key == lastFocusedKey_ && inView(b.index)) return b.index;
    int last = firstIndexBelow(value);
    while (last + 1 < n &&
           tops_[std::size_t(last + 1)] + heights_[std::size_t(last + 1)] <= value + view)
        ++last;
    return last;
}

bool VirtualList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason &&
        !isInside(previousFocus_)) {
        auto* row = static_cast<QWidget*>(watched);
        // Judged by the view the user saw, before the row was scrolled to.
        const int before = entryValue_ >= 0 ? entryValue_ : verticalScrollBar()->value();
        const int target = backtabTarget(before);
        if (target >= 0 && indexOf(row) != target) {
            // After this event: the focus is being set to `row` right now.
            QPointer<VirtualList> self = this;
            QMetaObject::invokeMethod(
                this,
                [self, target, before] {
                    if (!self) return;
                    self->verticalScrollBar()->setValue(before);
                    if (QWidget* to = self->scrollToIndex(target))
                        to->setFocus(Qt::BacktabFocusReason);
                },
                Qt::QueuedConnection);
        }
    }
    if (event->type() == QEvent::FocusIn) entryValue_ = -1;
    return QAbstractScrollArea::eventFilter(watched, event);
}

void VirtualList::remeasure() {
    measuredWidth_ = -1;
    measure();
    updateScrollBar();
    layoutRows();
}

// Heights depend on the rows' width and the records: measured again when
// either changes.
void VirtualList::measure() {
    const int n = count();
    const int width = columnRect().width() - margins_.left() - margins_.right();
    if (width == measuredWidth_ && tops_.size() == std::size_t(n) + 1) return;
    measuredWidth_ = width;
    tops_.resize(std::size_t(n) + 1);
    heights_.resize(std::size_t(n));
    int y = margins_.top();
    for (int i = 0; i < n; ++i) {
        tops_[std::size_t(i)] = y;
        const int h = std::max(0, rows_->rowHeight(i, width));
        heights_[std::size_t(i)] = h;
        y += h + (i + 1 < n ? spacing_ : 0);
    }
    tops_[std::size_t(n)] = y;
}

void VirtualList::updateScrollBar() {
    int end = tops_.empty() ? margins_.top() : tops_.back();
    if (count() == 0 && empty_) end += empty_->sizeHint().height();
    const int content = end + margins_.bottom();
    QScrollBar* bar = verticalScrollBar();
    const int view = viewport()->height();
    bar->setPageStep(view);
    bar->setRange(0, std::max(0, content - view));
}

// The column the rows stand in: the viewport's width up to the widest rows
// allowed, centred.
QRect VirtualList::columnRect() const {
    const QRect view = viewport()->rect();
    const int width = std::min(view.width(), maxRowWidth_);
    return {view.x() + (view.width() - width) / 2, view.y(), width, view.height()};
}

QRect VirtualList::rowGeometry(int index) const {
    const QRect column = columnRect();
    const int y = tops_[std::size_t(index)] - verticalScrollBar()->value();
    const QRect logical(column.x() + margins_.left(), y,
                        column.width() - margins_.left() - margins_.right(),
                        heights_[std::size_t(index)]);
    return QStyle::visualRect(layoutDirection(), viewport()->rect(), logical);
}

// The first record whose row reaches below `y` (content coordinates).
int VirtualList::firstIndexBelow(int y) const {
    const int n = count();
    auto it = std::upper_bound(tops_.begin(), tops_.begin() + n, y);
    int index = int(it - tops_.begin()) - 1;
    index = std::max(index, 0);
    while (index < n && tops_[std::size_t(index)] + heights_[std::size_t(index)] <= y) ++index;
    return index;
}

QWidget* VirtualList::focusedRow() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return nullptr;
    for (const Built& b : built_)
        if (b.row == focus || b.row->isAncestorOf(focus)) return b.row;
    return nullptr;
}

void VirtualList::layoutRows() {
    if (!rows_ || tops_.size() != std::size_t(count()) + 1) return;
    const int n = count();
    const int value = verticalScrollBar()->value();
    const int view = viewport()->height();
    const int margin = int(view * kMargin);
    const int from = value - margin;
    const int to = value + view + margin;
    const int first = firstIndexBelow(from);
    int last = first;
    while (last < n && tops_[std::size_t(last)] < to) ++last;

    // The rows wanted: those in the range, and the focused record with its
    // neighbours wherever it is scrolled, so that the focus stays with its record
    // and the arrows and Tab go on from it to the next.
    const int focusedAt = indexOf(focusedRow());
    std::vector<int> wanted;
    wanted.reserve(std::size_t(last - first) + 3);
    for (int i = first; i < last; ++i) wanted.push_back(i);
    if (focusedAt >= 0)
        for (int i = std::max(0, focusedAt - 1); i <= std::min(n - 1, focusedAt + 1); ++i)
            if (i < first || i >= last) wanted.push_back(i);
    auto isWanted = [&](int index) {
        return (index >= first && index < last) ||
               (focusedAt >= 0 && std::abs(index - focusedAt) <= 1);
    };
    // Rows no longer wanted go to the spares, for the records that are.
    std::vector<Built> kept;
    kept.reserve(wanted.size());
    for (const Built& b : built_) {
        if (isWanted(b.index)) {
            kept.push_back(b);
        } else {
            b.row->hide();
            spare_.push_back(b.row);
        }
    }
    for (int i : wanted) {
        if (std::any_of(kept.begin(), kept.end(), [i](const Built& b) { return b.index == i; }))
            continue;
        QWidget* row = nullptr;
        if (!spare_.empty()) {
            row = spare_.back();
            spare_.pop_back();
        } else {
            row = rows_->createRow();
            row->setParent(viewport());
            row->installEventFilter(this);
            // Rows that take the focus are the stops, and the list is not one
            // (keys that scroll reach it from a focused row); rows that do not
            // leave the list a stop of its own, to scroll from the keyboard.
            if (row->focusPolicy() & Qt::TabFocus) setFocusPolicy(Qt::NoFocus);
        }
        rows_->bindRow(row, i);
        kept.push_back({row, i, rows_->key(i)});
    }
    std::sort(kept.begin(), kept.end(),
              [](const Built& a, const Built& b) { return a.index < b.index; });
    built_ = std::move(kept);
    for (const Built& b : built_) {
        b.row->setGeometry(rowGeometry(b.index));
        if (b.row->isHidden()) b.row->show();
    }
    // A few spares are enough: rows leave the range before others enter it.
    while (spare_.size() > kSpareRows) {
        delete spare_.back();
        spare_.pop_back();
    }
    if (empty_) {
        empty_->setVisible(n == 0);
        if (n == 0) {
            const QRect column = columnRect();
            const QRect logical(column.x() + margins_.left(), margins_.top() - value,
                                column.width() - margins_.left() - margins_.right(),
                                empty_->sizeHint().height());
            empty_->setGeometry(QStyle::visualRect(layoutDirection(), viewport()->rect(), logical));
        }
    }
}

void VirtualList::dropPlaceholders() {
    for (QAccessible::Id id : std::as_const(placeholders_))
        QAccessible::deleteAccessibleInterface(id);
    placeholders_.clear();
}

QAccessibleInterface* VirtualList::placeholder(int index) {
    if (auto it = placeholders_.constFind(index); it != placeholders_.constEnd())
        return QAccessible::accessibleInterface(*it);
    auto* p = new Placeholder(this, index);
    placeholders_.insert(index, QAccessible::registerAccessibleInterface(p));
    return p;
}

}  // namespace tk
