/*
 * Paints a checkable button as a track and a thumb whose look follows one number, the transition's
 * value t, from 0 (off) to 1 (on). A change of the checked state emits toggled, which sends the
 * transition to the matching end, and its callback asks for a repaint. paintEvent then derives
 * colours, thumb size and thumb position from t.
 */
#include "toolkit/ui/controls/switch.h"

#include <QKeyEvent>
#include <QPainter>

#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/transition.h"

namespace tk {

Switch::Switch(const SwitchStyle& style, QWidget* parent) : QAbstractButton(parent), style_(style) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    position_ = new Transition(this, [this] { update(); });
    connect(this, &QAbstractButton::toggled, this,
            [this](bool on) { position_->animateTo(on ? 1 : 0, style_.toggle); });
}

void Switch::keyPressEvent(QKeyEvent* event) {
    // Return and Enter click at once; other keys, Space among them, stay with the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal t = position_->value();
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    painter.setPen(t < 0.5 ? QPen(style_.offOutline, 2) : Qt::NoPen);
    painter.setBrush(blend(style_.offTrack, style_.onTrack, t));
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    // The thumb grows when on, and travels towards the end edge.
    const qreal thumb = track.height() * (0.5 + 0.25 * t);
    // The thumb's centre stays one radius away from both ends of the track. With a track 40 wide
    // and 20 high it runs from 10 to 30, while the thumb grows from 10 to 15.
    const qreal travelStart = track.left() + radius;
    const qreal travelEnd = track.right() - radius;
    const qreal cx =
        Mirror(layoutDirection(), track).x(travelStart + (travelEnd - travelStart) * t);
    painter.setPen(Qt::NoPen);
    painter.setBrush(blend(style_.offThumb, style_.onThumb, t));
    painter.drawEllipse(QPointF(cx, track.center().y()), thumb / 2, thumb / 2);
    if (hasFocus()) {
        painter.setPen(QPen(style_.onTrack, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius + 1,
                                radius + 1);
    }
}

}  // namespace tk
