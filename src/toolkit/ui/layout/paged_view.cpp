/*
 * Lays pages side by side and shows them through one logical offset in pixels, which layoutPages()
 * turns into mirrored positions. A drag writes the offset directly; its release, the wheel, the
 * arrow keys and the public calls go through moveTo(), which animates or jumps. target_ changes as
 * soon as a move begins, while current_ follows in settle(), which also emits pageChanged. A move
 * cut short by stop() does not settle by itself, so whoever stops it must start another or settle.
 */
#include "toolkit/ui/layout/paged_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "toolkit/core/motion.h"
#include "toolkit/ui/interaction/drag_recognizer.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/accessible.h"

namespace tk {
namespace {
constexpr qreal kFlingVelocity = 400;    // px/s that turns a page whatever the distance...
constexpr qreal kFlingDistance = 24;     // ...once the pointer moved this far
constexpr qreal kEdgeResistance = 0.35;  // past the first or last page
constexpr int kWheelPixels = 50;
// Angle deltas come in eighths of a degree, so this is one notch of a common mouse wheel.
constexpr int kWheelAngle = 120;
// A pause longer than this starts a new gesture and drops what was summed before.
constexpr int kWheelQuietMs = 250;
}  // namespace

PagedView::PagedView(QWidget* parent) : QWidget(parent), animation_(new QVariantAnimation(this)) {
    setFocusPolicy(Qt::StrongFocus);
    // The arrows move between controls on the pages (the pager turns to follow).
    keyboard::setArrowGroup(this);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    // A pager that takes the focus is turned by the arrows, as a row of tabs.
    accessible::setRole(this, QAccessible::PageTabList);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setOffset(v.toReal()); });
    // Emitted only when the animation runs to its end, not on an early stop(). The offset is
    // worked out again from the width, so the page lands exactly.
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        setOffset(target_ * qreal(width()));
        settle();
    });
    drag_ = new DragRecognizer(this, Qt::Horizontal);
    drag_->setAcceptFilter([this](QPointF) { return count() > 1; });
    // The drag may catch a running move between two pages, so it counts from the offset at that
    // moment. target_ stays as it was until the release picks a page.
    connect(drag_, &DragRecognizer::started, this, [this] {
        animation_->stop();
        dragStartOffset_ = offset_;
    });
    connect(drag_, &DragRecognizer::moved, this, [this](QPointF delta) {
        const qreal logical = Mirror(this).forward() * delta.x();
        qreal offset = dragStartOffset_ - logical;
        // Past either end the pages follow only in part: an offset of -100 becomes -35, and with a
        // last page at 800 an offset of 900 becomes 835.
        if (offset < 0) offset *= kEdgeResistance;
        if (offset > maxOffset()) offset = maxOffset() + (offset - maxOffset()) * kEdgeResistance;
        setOffset(offset);
    });
    connect(drag_, &DragRecognizer::finished, this, [this](QPointF velocity) {
        const qreal w = std::max(1, width());
        const qreal v = Mirror(this).forward() * velocity.x();
        const qreal position = offset_ / w;
        int index = static_cast<int>(std::lround(position));
        const bool far = std::abs(offset_ - dragStartOffset_) >= kFlingDistance;
        // Without a fling the nearest page wins. With pages 400 wide, a drag from 0 to 100 is at
        // position 0.25 and would fall back to page 0; a fling towards later pages gives
        // floor(0.25) + 1 = 1. moveTo() clamps an index outside the pages.
        if (far && v <= -kFlingVelocity) index = static_cast<int>(std::floor(position)) + 1;
        if (far && v >= kFlingVelocity) index = static_cast<int>(std::ceil(position)) - 1;
        // A fling turns at most one page from where the drag began.
        const int from = static_cast<int>(std::lround(dragStartOffset_ / w));
        index = std::clamp(index, from - 1, from + 1);
        moveTo(index, true);
    });
}

QWidget* PagedView::page(int index) const {
    return index >= 0 && index < pages_.size() ? pages_[index] : nullptr;
}

void PagedView::addPage(QWidget* page) {
    page->setParent(this);
    pages_.append(page);
    // setParent() hides the page, so a pager already on screen has to show it.
    if (isVisible()) page->show();
    layoutPages();
}

// The animation stops before the pages go. No pageChanged is emitted, even if the index was not 0.
void PagedView::clearPages() {
    animation_->stop();
    qDeleteAll(pages_);
    pages_.clear();
    current_ = target_ = 0;
    offset_ = 0;
}

bool PagedView::isAttached() const {
    return isVisible() && width() > 0 && height() > 0;
}

void PagedView::setOutOfViewPagesHidden(bool hidden) {
    hideOutOfView_ = hidden;
    layoutPages();
}

void PagedView::setAnimation(const Motion& motion) {
    motion_ = motion;
}

bool PagedView::isMoving() const {
    return animation_->state() == QAbstractAnimation::Running || drag_->isDragging();
}

qreal PagedView::maxOffset() const {
    return std::max(0, count() - 1) * qreal(width());
}

void PagedView::setOffset(qreal offset) {
    offset_ = offset;
    layoutPages();
}

