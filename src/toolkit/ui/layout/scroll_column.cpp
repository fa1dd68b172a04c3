/*
 * Puts a column of limited width, centred, into a vertical scroll area and lets the user drag it.
 * The scroll bar's value and over_, the pull past either end, together set where the content
 * stands, and placeContent() applies both. On release a pull springs back to 0, while a fast drag
 * inside the range glides on through the scroll bar. A new drag stops both animations first, so
 * they never compete with the pointer.
 */
#include "toolkit/ui/layout/scroll_column.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "toolkit/core/motion.h"
#include "toolkit/ui/interaction/drag_recognizer.h"
#include "toolkit/ui/interaction/scroll_keys.h"

namespace tk {
namespace {
constexpr qreal kResistance = 0.4;  // content moves this much per pixel of pull
// Reached after 300 pixels of pull, as 300 × 0.4 = 120.
constexpr qreal kMaxOverscroll = 120;
constexpr qreal kGlideVelocity = 300;
// The release speed is carried on for this long: 1000 px/s adds 250 pixels of glide.
constexpr qreal kGlideSeconds = 0.25;
constexpr int kSpringMs = 350;
constexpr int kGlideMs = 450;
}  // namespace

ScrollColumn::ScrollColumn(int columnWidth, QWidget* parent)
    : QWidget(parent), spring_(new QVariantAnimation(this)), glide_(new QVariantAnimation(this)) {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    // Not a tab stop: Tab goes from control to control, and the scrolling keys
    // reach the page from whichever control has the focus (keyPressEvent).
    scroll_->setFocusPolicy(Qt::NoFocus);
    column_ = new QWidget;
    column_->setAutoFillBackground(false);
    layout_ = new QVBoxLayout(column_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    auto* holder = new QWidget;
    row_ = new QHBoxLayout(holder);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    // Also puts column_ into the row, which makes it a child of the holder; it was created without
    // a parent.
    setColumnWidth(columnWidth);
    scroll_->setWidget(holder);
    // After setWidget(), which turns the fill on: what the page paints under
    // the column (a gradient) shows through.
    holder->setAutoFillBackground(false);
    root->addWidget(scroll_, 1);

    QScrollBar* bar = scroll_->verticalScrollBar();
    // The scroll area puts its content back whenever it scrolls or resizes.
    connect(bar, &QScrollBar::valueChanged, this, [this] { placeContent(); });
    connect(spring_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setOverscroll(v.toReal()); });
    connect(glide_, &QVariantAnimation::valueChanged, this,
            [bar](const QVariant& v) { bar->setValue(v.toInt()); });

    drag_ = new DragRecognizer(scroll_->viewport(), Qt::Vertical);
    connect(drag_, &DragRecognizer::started, this, [this, bar] {
        spring_->stop();
        glide_->stop();
        // Turns the visible pull back into pointer pixels, so catching the content in mid-spring
        // does not make it jump. With the bar at its maximum of 500 and over_ at 40 the drag
        // starts from 600, and 100 past the end times 0.4 is 40 again.
        dragStart_ = bar->value() + static_cast<int>(std::lround(over_ / kResistance));
    });
    connect(drag_, &DragRecognizer::moved, this, [this, bar](QPointF delta) {
        // May lie outside the bar's range; the part beyond it becomes overscroll, negative at the
        // top and positive at the bottom.
        const qreal wanted = dragStart_ - delta.y();
        if (wanted < bar->minimum()) {
            bar->setValue(bar->minimum());
            setOverscroll(std::max((wanted - bar->minimum()) * kResistance, -kMaxOverscroll));
        } else if (wanted > bar->maximum()) {
            bar->setValue(bar->maximum());
            setOverscroll(std::min((wanted - bar->maximum()) * kResistance, kMaxOverscroll));
        } else {
            // Cleared before the bar moves, so its valueChanged handler places the content without
            // an old pull.
            setOverscroll(0);
            bar->setValue(static_cast<int>(std::lround(wanted)));
        }
    });
    connect(drag_, &DragRecognizer::finished, this, [this, bar](QPointF velocity) {
        // A pull past the end goes first: it springs back and the release speed is ignored.
        if (over_ != 0) {
            const int duration = motion::duration(kSpringMs);
            if (duration <= 0) {
                setOverscroll(0);
                return;
            }
            spring_->setStartValue(over_);
            // Must be a double like over_, as the animation interpolates only between values of
            // one type.
            spring_->setEndValue(0.0);
            spring_->setDuration(duration);
            spring_->setEasingCurve(QEasingCurve::OutCubic);
            spring_->start();
            return;
        }
        if (std::abs(velocity.y()) < kGlideVelocity) return;
        // Moving the pointer up gives a negative speed and so a larger scroll value; the clamp
        // ends the glide at the content's edge without overscroll.
        const int end = std::clamp(static_cast<int>(bar->value() - velocity.y() * kGlideSeconds),
                                   bar->minimum(), bar->maximum());
        const int duration = motion::duration(kGlideMs);
        if (duration <= 0) {
            bar->setValue(end);
            return;
        }
        glide_->setStartValue(bar->value());
        glide_->setEndValue(end);
        glide_->setDuration(duration);
        glide_->setEasingCurve(QEasingCurve::OutCubic);
        glide_->start();
    });
}

void ScrollColumn::setColumnWidth(int width) {
    while (QLayoutItem* item = row_->takeAt(0)) delete item;
    if (width <= 0) {
        column_->setMaximumWidth(QWIDGETSIZE_MAX);
        row_->addWidget(column_);
        return;
    }
    // Centred, at most `width` wide; narrower windows give it all they have.
    column_->setMaximumWidth(width);
    // The large stretch lets the column reach its maximum first, and the equal ones share the
    // rest: 600 in a width of 1200 leaves 300 on each side.
    row_->addStretch(1);
    row_->addWidget(column_, 1000);
    row_->addStretch(1);
}

bool ScrollColumn::scrollByKey(const QKeyEvent* event) {
    // The qualifier is needed, as the member of the same name hides the free function.
    return tk::scrollByKey(scroll_, event);
}

void ScrollColumn::keyPressEvent(QKeyEvent* event) {
    if (scrollByKey(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScrollColumn::setOverscroll(qreal over) {
    over_ = over;
    placeContent();
}

void ScrollColumn::placeContent() {
    QWidget* content = scroll_->widget();
    if (!content) return;
    // At value 500 with a pull of 40 the content stands at -540; at the top with a pull of -40 it
    // stands at 40, showing a gap above it.
    const int y = -scroll_->verticalScrollBar()->value() - static_cast<int>(std::lround(over_));
    if (content->y() != y) content->move(content->x(), y);
}

}  // namespace tk
