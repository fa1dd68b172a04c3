// The fixed bar under a detail page: surface fill, a thin border-coloured line
// along its top edge, 16 pixels of inner spacing, and two buttons side by side,
// the second twice as wide as the first.
#pragma once

#include <QWidget>

namespace zarvel::app {

class BottomActionBar : public QWidget {
    Q_OBJECT
public:
    // The bar takes ownership of both buttons.
    BottomActionBar(QWidget* first, QWidget* second, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zarvel::app
