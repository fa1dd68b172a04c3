// The unit page's floating bottom bar: a rounded surface with a subtle outline
// and a soft shadow cast upwards, painted inside its own margins.
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "app/theme/app_metrics.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/paint/shadow.h"

namespace zarvel::app {

// The floating panel: rounded surface, subtle outline, soft shadow above it.
class FloatingPanel : public QWidget {
public:
    static constexpr int kShadow = 12;
    static constexpr qreal kShadowRise = -3;  // the shadow falls upwards, over the page
    FloatingPanel() { setAttribute(Qt::WA_TranslucentBackground); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
        const qreal radius = AppRadius::floatingPanel;
        tk::shadow::paintRoundedRect(p, shape, radius,
                                     {AppTheme::shadow, kShadow, 0, QPointF(0, kShadowRise)});
        QPainterPath path;
        path.addRoundedRect(tk::plate::strokeRect(shape), radius, radius);
        p.fillPath(path, AppTheme::surface);
        p.setPen(QPen(AppTheme::borderSubtle, 1));
        p.drawPath(path);
    }
};

}  // namespace zarvel::app
