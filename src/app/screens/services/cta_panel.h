// The services screen's call to action: a rounded navy gradient panel.
#pragma once

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "app/theme/app_metrics.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/paint/shadow.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {

// The call-to-action's panel: a diagonal gradient from navyDeep at the top
// right to the services banner's lighter navy at the bottom left, rounded, with
// a subtle outline.
class CtaPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = tk::plate::strokeRect(QRectF(rect()));
        QLinearGradient gradient(shape.topRight(), shape.bottomLeft());
        gradient.setColorAt(0, AppTheme::navyDeep);
        gradient.setColorAt(1, AppTheme::servicesBannerEnd);
        QPainterPath path;
        path.addRoundedRect(shape, AppRadius::banner, AppRadius::banner);
        painter.fillPath(path, gradient);
        painter.setPen(QPen(AppTheme::borderSubtle, 1));
        painter.drawPath(path);
    }
};

}  // namespace zarvel::app
