#include "toolkit/ui/controls/card.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/interaction/accessible.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/paint/transition.h"

namespace tk {

Card::Card(const CardStyle& style, QWidget* parent)
    : QWidget(parent), style_(style), layout_(new QVBoxLayout(this)) {
    layout_->setSpacing(0);
    hover_ = new Transition(this, [this] { update(); });
    press_ = new Transition(this, [this] { update(); });
    applyMargins();
    accessible::setRole(this, QAccessible::Grouping);
}

void Card::setCardStyle(const CardStyle& style) {
    style_ = style;
    applyMargins();
    update();
}

void Card::applyMargins() {
    layout_->setContentsMargins(style_.margins + style_.padding);
}

QRectF Card::shapeRect() const {
    return QRectF(rect()).marginsRemoved(QMarginsF(style_.margins));
}

void Card::setTappable(bool tappable) {
    tappable_ = tappable;
    setAttribute(Qt::WA_Hover, tappable);
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    if (tappable) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    accessible::setRole(this, tappable ? QAccessible::Button : QAccessible::Grouping, tappable);
}

void Card::click() {
    if (tappable_ && isEnabled()) emit clicked();
}

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintCard(painter);
}

void Card::paintCard(QPainter& painter) {
    const QRectF shape = shapeRect();
    if (shape.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (style_.shadowed) shadow::paintRoundedRect(painter, shape, style_.radius, style_.shadow);
    const QColor hover = tappable_ ? blend(Qt::transparent, style_.hoverOverlay, hover_->value())
                                   : QColor(Qt::transparent);
    const QColor press = tappable_ ? blend(Qt::transparent, style_.pressedOverlay, press_->value())
                                   : QColor(Qt::transparent);
    const plate::Look plate{style_.fill, style_.outline, style_.outlineWidth, style_.radius};
    if (hover.alpha() == 0 && press.alpha() == 0) {
        // At rest, which is how a list shows nearly all of its cards.
        plate::paint(painter, shape, plate);
    } else {
        // The overlays go between the fill and the outline.
        QPainterPath path;
        path.addRoundedRect(shape, style_.radius, style_.radius);
        painter.fillPath(path, style_.fill);
        if (hover.alpha() > 0) painter.fillPath(path, hover);
        if (press.alpha() > 0) painter.fillPath(path, press);
        plate::paintPath(painter, shape,
                         {Qt::transparent, style_.outline, style_.outlineWidth, style_.radius});
    }
    if (keyboardFocus_ && hasFocus()) {
        painter.setPen(QPen(style_.focusRing, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.adjusted(1, 1, -1, -1), style_.radius, style_.radius);
    }
    painter.restore();
}

void Card::mousePressEvent(QMouseEvent* event) {
    if (!tappable_ || event->button() != Qt::LeftButton ||
        !shapeRect().contains(event->position())) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    press_->animateTo(1, style_.press);
    event->accept();
}

void Card::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    press_->animateTo(0, style_.hover);
    if (event->button() == Qt::LeftButton && shapeRect().contains(event->position())) click();
    event->accept();
}

void Card::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (tappable_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Card::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (tappable_) hover_->animateTo(1, style_.hover);
}

void Card::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hover_->animateTo(0, style_.hover);
}

void Card::focusInEvent(QFocusEvent* event) {
    keyboardFocus_ = isKeyboardFocusReason(event->reason());
    QWidget::focusInEvent(event);
    update();
}

void Card::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace tk
