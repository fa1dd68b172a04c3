// The long list: rows only for what is in view, rows matched by key when the
// records change, the keyboard and a screen reader reaching every record.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/virtual_list.h"

namespace {

constexpr int kRowHeight = 50;
constexpr int kViewHeight = 300;

struct Record {
    QString key, text;
};

QList<Record> records(int count) {
    QList<Record> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append({QStringLiteral("k%1").arg(i), QStringLiteral("record %1").arg(i)});
    return list;
}

// Buttons showing their record's text; counts what it was asked to do.
class Rows final : public tk::ListRows {
public:
    QList<Record> list;
    int created = 0;
    int changed = 0;

    int count() const override { return int(list.size()); }
    QString key(int index) const override { return list[index].key; }
    int rowHeight(int, int) const override { return kRowHeight; }
    QWidget* createRow() override {
        ++created;
        return new QPushButton;
    }
    bool bindRow(QWidget* row, int index) override {
        auto* button = static_cast<QPushButton*>(row);
        if (button->text() == list[index].text) return false;
        button->setText(list[index].text);
        ++changed;
        return true;
    }
    QString accessibleName(int index) const override { return list[index].text; }
};

class VirtualListTest : public ::testing::Test {
protected:
    void SetUp() override {
        tk::keyboard::install();
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(list);
        auto owned = std::make_unique<Rows>();
        rows = owned.get();
        list->setRows(std::move(owned));
        window.resize(400, kViewHeight);
    }
    void show(int count) {
        rows->list = records(count);
        list->recordsChanged();
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_EQ(list->viewport()->height(), kViewHeight);
    }
    QString textAt(int index) const {
        auto* row = qobject_cast<QPushButton*>(list->rowAt(index));
        return row ? row->text() : QString();
    }
    int focusedIndex() const { return list->indexOf(QApplication::focusWidget()); }
    // Rows in view and in the margin above and below it, one more for a row
    // cut at each edge.
    static int mostRows() {
        return int(kViewHeight * (1 + 2 * tk::VirtualList::kMargin)) / kRowHeight + 2;
    }

    QWidget window;
    tk::VirtualList* list = new tk::VirtualList;
    Rows* rows = nullptr;
};

TEST_F(VirtualListTest, BuildsOnlyTheRowsInViewAndAScrollBringsTheRightOnes) {
    show(20000);
    // No row focused (the window gave its first one the focus): none is kept.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    EXPECT_LE(list->builtRows().size(), mostRows());
    EXPECT_LE(list->rowWidgetCount(), mostRows() + 2) << "and a few spares";
    EXPECT_EQ(textAt(0), "record 0");
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 20000 * kRowHeight - kViewHeight);

    // Half way down: the record at the view's top is shown there.
    list->verticalScrollBar()->setValue(10000 * kRowHeight + 10);
    EXPECT_EQ(textAt(10000), "record 10000");
    EXPECT_EQ(list->rowAt(10000)->geometry().top(), -10);
    EXPECT_EQ(textAt(10005), "record 10005");
    EXPECT_FALSE(list->rowAt(0)) << "rows far above went to the spares";
    // To the end, in steps as a wheel would: rows are reused, not made.
    const int made = rows->created;
    for (int value = 10000 * kRowHeight; value <= list->verticalScrollBar()->maximum();
         value += 7 * kRowHeight)
        list->verticalScrollBar()->setValue(value);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    EXPECT_EQ(textAt(19999), "record 19999");
    EXPECT_EQ(list->rowAt(19999)->geometry().bottom(), kViewHeight - 1);
    EXPECT_LE(rows->created, made + 1);
    EXPECT_LE(list->builtRows().size(), mostRows());
    EXPECT_LE(list->rowWidgetCount(), mostRows() + 2) << "and a few spares";
}

