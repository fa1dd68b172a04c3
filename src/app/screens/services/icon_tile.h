// The gold-tinted square holding a service's symbol.
#pragma once

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "app/theme/app_metrics.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/layout/mirror.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/shadow.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {

// The gold-tinted square holding a service's icon.
class IconTile : public QWidget {
public:
    // The box is 52 on a side and the inset takes 13 from each edge, so the symbol gets the middle
    // 26 by 26, half the tile's width. An inset of 26 or more would leave it no room.
    static constexpr int kIconBox = 52;
    static constexpr int kIconInset = 13;

    IconTile(const QString& icon, QWidget* parent) : QWidget(parent), icon_(icon) {
        setFixedSize(kIconBox, kIconBox);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // With no pen the square gets no outline, and its edge is just where the tint stops. The
        // symbol is painted after the tint so that it lies on top at full gold.
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::withOpacity(AppTheme::gold, AppOpacity::tint));
        painter.drawRoundedRect(QRectF(rect()), AppRadius::tile, AppRadius::tile);
        tk::icon::paint(painter,
                        QRectF(rect()).adjusted(kIconInset, kIconInset, -kIconInset, -kIconInset),
                        icon_, AppTheme::gold);
    }

private:
    QString icon_;
};

}  // namespace zarvel::app
