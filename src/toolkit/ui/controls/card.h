// A rounded surface holding other widgets. The card paints its fill, outline and
// optional cached shadow itself (inside its outer margins), and lays its content
// out in contentLayout(). A tappable card is pressable (hover, press, keyboard
// focus) and emits clicked() on a tap, Enter or Space; other cards only show.
//
//   +-------------------- widget --------------------+
//   |  margins                                       |
//   |   +---------------- shape -----------------+   |
//   |   |  padding                               |   |
//   |   |   [ contentLayout ]                    |   |
//   |   +----------------------------------------+   |
//   +------------------------------------------------+
#pragma once

#include "toolkit/ui/controls/pressable.h"
#include "toolkit/ui/style.h"

class QPainter;
class QVBoxLayout;

namespace tk {

class Card : public Pressable {
    Q_OBJECT
public:
    explicit Card(const CardStyle& style, QWidget* parent = nullptr);

    void setCardStyle(const CardStyle& style);
    const CardStyle& cardStyle() const { return style_; }
    QVBoxLayout* contentLayout() const { return layout_; }
    // The shape the card paints, inside its margins.
    QRectF shapeRect() const;

    void setTappable(bool tappable);
    bool isTappable() const { return isPressable(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // What paintEvent paints, on the caller's painter: a card that paints its
    // content itself paints both with one painter.
    void paintCard(QPainter& painter);
    // A press counts on the shape, not in the margins around it.
    QRectF pressArea() const override { return shapeRect(); }

private:
    void applyMargins();

    CardStyle style_;
    QVBoxLayout* layout_;
};

}  // namespace tk
