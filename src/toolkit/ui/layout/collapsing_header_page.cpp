/*
 * Builds a page of overlapping layers inside body_ and places them by hand from two values: the
 * scroll bar's position and overPull_, the stretch at the top. Wheel, keys, drags and flings
 * change the scroll bar, whose signals run relayout; a pull and its release go through
 * setOverPull, which runs it too. relayout then derives the positions and opacities from those
 * values, so a new layer or state belongs there. A fixed bottom bar is the exception: it sits in
 * the root layout under body_ and makes body_ shorter.
 */
#include "toolkit/ui/layout/collapsing_header_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include "toolkit/ui/paint/widget_size.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/motion.h"
#include "toolkit/ui/interaction/drag_recognizer.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/interaction/scroll_keys.h"
#include "toolkit/ui/layout/bottom_bar.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/cut_text.h"

namespace tk {
namespace {
// Dragging 100 past the top stretches the header by 50, and the cap of 160 is reached after 320.
constexpr qreal kPullResistance = 0.5;
constexpr qreal kMaxPull = 160;
constexpr qreal kParallax = 0.5;  // the header moves up at half the content's speed
constexpr qreal kFlingVelocity = 300;
// The expanded title is gone by this share of the collapse.
constexpr qreal kExpandedTitleGoneAt = 0.5;
// Where the shade behind the expanded title is densest, from the band's top.
constexpr qreal kShadePeak = 0.6;

// The page's title over the open header: one line at the start of the
// content column, on a shade rising from the header's lower edge.
class ExpandedTitle : public QWidget {
public:
    ExpandedTitle(const QFont& font, const QColor& color, const QColor& shade, QWidget* parent)
        : QWidget(parent), font_(font), color_(color), shade_(shade) {
        // Presses and drags over the title reach the header beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // relayout calls this on every scroll step, so an unchanged title must not cause a repaint.
    void setTitle(const QString& title) {
        if (title_ == title) return;
        title_ = title;
        setAccessibleName(title);
        update();
    }
    // The line's place inside the widget.
    void setLine(const QRect& line) {
        line_ = line;
        update();
    }
    void setOpacity(qreal opacity) {
        if (opacity_ == opacity) return;
        opacity_ = opacity;
        update();
    }
    int lineHeight() const { return QFontMetrics(font_).height(); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (opacity_ <= 0) return;
        QPainter painter(this);
        painter.setOpacity(opacity_);
        if (shade_.alpha() > 0) {
            QLinearGradient gradient(0, 0, 0, height());
            // The same colour with no alpha, so that the gradient changes only in opacity and not
            // in hue.
            QColor clear = shade_;
            clear.setAlpha(0);
            // Densest behind the line, clear at both edges: what lies under
            // the band (a gallery's dots) stays as it is.
            gradient.setColorAt(0, clear);
            gradient.setColorAt(kShadePeak, shade_);
            gradient.setColorAt(1, clear);
            painter.fillRect(rect(), gradient);
        }
        if (title_.isEmpty()) return;
        painter.setFont(font_);
        painter.setPen(color_);
        painter.drawText(line_, int(Mirror(this).start() | Qt::AlignVCenter),
                         text::elided(this, font_, title_, line_.width()));
    }

private:
    QFont font_;
    QColor color_;
    QColor shade_;
    QString title_;
    QRect line_;
    qreal opacity_ = 1;
};

}  // namespace

CollapsingHeaderPage::CollapsingHeaderPage(const TitleBarStyle& barStyle, int expandedHeight,
                                           QWidget* parent)
    : QWidget(parent), barStyle_(barStyle), expanded_(std::max(expandedHeight, barStyle.height)) {
    rootLayout_ = new QVBoxLayout(this);
    rootLayout_->setContentsMargins(0, 0, 0, 0);
    rootLayout_->setSpacing(0);
    body_ = new QWidget(this);
    rootLayout_->addWidget(body_, 1);

    scroll_ = new QScrollArea(body_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolled by wheel, drag and keys; a bar would sit over the header.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    // Not a tab stop, nor a reader's: a container that only scrolls; the keys
    // that scroll reach the page from the focused control (keyPressEvent).
    scroll_->setFocusPolicy(Qt::NoFocus);
    content_ = new QWidget;
    content_->setAutoFillBackground(false);
    contentLayout_ = new QVBoxLayout(content_);
    // The top margin keeps the content's start below the header and makes the header's height part
    // of the scroll range.
    contentLayout_->setContentsMargins(0, expanded_, 0, 0);
    contentLayout_->setSpacing(0);
    scroll_->setWidget(content_);

    headerFrame_ = new QWidget(body_);
    // The filters let eventFilter pass wheel events on to the scroll area and follow body_'s size,
    // which also changes when a fixed bottom bar is added.
    headerFrame_->installEventFilter(this);
    bar_ = new TitleBar(barStyle_, QString(), body_);
    bar_->installEventFilter(this);
    body_->installEventFilter(this);
    // The layers lie over one another: the bar reads first, then the header,
    // the content, and a bar floating over the bottom last.
    keyboard::setReadingRank(bar_, 0);
    keyboard::setReadingRank(headerFrame_, 1);
    keyboard::setReadingRank(scroll_, 2);

    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { relayout(); });
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { relayout(); });

