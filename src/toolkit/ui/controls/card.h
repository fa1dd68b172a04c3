// A rounded surface holding other widgets. The card paints its fill, outline and
// optional cached shadow itself (inside its outer margins), and lays its content
// out in contentLayout(). A tappable card emits clicked() on a tap, Enter or Space.
//
//   +-------------------- widget --------------------+
//   |  margins                                       |
//   |   +---------------- shape -----------------+   |
//   |   |  padding                               |   |
//   |   |   [ contentLayout ]                    |   |
//   |   +----------------------------------------+   |
//   +------------------------------------------------+
#pragma once

#include <QWidget>

#include "toolkit/ui/style.h"

class QPainter;
class QVBoxLayout;

namespace tk {

class Transition;

class Card : public QWidget {
    Q_OBJECT
public:
    explicit Card(const CardStyle& style, QWidget* parent = nullptr);

    void setCardStyle(const CardStyle& style);
    const CardStyle& cardStyle() const { return style_; }
    QVBoxLayout* contentLayout() const { return layout_; }
    // The shape the card paints, inside its margins.
    QRectF shapeRect() const;

    void setTappable(bool tappable);
    bool isTappable() const { return tappable_; }

public slots:
    // Emits clicked() when the card is tappable and enabled.
    void click();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    // What paintEvent paints, on the caller's painter: a card that paints its
    // content itself paints both with one painter.
    void paintCard(QPainter& painter);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyMargins();

    CardStyle style_;
    QVBoxLayout* layout_;
    bool tappable_ = false;
    bool pressed_ = false;
    bool keyboardFocus_ = false;
    Transition* hover_;
    Transition* press_;
};

}  // namespace tk
