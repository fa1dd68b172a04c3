/*
 * Turns a drag or wheel scroll past the top of a scroll area into a refresh with a spinner. The
 * drag first moves the scroll bar; what is left beyond its minimum becomes pull_, and half of
 * that, capped, becomes travel_, which places the indicator. Drag, wheel and direct calls meet in
 * refresh(), which raises the generation, spins the ring and emits the signal with a handle. The
 * handle and endRefresh() both go through finish(), which ignores any generation but the current
 * one.
 */
#include "toolkit/ui/feedback/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "toolkit/core/motion.h"
#include "toolkit/ui/controls/progress_ring.h"
#include "toolkit/ui/interaction/drag_recognizer.h"

namespace tk {
namespace {
constexpr qreal kPullRatio = 0.5;  // the plate follows the pointer at half speed
constexpr int kSettleMilliseconds = 200;
// A longer pause than this between wheel events starts the sum afresh.
constexpr int kWheelQuietMs = 300;
constexpr qreal kFlingVelocity = 300;
}  // namespace

void RefreshDone::operator()() const {
    if (PullToRefresh* owner = owner_) owner->finish(generation_);
}

// The round plate with the ring: an arc that grows with the pull, then spins.
class PullToRefresh::Indicator : public QWidget {
public:
    Indicator(const PullToRefreshStyle& style, QWidget* parent)
        : QWidget(parent), style_(style), spin_(new QVariantAnimation(this)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        const int size = style_.plateDiameter + 2 * pad();
        resize(size, size);
        spin_->setStartValue(0.0);
        spin_->setEndValue(1.0);
        spin_->setLoopCount(-1);
        connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            phase_ = v.toReal();
            update();
        });
    }
    int pad() const {
        return static_cast<int>(std::ceil(style_.shadow.blur + std::abs(style_.shadow.offset.y())));
    }
    void setProgress(qreal progress) {
        progress_ = std::clamp(progress, 0.0, 1.0);
        update();
    }
    // When motion::duration() gives 0 nothing runs, and paintEvent() draws the ring still, at
    // phase 0.3.
    void setSpinning(bool spinning) {
        spinning_ = spinning;
        const int duration = motion::duration(1333);
        if (spinning && duration > 0) {
            spin_->setDuration(duration);
            spin_->start();
        } else {
            spin_->stop();
        }
        update();
    }
    bool spinning() const { return spinning_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF plate(pad(), pad(), style_.plateDiameter, style_.plateDiameter);
        shadow::paintRoundedRect(painter, plate, style_.plateDiameter / 2.0, style_.shadow);
        painter.setPen(Qt::NoPen);
        painter.setBrush(style_.plate);
        painter.drawEllipse(plate);
        const qreal d = style_.ring.diameter;
        const QRectF ring(plate.center().x() - d / 2, plate.center().y() - d / 2, d, d);
        if (spinning_) {
            ProgressRing::paintRing(painter, ring, style_.ring,
                                    spin_->state() == QAbstractAnimation::Running ? phase_ : 0.3);
            return;
        }
        const qreal inset = style_.ring.stroke / 2;
        QPen pen(style_.ring.color, style_.ring.stroke);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.setOpacity(0.4 + 0.6 * progress_);
        // Angles are in sixteenths of a degree; 90 * 16 is twelve o'clock and a negative span runs
        // clockwise. A progress of 0.5 draws 150 degrees at an opacity of 0.7, and a full pull
        // stops at 300 degrees.
        painter.drawArc(ring.adjusted(inset, inset, -inset, -inset), 90 * 16,
                        static_cast<int>(-300 * progress_ * 16));
    }

private:
    // Refers to the owner's style_ member, so the constructor must be given that and not the
    // caller's argument, which may be gone by the time of painting.
    const PullToRefreshStyle& style_;
    QVariantAnimation* spin_;
    qreal phase_ = 0;
    qreal progress_ = 0;
    bool spinning_ = false;
};

PullToRefresh::PullToRefresh(QAbstractScrollArea* area, const PullToRefreshStyle& style,
                             QWidget* parent)
    : QWidget(parent), area_(area), style_(style) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area_);
    indicator_ = new Indicator(style_, this);
    indicator_->hide();
    travelAnimation_ = new QVariantAnimation(this);
    connect(travelAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setTravel(v.toReal()); });
    fling_ = new QVariantAnimation(this);
    connect(fling_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { area_->verticalScrollBar()->setValue(v.toInt()); });
    area_->viewport()->installEventFilter(this);

    drag_ = new DragRecognizer(area_->viewport(), Qt::Vertical);
    connect(drag_, &DragRecognizer::started, this, [this] {
        fling_->stop();
        dragStartValue_ = area_->verticalScrollBar()->value();
        pull_ = 0;
    });
    // Dragging down scrolls back. From a bar value of 30 with a minimum of 0, a drag of 100 wants
    // -70: the bar goes to 0, pull_ becomes 70 and the plate travels 35.
    connect(drag_, &DragRecognizer::moved, this, [this](QPointF delta) {
        QScrollBar* bar = area_->verticalScrollBar();
        const qreal wanted = dragStartValue_ - delta.y();
        if (wanted < bar->minimum()) {
            bar->setValue(bar->minimum());
            pull_ = bar->minimum() - wanted;
        } else {
            bar->setValue(static_cast<int>(std::lround(std::min<qreal>(wanted, bar->maximum()))));
            pull_ = 0;
        }
        // During a refresh the content can still be dragged, but the plate keeps to its resting
        // place.
        if (!refreshing_) {
            travelAnimation_->stop();
            setTravel(std::min(pull_ * kPullRatio, style_.triggerDistance * 1.5));
        }
    });
    connect(drag_, &DragRecognizer::finished, this, [this](QPointF velocity) {
        if (refreshing_) return;
        if (pull_ * kPullRatio >= style_.triggerDistance) {
            refresh();
        } else if (travel_ > 0) {
            animateTravel(0, true);
        } else {
            flingScroll(velocity.y());
        }
        pull_ = 0;
    });
}