    // Both animations only feed values in: settle_ shrinks the pull and fling_ moves the scroll
    // bar. A new drag stops them, or they would fight the pointer over the same values.
    settle_ = new QVariantAnimation(this);
    connect(settle_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setOverPull(v.toReal()); });
    fling_ = new QVariantAnimation(this);
    connect(fling_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { scroll_->verticalScrollBar()->setValue(v.toInt()); });

    drag_ = new DragRecognizer(body_, Qt::Vertical);
    connect(drag_, &DragRecognizer::started, this, [this] {
        settle_->stop();
        fling_->stop();
        // Puts scroll position and pull on one scale, where negative means pulled. Catching the
        // header while it is stretched by 40 at scroll value 0 starts from -80, and since -80 maps
        // back to a pull of 40, the header does not jump.
        dragStartValue_ =
            scroll_->verticalScrollBar()->value() - static_cast<int>(overPull_ / kPullResistance);
    });
    connect(drag_, &DragRecognizer::moved, this, [this](QPointF delta) {
        QScrollBar* bar = scroll_->verticalScrollBar();
        // A downward drag has a positive delta and lowers the wanted position. Below 0 the bar
        // stays at 0 and the excess becomes pull, or is dropped when zoom is off; from 0 up the
        // pull is cleared first.
        const qreal wanted = dragStartValue_ - delta.y();
        if (wanted < 0) {
            bar->setValue(0);
            setOverPull(zoom_ ? std::min(-wanted * kPullResistance, kMaxPull) : 0);
        } else {
            setOverPull(0);
            bar->setValue(static_cast<int>(std::lround(std::min<qreal>(wanted, bar->maximum()))));
        }
    });
    connect(drag_, &DragRecognizer::finished, this, [this](QPointF velocity) {
        // A stretched header springs back whatever the velocity, and no fling follows.
        if (overPull_ > 0) {
            releasePull();
            return;
        }
        if (std::abs(velocity.y()) < kFlingVelocity) return;
        QScrollBar* bar = scroll_->verticalScrollBar();
        // The fling's end is a quarter of the velocity away, held inside the scroll range: a
        // velocity of -1200 at value 100 aims for 400.
        const int end =
            std::clamp(static_cast<int>(bar->value() - velocity.y() * 0.25), 0, bar->maximum());
        const int duration = motion::duration(500);
        // With no duration the end position is set at once instead of animated.
        if (duration <= 0) {
            bar->setValue(end);
            return;
        }
        fling_->setStartValue(bar->value());
        fling_->setEndValue(end);
        fling_->setDuration(duration);
        fling_->setEasingCurve(QEasingCurve::OutCubic);
        fling_->start();
    });
}

