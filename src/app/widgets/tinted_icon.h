// A symbol in a colour on a rounded square of the same colour at a tint: the
// leading mark of the console's figure cards and activity rows, the booked
// unit's store, a service's symbol.
#pragma once

#include <QColor>
#include <QWidget>

#include "app/theme/app_metrics.h"
#include "toolkit/ui/paint/icon.h"

namespace zarvel::app {

class TintedIcon : public QWidget {
    Q_OBJECT
public:
    struct Look {
        qreal radius = AppRadius::tile;
        qreal iconPart = 1 / 2.0;  // the symbol's side, as a part of the square's
        tk::IconVariant variant = tk::IconVariant::outlined;
    };

    TintedIcon(const QString& iconName, const QColor& color, int size, const Look& look,
               QWidget* parent = nullptr);
    TintedIcon(const QString& iconName, const QColor& color, int size, QWidget* parent = nullptr)
        : TintedIcon(iconName, color, size, Look{}, parent) {}

    QString iconName() const { return iconName_; }
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString iconName_;
    QColor color_;
    Look look_;
};

}  // namespace zarvel::app
