// The unit page's floating bottom bar: a rounded surface with a subtle outline
// and a soft shadow cast upwards, painted inside its own margins.
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "app/theme/app_metrics.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/shadow.h"

namespace zarvel::app {

// The floating panel: rounded surface, subtle outline, soft shadow above it.
class FloatingPanel : public QWidget {
public:
    static constexpr int kShadow = 12;
    FloatingPanel() { setAttribute(Qt::WA_TranslucentBackground); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
        const qreal radius = AppRadius::floatingPanel;
        tk::shadow::paintRoundedRect(p, shape, radius, {AppTheme::shadow, 12, 0, QPointF(0, -3)});
        QPainterPath path;
        path.addRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        p.fillPath(path, AppTheme::surface);
        p.setPen(QPen(AppTheme::borderSubtle, 1));
        p.drawPath(path);
    }
};

}  // namespace zarvel::app
