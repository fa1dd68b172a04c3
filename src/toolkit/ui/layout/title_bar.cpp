/*
 * Places a title bar's widgets by hand, without a Qt layout, and paints the background, bottom
 * line and title itself. Setters store their value and, where positions may change, call
 * relayout(), which works out every child's geometry and the title's rectangle; paintEvent() then
 * draws from that stored rectangle. The title is painted text, while an otherwise empty heading
 * widget lies over the same rectangle for screen readers. An event filter on the adopted widgets
 * runs the same layout when one of them is shown or hidden.
 */
#include "toolkit/ui/layout/title_bar.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include "toolkit/ui/paint/widget_size.h"

#include <algorithm>

#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_metrics.h"

namespace tk {

// The back button and the heading exist from here on, so the other methods use them without a null
// check. No layout is done here; the first resize event does it.
TitleBar::TitleBar(const TitleBarStyle& style, const QString& title, QWidget* parent)
    : QWidget(parent), style_(style), title_(text::capLine(title)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    back_ = new IconButton(style_.iconButton, QString(), QString(), this);
    back_->hide();
    connect(back_, &IconButton::clicked, this, &TitleBar::backRequested);
    updateBackIcon();
    heading_ = new QWidget(this);
    // Lies over the painted title, so presses there must fall through to the bar.
    heading_->setAttribute(Qt::WA_TransparentForMouseEvents);
    accessible::setHeading(heading_, title_);
    accessible::setScreenTitle(heading_);
    heading_->setVisible(!title_.isEmpty());
    // A group, not Qt's title bar, which AT-SPI calls "text": a reader said that
    // word before every control of the bar the focus entered.
    accessible::setRole(this, QAccessible::Grouping);
    setAccessibleName(title_);
}

void TitleBar::setTitleBarStyle(const TitleBarStyle& style) {
    style_ = style;
    back_->setIconButtonStyle(style_.iconButton);
    updateGeometry();
    relayout();
    update();
}

// Needs no relayout(): the title's rectangle depends on the widgets beside it, not on the text,
// which is cut to fit when painted.
void TitleBar::setTitle(const QString& title) {
    title_ = text::capLine(title);
    setAccessibleName(title_);
    accessible::setName(heading_, title_);
    heading_->setVisible(!title_.isEmpty());
    update();
}

void TitleBar::setTitleCentered(bool centered) {
    centered_ = centered;
    relayout();
    update();
}

void TitleBar::setBackgroundOpacity(qreal opacity) {
    backgroundOpacity_ = std::clamp<qreal>(opacity, 0, 1);
    update();
}

void TitleBar::setTitleOpacity(qreal opacity) {
    titleOpacity_ = std::clamp<qreal>(opacity, 0, 1);
    update();
}

// An empty name keeps the name and tooltip set earlier, so the arrow can be toggled without
// repeating them.
void TitleBar::setBackVisible(bool visible, const QString& accessibleName) {
    if (!accessibleName.isEmpty()) {
        accessible::setName(back_, accessibleName);
        back_->setToolTip(accessibleName);
    }
    back_->setVisible(visible);
    relayout();
    update();
}

bool TitleBar::isBackVisible() const {
    // Relative to the bar, so the answer is right even while the bar itself is not on screen.
    return back_->isVisibleTo(this);
}

void TitleBar::updateBackIcon() {
    // "Back" points towards the start edge.
    back_->setIconName(
        Mirror(this).pick(QStringLiteral("arrow_back"), QStringLiteral("arrow_forward")));
}

void TitleBar::adopt(QWidget* widget) {
    // A widget never shown also counts as hidden; only together with the explicit flag does it
    // mean that the caller hid it. Read before setParent(), which hides the widget.
    const bool hidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    widget->setParent(this);
    widget->installEventFilter(this);
    // Qt does not show a child added to a parent that is already visible. In a bar not yet shown,
    // the child appears along with it.
    if (isVisible() && !hidden) widget->show();
}

void TitleBar::addLeading(QWidget* widget) {
    adopt(widget);
    leading_.append(widget);
    relayout();
}

void TitleBar::addTrailing(QWidget* widget) {
    adopt(widget);
    trailing_.append(widget);
    relayout();
}

void TitleBar::setCentralWidget(QWidget* widget) {
    // Setting the same widget again must stop here, or the delete below would destroy the widget
    // being kept.
    if (central_ == widget) return;
    delete central_;
    central_ = widget;
    if (central_) adopt(central_);
    relayout();
    update();
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
    // These two arrive for a child's own show or hide, even while the bar is off screen. The event
    // is only observed and goes on to the widget.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) relayout();
    return QWidget::eventFilter(watched, event);
}

void TitleBar::setBottomWidget(QWidget* widget) {
    if (bottom_ == widget) return;
    delete bottom_;
    bottom_ = widget;
    if (bottom_) {
        bottom_->setParent(this);
        if (isVisible()) bottom_->show();
    }
    updateGeometry();
    relayout();
}

QSize TitleBar::sizeHint() const {
    const int bottom = bottom_ ? constrainedSizeHint(bottom_).height() : 0;
    // The vertical policy is Fixed, so this height is the bar's height: a 56 px row over a 48 px
    // strip gives 104. Changes to either need updateGeometry().
    return {360, style_.height + bottom};
}

QSize TitleBar::minimumSizeHint() const {
    return {120, sizeHint().height()};
}

void TitleBar::setContentWidth(int width) {
    if (contentWidth_ == width) return;
    contentWidth_ = width;
    relayout();
    update();
}

QRect TitleBar::contentBand() const {
    // A bar 1000 wide with a content width of 600 gives a band from x 200, 600 wide; a bar
    // narrower than the content width is used whole.
    const int bandWidth = contentWidth_ > 0 ? std::min(width(), contentWidth_) : width();
    return {(width() - bandWidth) / 2, 0, bandWidth, height()};
}

void TitleBar::relayout() {
    const int rowHeight = style_.height;
    const QRect band = contentBand();
    const int barWidth = band.width();
    // Items are placed in the band's logical coordinates, then mirrored and moved.
    const QRect row(0, 0, barWidth, rowHeight);
    // Mirrors within the row first, then shifts by the band's offset. In a band 600 wide at x 200,
    // a 40 px item at logical x 8 lands at 208, or in right-to-left at 552 + 200 = 752.
    auto visual = [&](const QRect& logical) {
        return QStyle::visualRect(layoutDirection(), row, logical).translated(band.x(), 0);
    };
    auto place = [&](QWidget* w, int x) {
        // Respects fixed sizes the caller set, unlike sizeHint() alone.
        const QSize size = constrainedSizeHint(w);
        w->setGeometry(
            visual(QRect(x, (rowHeight - size.height()) / 2, size.width(), size.height())));
        return size.width();
    };
    // `start` and `end` close in on the free middle of the row; each already includes the spacing
    // after the last widget placed.
    int start = style_.sidePadding;
    if (back_->isVisibleTo(this)) start += place(back_, start) + style_.spacing;
    for (QWidget* w : leading_) {
        if (!w->isVisibleTo(this)) continue;
        start += place(w, start) + style_.spacing;
    }
    // Trailing widgets read in the order they were added: the first stands
    // nearest the title, the last at the end edge. Placed from the edge inwards.
    int end = barWidth - style_.sidePadding;
    bool trailingShown = false;
    for (auto it = trailing_.crbegin(); it != trailing_.crend(); ++it) {
        QWidget* w = *it;
        if (!w->isVisibleTo(this)) continue;
        const int wWidth = constrainedSizeHint(w).width();
        end -= wWidth;
        place(w, end);
        end -= style_.spacing;
        trailingShown = true;
    }
    if (central_) {
        // Clear of its neighbours by the central gap, up to the bar's padding.
        const int left = start + (start > style_.sidePadding ? style_.centralGap : 0);
        const int right = end - (trailingShown ? style_.centralGap : 0);
        const int h = constrainedSizeHint(central_).height();
        central_->setGeometry(
            visual(QRect(left, (rowHeight - h) / 2, std::max(0, right - left), h)));
    }
    // A centred title stays centred on the bar while it fits between both sides.
    const int gap = 8;
    QRect logicalTitle;
    if (centered_) {
        // The wider side is reserved on both sides to keep the title centred. With a bar of 400,
        // start 60 and end 300, side is 108 and the title gets 184 px; when the sides leave no
        // room, the width becomes 0 and nothing is drawn.
        const int side = std::max(start, barWidth - end) + gap;
        logicalTitle = QRect(side, 0, std::max(0, barWidth - 2 * side), rowHeight);
    } else {
        // `start` still at the side padding means nothing stands before the title, which then gets
        // a wider inset.
        const int left = start + (start == style_.sidePadding ? 12 : gap);
        logicalTitle = QRect(left, 0, std::max(0, end - gap - left), rowHeight);
    }
    titleRect_ = visual(logicalTitle);
    heading_->setGeometry(titleRect_);
    // Takes the band's width and whatever height is left under the row; it fills the band, so it
    // needs no mirroring.
    if (bottom_)
        bottom_->setGeometry(band.x(), rowHeight, barWidth, std::max(0, height() - rowHeight));
}

void TitleBar::resizeEvent(QResizeEvent*) {
    relayout();
}

void TitleBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The arrow's direction and every mirrored position depend on the layout direction.
    if (event->type() == QEvent::LayoutDirectionChange) {
        updateBackIcon();
        relayout();
    }
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(backgroundOpacity_);
    painter.fillRect(rect(), style_.background);
    // Still under the background's opacity, so the line fades together with the fill.
    if (style_.bottomLine.alpha() > 0)
        painter.fillRect(0, height() - 1, width(), 1, style_.bottomLine);
    // A central widget replaces the painted title, though the title's text stays set for screen
    // readers.
    if (central_ || title_.isEmpty() || titleRect_.isEmpty() || titleOpacity_ <= 0) return;
    painter.setOpacity(titleOpacity_);
    painter.setFont(style_.titleFont);
    painter.setPen(style_.title);
    const QString shown = text::elided(this, style_.titleFont, title_, titleRect_.width());
    painter.drawText(titleRect_, (centered_ ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                     shown);
}

}  // namespace tk