void CollapsingHeaderPage::setHeader(QWidget* header) {
    // Setting the same header again must return here, as the next line would delete it.
    if (header_ == header) return;
    delete header_;
    header_ = header;
    if (header_) {
        header_->setParent(headerFrame_);
        // A widget is hidden by a change of parent, so it has to be shown again.
        header_->show();
    }
    relayout();
}

void CollapsingHeaderPage::setColumnWidth(int width) {
    columnWidth_ = width;
    bar_->setContentWidth(width);
    if (auto* fixedBar = qobject_cast<BottomBar*>(bottomBar_)) fixedBar->setContentWidth(width);
    relayout();
}

void CollapsingHeaderPage::setBottomBar(QWidget* bar, BottomBarMode mode, const QMargins& margins) {
    // The previous bar is deleted unless it is the one passed in, which allows a change of mode or
    // margins for the same bar. A null bar just removes the old one.
    if (bottomBar_ && bottomBar_ != bar) delete bottomBar_;
    bottomBar_ = bar;
    bottomMode_ = mode;
    bottomMargins_ = margins;
    if (!bar) return;
    // setColumnWidth may have run before this bar existed, so the width is handed over here as
    // well.
    if (auto* fixedBar = qobject_cast<BottomBar*>(bar)) fixedBar->setContentWidth(columnWidth_);
    if (mode == BottomBarMode::fixed) {
        rootLayout_->addWidget(bar);
    } else {
        bar->setParent(body_);
        keyboard::setReadingRank(bar, 3);
        bar->show();
    }
    relayout();
}

// The share of the way from the expanded height to the bar's height that is scrolled: with 300 and
// 56 the range is 244, so a scroll value of 122 gives 0.5. When the two heights are equal there is
// nothing to collapse; the page counts as collapsed and the division by zero is avoided.
qreal CollapsingHeaderPage::collapseProgress() const {
    const int range = expanded_ - barStyle_.height;
    if (range <= 0) return 1;
    return std::clamp(scroll_->verticalScrollBar()->value() / qreal(range), 0.0, 1.0);
}

void CollapsingHeaderPage::setOverPull(qreal pull) {
    overPull_ = std::max<qreal>(0, pull);
    relayout();
}

// Animates from the current pull to 0; each step goes through setOverPull and so lays the page out
// again.
void CollapsingHeaderPage::releasePull() {
    const int duration = motion::duration(300);
    if (duration <= 0) {
        setOverPull(0);
        return;
    }
    settle_->setStartValue(overPull_);
    settle_->setEndValue(0.0);
    settle_->setDuration(duration);
    settle_->setEasingCurve(QEasingCurve::OutCubic);
    settle_->start();
}

void CollapsingHeaderPage::setExpandedTitle(const QFont& font, const QColor& color, QMargins insets,
                                            const QColor& shade) {
    delete expandedTitle_;
    // relayout casts expandedTitle_ back to ExpandedTitle without a check, so no other kind of
    // widget may be stored there.
    auto* title = new ExpandedTitle(font, color, shade, headerFrame_);
    expandedTitle_ = title;
    expandedTitleInsets_ = insets;
    title->show();
    relayout();
}

