// A wide row card for one shop of a station: a store tile, the name with its
// availability badge, two small chips (kind and area), the monthly price, and
// three buttons whose actions the caller gives. The card itself is not tappable.
//
//   +------------------------------------------------------------+
//   | [tile] title ...................................  [badge] |
//   | [72x72] [category] [area]                                   |
//   |                                                              |
//   | 50,000 ج.م / شهرياً           ........   [eye] [compare] [حجز] |
//   +------------------------------------------------------------+
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace tk {
class Button;
class IconButton;
}  // namespace tk

namespace zarvel::app {

enum class ShopStatus { available, reserved, sold };

class CardText;

class ShopCard : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    // `priceText` and `areaText` come formatted ("50,000", "120 م²").
    ShopCard(const QString& title, const QString& category, const QString& priceText,
             const QString& areaText, ShopStatus status, Action onView, Action onCompare,
             Action onBook, QWidget* parent = nullptr);

    // "متاح", "محجوز" or "مباع".
    static QString statusText(ShopStatus status);
    // success, warning or danger.
    static QColor statusColor(ShopStatus status);

    ShopStatus status() const { return status_; }
    tk::IconButton* viewButton() const { return view_; }
    tk::IconButton* compareButton() const { return compare_; }
    tk::Button* bookButton() const { return book_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShopStatus status_;
    tk::IconButton* view_;
    tk::IconButton* compare_;
    tk::Button* book_;
};

}  // namespace zarvel::app
