// The standard bottom bar: items of an icon above a label, all always labelled,
// in equal widths from the start edge. The selected item is drawn in the accent
// colour with a filled icon, the others muted with an outlined icon. The owner
// sets the selection; a tap only reports the item.
#pragma once

#include <QWidget>

#include "toolkit/ui/style.h"

class QAbstractButton;

namespace tk {

struct BottomNavigationItem {
    QString icon;  // ligature name
    QString label;
    QString selectedIcon;  // empty: the same name in the filled variant
};

class BottomNavigationBar : public QWidget {
    Q_OBJECT
public:
    BottomNavigationBar(const BottomNavigationBarStyle& style,
                        const QList<BottomNavigationItem>& items, QWidget* parent = nullptr);

    void setCurrentIndex(int index);
    int currentIndex() const { return current_; }
    int count() const { return static_cast<int>(buttons_.size()); }
    QAbstractButton* item(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {count() * 48, sizeHint().height()}; }

signals:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    BottomNavigationBarStyle style_;
    QList<BottomNavigationItem> items_;
    QList<QAbstractButton*> buttons_;
    int current_ = 0;
};

}  // namespace tk
