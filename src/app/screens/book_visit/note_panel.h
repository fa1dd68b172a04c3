// The booking form's pricing note: gold at 5 % with a gold outline at 20 %.
#pragma once

#include <QPainter>
#include <QWidget>

#include "app/theme/app_metrics.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/plate.h"

namespace zarvel::app {

// The pricing note: gold at 5 % with a gold outline at 20 %.
class NotePanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(AppTheme::withOpacity(AppTheme::gold, AppOpacity::edge), 1));
        painter.setBrush(AppTheme::withOpacity(AppTheme::gold, AppOpacity::faint));
        painter.drawRoundedRect(tk::plate::strokeRect(QRectF(rect())), AppRadius::tile,
                                AppRadius::tile);
    }
};

}  // namespace zarvel::app
