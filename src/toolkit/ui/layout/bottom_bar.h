// A bar docked along the bottom of a page (a detail page's actions, a form's
// confirm button): the style's fill with a line along its top edge, holding a
// row of widgets with their stretch factors.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BottomBarStyle style_;
    QHBoxLayout* row_;
};

}  // namespace tk
