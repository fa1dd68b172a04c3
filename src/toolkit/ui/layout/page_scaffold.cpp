/*
 * Stacks a title bar, a body and an optional bottom bar without gaps. Scrolling and caller's
 * bodies both enter through placeBody(), which retires the one before. The column width is kept
 * here, passed to the parts present when it changes, and given to parts added later.
 */
#include "toolkit/ui/layout/page_scaffold.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "toolkit/ui/layout/bottom_bar.h"
#include "toolkit/ui/layout/scroll_column.h"
#include "toolkit/ui/layout/title_bar.h"

namespace tk {

PageScaffold::PageScaffold(const TitleBarStyle& barStyle, const QString& title, QWidget* parent)
    : QWidget(parent) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    bar_ = new TitleBar(barStyle, title, this);
    layout_->addWidget(bar_);
    // back_ is read at each press, so the action can be replaced without connecting again; the
    // test is needed because calling an empty std::function throws.
    connect(bar_, &TitleBar::backRequested, this, [this] {
        if (back_) back_();
    });
}

void PageScaffold::setTitle(const QString& title) {
    bar_->setTitle(title);
    if (scroll_) scroll_->scrollArea()->setAccessibleName(bar_->title());
}

void PageScaffold::setBackAction(const QString& accessibleName, std::function<void()> back) {
    back_ = std::move(back);
    bar_->setBackVisible(true, accessibleName);
}

void PageScaffold::setTitleBarVisible(bool visible) {
    bar_->setVisible(visible);
}

void PageScaffold::setColumnWidth(int width) {
    columnWidth_ = width;
    bar_->setContentWidth(width);
    // The cast gives null both for no bar and for a bar of another type, which then keeps its own
    // layout.
    if (auto* bottom = qobject_cast<BottomBar*>(bottom_)) bottom->setContentWidth(width);
    if (scroll_) scroll_->setColumnWidth(width);
}

ScrollColumn* PageScaffold::scrollBody() {
    if (!scroll_) {
        auto* column = new ScrollColumn(columnWidth_);
        // Named after the page for screen readers.
        column->scrollArea()->setAccessibleName(bar_->title());
        placeBody(column);
        // Set after placeBody(), which clears scroll_; the other way round, each call would build
        // a new column.
        scroll_ = column;
    }
    return scroll_;
}

QVBoxLayout* PageScaffold::contentLayout() {
    return scrollBody()->contentLayout();
}

void PageScaffold::setBody(QWidget* body) {
    placeBody(body);
}

void PageScaffold::placeBody(QWidget* body) {
    if (body_) {
        // Out of sight at once; deleted later, as the press that led here may
        // still be on its way out of it.
        body_->hide();
        layout_->removeWidget(body_);
        body_->deleteLater();
    }
    // The old column is on its way to deletion, so titles, widths and keys must no longer reach it
    // through this pointer.
    scroll_ = nullptr;
    body_ = body;
    // Index 1 is right under the title bar and above a bottom bar already there; the stretch gives
    // the body the spare height.
    layout_->insertWidget(1, body_, 1);
}

void PageScaffold::setBottomBar(QWidget* bar) {
    if (bottom_) {
        bottom_->hide();
        layout_->removeWidget(bottom_);
        bottom_->deleteLater();
    }
    bottom_ = bar;
    // A null bar just removes the current one.
    if (!bottom_) return;
    if (auto* bottom = qobject_cast<BottomBar*>(bottom_)) bottom->setContentWidth(columnWidth_);
    layout_->addWidget(bottom_);
}

void PageScaffold::keyPressEvent(QKeyEvent* event) {
    // Keys left unused by a focused child arrive here through its parents. With a caller's body
    // scroll_ is null and they go on to the base class.
    if (scroll_ && scroll_->scrollByKey(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tk
