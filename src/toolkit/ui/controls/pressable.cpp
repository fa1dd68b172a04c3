/*
 * Turns Qt's button events into three animated progresses for hover, press and keyboard focus,
 * which subclasses read while painting. Events start or cut the transitions, and each transition
 * reports through the virtual pressStateChanged(), which schedules a repaint unless overridden.
 * Being pressable is separate from being enabled: the overlay and the hand cursor need both.
 */
#include "toolkit/ui/controls/pressable.h"

#include <QKeyEvent>
#include <QPainter>

#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/paint/transition.h"

namespace tk {

bool isKeyboardFocusReason(Qt::FocusReason reason) {
    // After a click that closed a screen, Qt hands the focus on with a Tab
    // reason: not the keyboard's doing.
    const bool keyReason = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                           reason == Qt::ShortcutFocusReason;
    return keyReason && keyboard::keyboardInUse();
}

Pressable::Pressable(const PressableStyle& style, QWidget* parent)
    : QAbstractButton(parent), style_(style) {
    // A plain widget's defaults; each kind sets its own. Qt's buttons take the
    // button colour roles, which their children (a card's labels) would inherit
    // in place of the ones they set: the roles come from the parent instead.
    setBackgroundRole(QPalette::NoRole);
    setForegroundRole(QPalette::NoRole);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    hover_ = new Transition(this, [this] { pressStateChanged(); });
    press_ = new Transition(this, [this] { pressStateChanged(); });
    focus_ = new Transition(this, [this] { pressStateChanged(); });
    // Following the signals covers mouse and keyboard alike. The press fades in with the press
    // motion and out with the hover motion.
    connect(this, &QAbstractButton::pressed, this, [this] { press_->animateTo(1, style_.press); });
    connect(this, &QAbstractButton::released, this, [this] { press_->animateTo(0, style_.hover); });
    applyCursor();
    keyboard::setArrowsPassOn(this, true);
}

void Pressable::setArrowKeysMoveFocus(bool move) {
    arrowsMoveFocus_ = move;
    // The flag steers keyPressEvent(), and the keyboard helper is told the opposite; the two must
    // change together.
    keyboard::setArrowsPassOn(this, !move);
}

void Pressable::setPressableStyle(const PressableStyle& style) {
    style_ = style;
    pressStateChanged();
}

void Pressable::setPressable(bool pressable) {
    pressable_ = pressable;
    setAttribute(Qt::WA_Hover, pressable);
    setFocusPolicy(pressable ? Qt::StrongFocus : Qt::NoFocus);
    if (!pressable) {
        // Cut to zero rather than animated, so a widget switched off while hovered or held keeps
        // no tint to show when it is switched on again.
        hover_->jumpTo(0);
        press_->jumpTo(0);
    }
    applyCursor();
}

void Pressable::applyCursor() {
    // Depends on two states, so it has to run after a change to either: setPressable() and
    // changeEvent() both call it.
    if (pressable_ && isEnabled()) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

qreal Pressable::hoverProgress() const {
    return hover_->value();
}

qreal Pressable::pressProgress() const {
    return press_->value();
}

qreal Pressable::focusProgress() const {
    return hasFocus() ? focus_->value() : 0;
}

void Pressable::click() {
    // QAbstractButton::click() is not virtual, so this check applies only to calls made through
    // Pressable or a subclass. The base call itself does nothing while the button is disabled.
    if (pressable_) QAbstractButton::click();
}

QColor Pressable::overlayColor() const {
    if (!pressable_ || !isEnabled()) return Qt::transparent;
    const QColor& hover = style_.hoverOverlay;
    // Starts from the hover colour at zero alpha, so only the opacity changes during the fade.
    // Qt::transparent is black at zero alpha and would bring a dark tone into the blend.
    QColor over =
        blend(QColor(hover.red(), hover.green(), hover.blue(), 0), hover, hover_->value());
    if (press_->value() > 0) over = blend(over, style_.pressedOverlay, press_->value());
    return over;
}

void Pressable::paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius) const {
    paintFocusRing(painter, rect, radius, style_.focusRing);
}

void Pressable::paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius,
                               const QColor& color) const {
    const qreal t = focusProgress();
    if (t <= 0) return;
    QColor ring = color;
    // Scales the colour's own alpha: a ring at 0.8 is drawn at 0.4 when the progress is 0.5.
    ring.setAlphaF(ring.alphaF() * t);
    painter.save();
    painter.setPen(QPen(ring, style_.focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

bool Pressable::hitButton(const QPoint& pos) const {
    // QAbstractButton ignores a mouse press when this is false, so the press goes on to the
    // parent.
    return pressable_ && pressArea().contains(pos);
}

void Pressable::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Handles plain Enter and Return only; Space, and Enter with a modifier such as Ctrl, continue
    // below.
    if (pressable_ && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        click();
        event->accept();
        return;
    }
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (!pressable_ || (arrow && !arrowsMoveFocus_)) {
        // Skips QAbstractButton, which would use arrows to move the focus. QWidget ignores the
        // key, so it travels on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void Pressable::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    if (pressable_) hover_->animateTo(1, style_.hover);
}

void Pressable::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    // Not guarded by pressable_, unlike entering, so a hover that has begun can always fade out.
    hover_->animateTo(0, style_.hover);
}

void Pressable::focusInEvent(QFocusEvent* event) {
    keyboardFocus_ = isKeyboardFocusReason(event->reason());
    if (keyboardFocus_) {
        focus_->animateTo(1, style_.focus);
    } else {
        // Focus from a click or from code shows no ring, even if an earlier one was still fading
        // in.
        focus_->jumpTo(0);
    }
    QAbstractButton::focusInEvent(event);
    pressStateChanged();
}

void Pressable::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    focus_->jumpTo(0);
    QAbstractButton::focusOutEvent(event);
    pressStateChanged();
}

void Pressable::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() != QEvent::EnabledChange) return;
    if (!isEnabled()) {
        // A disabled button must not keep a hover or press tint that would reappear when it is
        // enabled again.
        hover_->jumpTo(0);
        press_->jumpTo(0);
    }
    applyCursor();
}

}  // namespace tk
