// The home screen's floating tab bar: a pill holding equal-width items (symbol
// above label). The selected item sits on a gold highlight that fades in over
// 220 ms; every item takes a tap, Enter or Space and reports its index.
#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "app/theme/app_metrics.h"

namespace tk {
class Transition;
}

namespace zarvel::app {

class PillNavBar : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString icon;  // Material ligature
        QString label;
    };
    using OnTap = std::function<void(int index)>;

    PillNavBar(QList<Item> items, int selectedIndex, OnTap onTap, QWidget* parent = nullptr);

    // The five items of the home shell, in order from the start edge.
    static QList<Item> homeItems();

    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    int count() const { return int(items_.size()); }
    QWidget* itemWidget(int index) const;
    // How far item `index` has faded towards its highlighted look (0..1).
    qreal highlightProgress(int index) const;

    static constexpr int kBarHeight = 68;
    static constexpr qreal kRadius = AppRadius::tabBar;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class ItemButton;
    void tapped(int index);

    QList<ItemButton*> items_;
    int selected_ = 0;
    OnTap onTap_;
};

// The soft shadow under the floating bar; lets every pointer event through to
// the content beneath.
class PillNavShadow : public QWidget {
    Q_OBJECT
public:
    explicit PillNavShadow(QWidget* parent = nullptr);
    // The margin around the bar that the shadow needs.
    static constexpr int kMargin = 20;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zarvel::app