// A travel of 0 puts the plate just above the top edge, and a travel of plateDiameter brings it
// fully into view. With a diameter of 40 and a pad of 10, a travel of 56 gives y = 6, so the plate
// itself starts at 16.
void PullToRefresh::setTravel(qreal travel) {
    travel_ = travel;
    indicator_->setVisible(travel > 0 || refreshing_);
    indicator_->setProgress(travel / style_.triggerDistance);
    const int pad = indicator_->pad();
    const int y = static_cast<int>(std::lround(travel)) - style_.plateDiameter - pad;
    indicator_->move((width() - indicator_->width()) / 2, y);
    indicator_->raise();
}

void PullToRefresh::animateTravel(qreal to, bool hideAfter) {
    travelAnimation_->stop();
    const int duration = motion::duration(kSettleMilliseconds);
    if (duration <= 0) {
        setTravel(to);
        if (hideAfter) indicator_->hide();
        return;
    }
    travelAnimation_->setStartValue(travel_);
    travelAnimation_->setEndValue(to);
    travelAnimation_->setDuration(duration);
    travelAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    // Each run captures its own target, so the handler of the run before has to go, or handlers
    // would pile up and set old targets.
    disconnect(travelAnimation_, &QVariantAnimation::finished, this, nullptr);
    connect(travelAnimation_, &QVariantAnimation::finished, this, [this, to, hideAfter] {
        setTravel(to);
        if (hideAfter && !refreshing_) indicator_->hide();
    });
    travelAnimation_->start();
}

// A slow release does not fling. Otherwise the bar moves against the velocity by a quarter of it:
// 1200 downwards takes a bar from 500 to 200, within its range.
void PullToRefresh::flingScroll(qreal velocity) {
    if (std::abs(velocity) < kFlingVelocity) return;
    QScrollBar* bar = area_->verticalScrollBar();
    const int duration = motion::duration(500);
    const int end = std::clamp(static_cast<int>(bar->value() - velocity * 0.25), bar->minimum(),
                               bar->maximum());
    if (duration <= 0) {
        bar->setValue(end);
        return;
    }
    fling_->stop();
    fling_->setStartValue(bar->value());
    fling_->setEndValue(end);
    fling_->setDuration(duration);
    fling_->setEasingCurve(QEasingCurve::OutCubic);
    fling_->start();
}

// refreshing_ is set before the plate moves, because setTravel() reads it to keep the indicator
// visible. The generation is kept in a local, as a receiver may end this refresh, and even start
// another, while the signal is being emitted.
void PullToRefresh::refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    const int generation = ++generation_;
    indicator_->setSpinning(true);
    animateTravel(style_.restOffset + style_.plateDiameter, false);
    // With nobody connected no one could call the handle, so the refresh ends at once.
    if (receivers(SIGNAL(refreshRequested(tk::RefreshDone))) == 0) {
        finish(generation);
        return;
    }
    emit refreshRequested(RefreshDone(this, generation));
}

void PullToRefresh::endRefresh() {
    finish(generation_);
}

// If refresh 3 was ended by endRefresh() and refresh 4 is running, a late call from the handle of
// 3 does not match and changes nothing.
void PullToRefresh::finish(int generation) {
    if (!refreshing_ || generation != generation_) return;
    refreshing_ = false;
    indicator_->setSpinning(false);
    animateTravel(0, true);
}

// Centres the plate again for the new width.
void PullToRefresh::resizeEvent(QResizeEvent*) {
    if (indicator_->isVisible()) setTravel(travel_);
}

// Watches the wheel without consuming it: it returns false throughout, so the area scrolls as
// usual. With a wheelAngle of 240, two notches of 120 at the top start a refresh if no more than
// 300 ms lie between them.
bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
    if (watched != area_->viewport() || event->type() != QEvent::Wheel) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Momentum events follow after the fingers have left the touchpad, so a long glide that
    // reaches the top does not count as a pull.
    if (wheel->phase() == Qt::ScrollMomentum) return false;
    const QPoint pixels = wheel->pixelDelta();
    const bool usePixels = !pixels.isNull();
    const int dy = usePixels ? pixels.y() : wheel->angleDelta().y();
    QScrollBar* bar = area_->verticalScrollBar();
    const qint64 now = qint64(wheel->timestamp());  // the event's own time, whatever the load
    if (now - lastWheelMs_ > kWheelQuietMs) wheelSum_ = 0;
    lastWheelMs_ = now;
    // Only scrolling up while already at the top counts as a pull.
    if (dy <= 0 || bar->value() > bar->minimum() || refreshing_) {
        wheelSum_ = 0;
        return false;
    }
    wheelSum_ += dy;
    const int threshold = usePixels ? style_.wheelPixels : style_.wheelAngle;
    if (wheelSum_ >= threshold) {
        wheelSum_ = 0;
        refresh();
    }
    return false;
}

}  // namespace tk
