// The one base of everything the user presses: buttons, chips, cards, rows,
// tiles. It keeps the pointer and keyboard state — hover, press and keyboard
// focus, each as one 0–1 progress animated by the style record's motions —
// handles clicks (mouse, Enter, Return and Space) and tells the subclass when a
// progress moves, by default with update(). Subclasses only paint, blending
// their colours by the progresses (overlayColor(), paintFocusRing()).
//
//   class Tile : public tk::Pressable {
//       void paintEvent(QPaintEvent*) override {
//           QPainter p(this);
//           p.fillPath(shape, fill);
//           p.fillPath(shape, overlayColor());          // hover, then press, over the fill
//           paintFocusRing(p, rect().adjusted(1, 1, -1, -1), radius);  // keyboard focus only
//       }
//   };
//
// A pressable that is switched off (setPressable(false)) is a plain widget: no
// focus, no hover, no clicks, and the presses go to its parent.
#pragma once

#include <QAbstractButton>

#include "toolkit/ui/style.h"

class QPainter;

namespace tk {

class Transition;

class Pressable : public QAbstractButton {
    Q_OBJECT
public:
    explicit Pressable(const PressableStyle& style, QWidget* parent = nullptr);

    void setPressableStyle(const PressableStyle& style);
    const PressableStyle& pressableStyle() const { return style_; }

    // Off: the widget only shows (no focus, hover, cursor or clicks).
    void setPressable(bool pressable);
    bool isPressable() const { return pressable_; }

    qreal hoverProgress() const;
    qreal pressProgress() const;
    // 1 while the focus came from the keyboard (Tab, a shortcut) and stays: the
    // ring shows for keyboard users only.
    qreal focusProgress() const;
    bool hasKeyboardFocus() const { return keyboardFocus_ && hasFocus(); }

    // With the arrow keys moving the focus along the creation order, as Qt's
    // buttons do; off (the default), the arrows go on to the parent (a scroll area).
    void setArrowKeysMoveFocus(bool move);

public slots:
    // Clicks only while pressable and enabled.
    void click();

protected:
    // Hover blended with press, to paint over the shape; transparent at rest,
    // while disabled and while switched off.
    QColor overlayColor() const;
    // The focus ring along `rect` (rounded by `radius`), faded by the focus
    // progress; nothing without keyboard focus.
    void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius) const;
    void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius,
                        const QColor& color) const;
    // Called whenever a progress moves; repaints by default.
    virtual void pressStateChanged() { update(); }
    // Where a press counts; the whole widget by default.
    virtual QRectF pressArea() const { return rect(); }

    bool hitButton(const QPoint& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyCursor();

    PressableStyle style_;
    bool pressable_ = true;
    bool keyboardFocus_ = false;
    bool arrowsMoveFocus_ = false;
    Transition* hover_;
    Transition* press_;
    Transition* focus_;
};

// True for focus that came from the keyboard, which is when a focus ring is
// drawn: a keyboard reason while the keyboard is in use (keyboard::keyboardInUse).
bool isKeyboardFocusReason(Qt::FocusReason reason);

}  // namespace tk
