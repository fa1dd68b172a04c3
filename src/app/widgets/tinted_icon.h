// An icon in a colour on a rounded square of the same colour at 10 %: the
// leading mark of the console's figure cards and activity rows.
#pragma once

#include <QColor>
#include <QWidget>

namespace zarvel::app {

class TintedIcon : public QWidget {
    Q_OBJECT
public:
    TintedIcon(const QString& iconName, const QColor& color, int size, QWidget* parent = nullptr);

    QString iconName() const { return iconName_; }
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString iconName_;
    QColor color_;
};

}  // namespace zarvel::app
