// The rounded square holding the booked unit's store symbol.
#pragma once

#include <QPainter>
#include <QWidget>

#include "app/theme/app_metrics.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/icon.h"

namespace zarvel::app {

// The rounded square holding the unit's store icon.
class IconPlate : public QWidget {
public:
    IconPlate(const QString& icon, int size, QWidget* parent = nullptr)
        : QWidget(parent), icon_(icon) {
        // The square stays fixed because painting takes the symbol's size from the width alone.
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::withOpacity(AppTheme::gold, AppOpacity::tint));
        painter.drawRoundedRect(rect(), AppRadius::tile, AppRadius::tile);
        // The symbol takes half the side, rounded down: a plate of 48 gives 24, one of 45 gives
        // 22.
        const int icon = width() / 2;
        // Dividing by 2.0 keeps half pixels, so an odd remainder still centers: 45 - 22 = 23 puts
        // the symbol at 11.5.
        tk::icon::paint(painter,
                        QRectF((width() - icon) / 2.0, (height() - icon) / 2.0, icon, icon), icon_,
                        AppTheme::gold, tk::IconVariant::outlined);
    }

private:
    QString icon_;
};

}  // namespace zarvel::app