TEST_F(VirtualListTest, ChangedRecordsUpdateTheirRowsInPlaceByKey) {
    show(20000);
    const QList<QWidget*> before = list->builtRows();
    const int made = rows->created;
    rows->changed = 0;

    // One record's text changes: one row is bound anew, the others are left.
    rows->list[2].text = QStringLiteral("record 2, changed");
    list->recordsChanged();
    EXPECT_EQ(rows->changed, 1);
    EXPECT_EQ(list->builtRows(), before);
    EXPECT_EQ(textAt(2), "record 2, changed");

    // A record added at the top: every record keeps its row, one moves down.
    rows->changed = 0;
    QWidget* third = list->rowAt(2);
    rows->list.prepend({QStringLiteral("new"), QStringLiteral("new record")});
    list->recordsChanged();
    EXPECT_EQ(list->rowAt(3), third);
    EXPECT_EQ(third->geometry().top(), 3 * kRowHeight);
    EXPECT_EQ(textAt(0), "new record");
    EXPECT_EQ(rows->changed, 1) << "only the new record's row is filled";
    EXPECT_LE(rows->created, made + 1);

    // Records gone, the rest kept: the rows of the kept ones are the same.
    QWidget* fifth = list->rowAt(5);
    rows->list.remove(0, 3);
    list->recordsChanged();
    EXPECT_EQ(list->rowAt(2), fifth);
    EXPECT_EQ(list->count(), 19998);
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 19998 * kRowHeight - kViewHeight);
}

TEST_F(VirtualListTest, ArrowsAndTabReachTheLastRecordAndFocusStaysWithItsRecord) {
    show(120);
    list->rowAt(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusedIndex(), 1);
    for (int i = 0; i < 200 && focusedIndex() < 119; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(focusedIndex(), 119);
    EXPECT_TRUE(list->viewport()->rect().contains(list->rowAt(119)->geometry()));
    EXPECT_LE(list->builtRows().size(), mostRows() + 1) << "and the focused one";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(focusedIndex(), 118);

    // Scrolled away by the wheel, the focused row keeps its record and focus.
    QWidget* focused = QApplication::focusWidget();
    list->verticalScrollBar()->setValue(0);
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_EQ(list->indexOf(focused), 118);
    QTest::keyClick(focused, Qt::Key_Up);
    EXPECT_EQ(focusedIndex(), 117);
    EXPECT_TRUE(list->viewport()->rect().contains(list->rowAt(117)->geometry()));

    // Its record removed, the focus stays in the list on the record in its place.
    rows->list.remove(117);
    list->recordsChanged();
    EXPECT_EQ(focusedIndex(), 117);
    EXPECT_EQ(textAt(117), "record 118");
}

// Shift+Tab from what follows the list comes back to the record last focused
// in it, or, once that one is scrolled away, to the last record in view.
TEST_F(VirtualListTest, ShiftTabBackIntoTheListLandsOnTheRecordLeftOrTheLastInView) {
    auto* after = new QPushButton(QStringLiteral("after"));
    window.layout()->setSpacing(0);
    window.layout()->addWidget(after);
    window.resize(400, kViewHeight + after->sizeHint().height());
    show(120);
    list->scrollToIndex(3)->setFocus(Qt::TabFocusReason);
    after->setFocus(Qt::TabFocusReason);
    QTest::keyClick(after, Qt::Key_Backtab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusedIndex() == 3; }, 1000)) << focusedIndex();

    after->setFocus(Qt::TabFocusReason);
    list->verticalScrollBar()->setValue(40 * kRowHeight);
    QTest::keyClick(after, Qt::Key_Backtab);
    const int lastInView = (40 * kRowHeight + list->viewport()->height()) / kRowHeight - 1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusedIndex() == lastInView; }, 1000))
        << focusedIndex();
    EXPECT_TRUE(list->viewport()->rect().contains(list->rowAt(lastInView)->geometry()));
}

TEST_F(VirtualListTest, AReaderReachesEveryRecord) {
    show(20000);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list->viewport());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->role(), QAccessible::List);
    ASSERT_EQ(view->childCount(), 20000);

    // A built row is itself; the others stand in for their records.
    QAccessibleInterface* first = view->child(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->object(), list->rowAt(0));
    EXPECT_EQ(view->indexOfChild(first), 0);
    QAccessibleInterface* last = view->child(19999);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text(QAccessible::Name), "record 19999");
    EXPECT_EQ(last->role(), QAccessible::ListItem);
    EXPECT_EQ(last->parent(), view);
    EXPECT_EQ(view->indexOfChild(last), 19999);
    EXPECT_EQ(view->child(19999), last) << "one stand-in per record";

    // Its focus action brings the record into view with the focus.
    QAccessibleActionInterface* action = last->actionInterface();
    ASSERT_TRUE(action);
    action->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(focusedIndex(), 19999);
    EXPECT_EQ(view->child(19999)->object(), list->rowAt(19999));

    rows->list = records(3);
    list->recordsChanged();
    EXPECT_EQ(view->childCount(), 3);
}

}  // namespace
