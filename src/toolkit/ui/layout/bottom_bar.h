// A bar docked along the bottom of a page (a detail page's actions, a form's
// confirm button): the style's fill with a line along its top edge, holding a
// row of widgets with their stretch factors. With a content width the fill spans
// the bar and the row stands in a centred band of that width.
//
//   +-----------------------------------------+  <- line
//   |  [ first (1) ]  [ second (2)         ]  |
//   +-----------------------------------------+
#pragma once

#include <QWidget>

#include "toolkit/ui/style.h"

class QHBoxLayout;

namespace tk {

class BottomBar : public QWidget {
    Q_OBJECT
public:
    explicit BottomBar(const BottomBarStyle& style, QWidget* parent = nullptr);

    // The bar takes ownership.
    void addWidget(QWidget* widget, int stretch = 0);
    // The widest the row grows (0: the whole bar).
    void setContentWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitRow();

    BottomBarStyle style_;
    QHBoxLayout* row_;
    int contentWidth_ = 0;
};

}  // namespace tk
