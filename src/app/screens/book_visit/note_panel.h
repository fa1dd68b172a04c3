// The booking form's pricing note: gold at 5 % with a gold outline at 20 %.
#pragma once

#include <QPainter>
#include <QWidget>

#include "app/theme/app_metrics.h"
#include "app/theme/app_theme.h"

namespace zarvel::app {

// The pricing note: gold at 5 % with a gold outline at 20 %.
class NotePanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(AppTheme::withOpacity(AppTheme::gold, 0.2), 1));
        painter.setBrush(AppTheme::withOpacity(AppTheme::gold, 0.05));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppRadius::tile,
                                AppRadius::tile);
    }
};

}  // namespace zarvel::app