// Called on every change of offset, size, pages or direction. With width 400 and offset 100 in
// left-to-right, page 0 starts at -100 and page 1 at 300.
void PagedView::layoutPages() {
    const int w = width();
    const Mirror mirror(this);
    QWidget* focusGoing = nullptr;
    for (int i = 0; i < pages_.size(); ++i) {
        const qreal left = mirror(QRectF(i * qreal(w) - offset_, 0, w, height())).left();
        QWidget* page = pages_[i];
        page->setGeometry(static_cast<int>(std::lround(left)), 0, w, height());
        // While the pager itself is not visible no page is shown or hidden; the Show event runs
        // this again.
        if (!hideOutOfView_ || !isVisible()) continue;
        const bool inView = page->geometry().intersects(rect());
        if (inView && page->isHidden()) page->show();
        if (inView || page->isHidden()) continue;
        // Hiding a page that holds the focus would let Qt pass the focus on to some other control,
        // so that page waits until the loop is over.
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == page || page->isAncestorOf(focus)))
            focusGoing = focus;
        else
            page->hide();
    }
    if (!focusGoing) return;
    // The keyboard stays on the carousel: the page in view takes the focus
    // before the one that had it goes.
    const int shown = std::clamp(static_cast<int>(std::lround(offset_ / std::max(1, w))), 0,
                                 std::max(0, count() - 1));
    // this-> is needed because the new variable already hides page() inside its own initializer.
    if (QWidget* page = this->page(shown);
        page && page != focusGoing && !page->isAncestorOf(focusGoing)) {
        if (page->focusPolicy() & Qt::TabFocus) page->setFocus(Qt::OtherFocusReason);
    }
    // Goes over all pages again, which now includes the one held back for its focus.
    for (QWidget* p : std::as_const(pages_))
        if (!p->geometry().intersects(rect())) p->hide();
}

void PagedView::settle() {
    if (target_ == current_) return;
    // Stored before the signal, so a slot that reads currentIndex() sees the new page.
    current_ = target_;
    emit pageChanged(current_);
}

void PagedView::moveTo(int index, bool animated) {
    if (count() == 0) return;
    index = std::clamp(index, 0, count() - 1);
    // Set before the move ends, so next() called twice quickly from page 0 heads for page 1 and
    // then page 2.
    target_ = index;
    animation_->stop();
    const qreal end = index * qreal(width());
    const int duration = animated && isAttached() ? motion_.duration() : 0;
    // Jumps when there is nothing to animate: no duration, a pager not on screen, or less than
    // half a pixel to go.
    if (duration <= 0 || std::abs(end - offset_) < 0.5) {
        setOffset(end);
        settle();
        return;
    }
    // Starting from the present offset lets a released drag or an interrupted move go on without a
    // jump.
    animation_->setStartValue(offset_);
    animation_->setEndValue(end);
    animation_->setDuration(duration);
    animation_->setEasingCurve(motion_.curve);
    animation_->start();
}

void PagedView::animateToPage(int index) {
    moveTo(index, true);
}

void PagedView::setCurrentIndex(int index) {
    moveTo(index, false);
}

// Does nothing if no page holds the widget.
void PagedView::turnTo(QWidget* widget) {
    for (int i = 0; i < count(); ++i) {
        QWidget* shown = page(i);
        if (shown && (shown == widget || shown->isAncestorOf(widget))) {
            if (i != currentIndex()) setCurrentIndex(i);
            return;
        }
    }
}

void PagedView::next() {
    animateToPage(target_ + 1);
}

void PagedView::previous() {
    animateToPage(target_ - 1);
}

void PagedView::resizeEvent(QResizeEvent*) {
    // Keep the page in view across a resize; a running move restarts from there.
    if (animation_->state() == QAbstractAnimation::Running) {
        // stop() before the end emits no finished signal, so the move is settled here by hand.
        animation_->stop();
        offset_ = target_ * qreal(width());
        settle();
    } else if (!drag_->isDragging()) {
        // The offset is in pixels and depends on the width: page 2 is at 800 when pages are 400
        // wide and at 1000 when they are 500.
        offset_ = target_ * qreal(width());
    }
    layoutPages();
}

void PagedView::wheelEvent(QWheelEvent* event) {
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    const bool usePixels = !pixels.isNull();
    const int dx = usePixels ? pixels.x() : angle.x();
    const int dy = usePixels ? pixels.y() : angle.y();
    if (dx == 0 || std::abs(dy) > std::abs(dx) || count() < 2) {
        event->ignore();  // vertical scrolling belongs to the page around
        return;
    }
    event->accept();
    const qint64 now = qint64(event->timestamp());  // the event's own time, whatever the load
    // Small steps add up within one gesture: -30 and then -25 touchpad pixels pass the threshold
    // of 50 and turn one page.
    if (now - lastWheelMs_ > kWheelQuietMs) wheelSum_ = 0;
    lastWheelMs_ = now;
    // Events during a move are accepted but not summed, so the tail of a swipe does not queue more
    // pages. Their time is still noted above.
    if (animation_->state() == QAbstractAnimation::Running) return;
    wheelSum_ += dx;
    const int threshold = usePixels ? kWheelPixels : kWheelAngle;
    if (std::abs(wheelSum_) < threshold) return;
    // Scrolling towards the left shows what lies to the right, and the other way round.
    const bool towardsRight = wheelSum_ < 0;
    wheelSum_ = 0;
    // The inequality flips the step in right-to-left: scrolling towards the right is +1 in
    // left-to-right and -1 in right-to-left.
    animateToPage(target_ + (towardsRight != Mirror::isRightToLeft(this) ? 1 : -1));
}

void PagedView::keyPressEvent(QKeyEvent* event) {
    // Right moves towards the end edge's page, left towards the start edge's.
    const int forward = Mirror(this).forward();
    if (event->key() == Qt::Key_Right) {
        // Steps count from target_, so repeated presses during a move add up.
        animateToPage(target_ + forward);
    } else if (event->key() == Qt::Key_Left) {
        animateToPage(target_ - forward);
    } else {
        QWidget::keyPressEvent(event);
    }
}

bool PagedView::event(QEvent* event) {
    // A new direction mirrors the positions, and showing the pager applies the hiding that was
    // skipped while it was not visible.
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::Show)
        layoutPages();
    return QWidget::event(event);
}

}  // namespace tk