// Runs on each change of scroll value, scroll range, pull or body size, and after the setters that
// affect placement. It must give the same result when repeated with the same inputs, because
// changing the content margins can alter the scroll range and lead back here.
void CollapsingHeaderPage::relayout() {
    const int w = body_->width();
    const int h = body_->height();
    scroll_->setGeometry(0, 0, w, h);
    const int scrolled = scroll_->verticalScrollBar()->value();
    const int pull = static_cast<int>(std::lround(overPull_));
    // While over-pulled the content moves down with the stretched header.
    contentLayout_->setContentsMargins(0, expanded_ + pull, 0,
                                       contentLayout_->contentsMargins().bottom());
    // With an expanded height of 300 and a bar of 56, a scroll value of 100 leaves 200 visible,
    // and from 244 on the frame stays at 56.
    const int visible = std::max(barStyle_.height, expanded_ + pull - scrolled);
    headerFrame_->setGeometry(0, 0, w, visible);
    if (header_) {
        // The header keeps its full height and slides up inside the shorter frame, which clips it:
        // scrolled by 100, it moves by 50.
        const int shift = static_cast<int>(std::lround(std::min(scrolled, expanded_) * kParallax));
        header_->setGeometry(0, -shift, w, expanded_ + pull);
    }
    bar_->setGeometry(0, 0, w, constrainedSizeHint(bar_).height());
    // Stacking order matters: the title bar goes over the header and the content, and a floating
    // bottom bar is raised after it.
    bar_->raise();
    const qreal progress = collapseProgress();
    bar_->setBackgroundOpacity(progress);
    // The bar's title stays clear up to a progress of 0.6 and is half visible at 0.8. The expanded
    // title is gone at 0.5, so the two are not seen together.
    bar_->setTitleOpacity(std::clamp((progress - 0.6) / 0.4, 0.0, 1.0));
    if (auto* title = static_cast<ExpandedTitle*>(expandedTitle_)) {
        // Moves with the header; at the content column's start edge.
        title->setTitle(bar_->title());
        const QMargins in = expandedTitleInsets_;
        // A band of a line above the line to a quarter of the inset under it.
        const int lineHeight = title->lineHeight();
        const int below = in.bottom() / 4;
        const int bandHeight = 2 * lineHeight + below;
        const int headerBottom = header_ ? header_->geometry().bottom() + 1 : expanded_ + pull;
        // With a line height of 20 and a bottom inset of 16, below is 4 and the band is 44 high,
        // starting 56 above the header's edge. The line begins 20 into the band, so it ends
        // exactly 16 above that edge.
        title->setGeometry(0, headerBottom - in.bottom() + below - bandHeight, w, bandHeight);
        const int band = columnWidth_ > 0 ? std::min(w, columnWidth_) : w;
        // The rectangle is computed from left to right, then mirrored for right-to-left layouts.
        title->setLine(QStyle::visualRect(layoutDirection(), title->rect(),
                                          QRect((w - band) / 2 + in.left(), lineHeight,
                                                band - in.left() - in.right(), lineHeight)));
        expandedTitleOpacity_ = 1 - std::min(1.0, progress / kExpandedTitleGoneAt);
        title->setOpacity(expandedTitleOpacity_);
        title->raise();
    }
    if (bottomBar_ && bottomMode_ == BottomBarMode::floating) {
        // The layout item applies the widget's minimum and maximum sizes to the hint.
        const int barHeight = QWidgetItem(bottomBar_).sizeHint().height();
        // Within the column, centred, its margins inside it.
        const int band = columnWidth_ > 0 ? std::min(w, columnWidth_) : w;
        const int left = (w - band) / 2 + bottomMargins_.left();
        bottomBar_->setGeometry(left, h - bottomMargins_.bottom() - barHeight,
                                band - bottomMargins_.left() - bottomMargins_.right(), barHeight);
        bottomBar_->raise();
    }
    // lastProgress_ starts at -1, outside the range of progress, so the first layout emits; later
    // ones emit only on a change.
    if (progress != lastProgress_) {
        lastProgress_ = progress;
        emit collapseChanged(progress);
    }
}

void CollapsingHeaderPage::keyPressEvent(QKeyEvent* event) {
    if (scrollByKey(scroll_, event)) {
        event->accept();
        return;
    }
    // Other keys go to the base class, which lets them travel on to the parent.
    QWidget::keyPressEvent(event);
}

bool CollapsingHeaderPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::Resize) relayout();
    // The header and the bar belong to the page: wheel over them scrolls it.
    if ((watched == headerFrame_ || watched == bar_) && event->type() == QEvent::Wheel) {
        // Returning true ends the event here; otherwise it would also be handled by the header or
        // the bar after the scroll.
        QApplication::sendEvent(scroll_->viewport(), event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tk
