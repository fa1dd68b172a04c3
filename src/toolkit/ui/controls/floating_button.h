// An extended floating action button: an icon and a label on a pill that floats
// over a page, with a soft shadow painted inside the widget's own margins. The
// owner places it (typically at the bottom end corner). Enter or Space presses it.
#pragma once

#include <QAbstractButton>

#include "toolkit/ui/style.h"

namespace tk {

class Transition;

class FloatingButton : public QAbstractButton {
    Q_OBJECT
public:
    FloatingButton(const FloatingButtonStyle& style, const QString& iconName, const QString& text,
                   QWidget* parent = nullptr);

    QString iconName() const { return iconName_; }
    // The pill inside the widget, without the shadow's room.
    QRect pillRect() const;
    // Places the button with its pill `inset` from the bottom end corner of `area`.
    void placeAtBottomEnd(const QRect& area, int inset);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return pillRect().contains(pos); }

private:
    FloatingButtonStyle style_;
    QString iconName_;
    bool keyboardFocus_ = false;
    Transition* hover_;
    Transition* press_;
};

}  // namespace tk
