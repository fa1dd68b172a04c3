// An extended floating action button: an icon and a label on a pill that floats
// over a page, with a soft shadow painted inside the widget's own margins. The
// owner places it (typically at the bottom end corner). Enter or Space presses it.
#pragma once

#include "toolkit/ui/controls/pressable.h"
#include "toolkit/ui/style.h"

namespace tk {

class FloatingButton : public Pressable {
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
    QRectF pressArea() const override { return pillRect(); }

private:
    FloatingButtonStyle style_;
    QString iconName_;
};

}  // namespace tk
