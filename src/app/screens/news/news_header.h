// The news article's header: the navy gradient with the news symbol.
#pragma once

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "app/theme/app_metrics.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/shadow.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {

// The header: the gradient with the article symbol at half opacity.
class NewsHeader : public QWidget {
public:
    static constexpr int kHeaderHeight = 240;  // the header expanded
    static constexpr int kHeaderIcon = 96;

    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), AppTheme::navyFade(rect()));
        // Grows with the header when it is stretched by a pull.
        const qreal size = kHeaderIcon * height() / qreal(kHeaderHeight);
        painter.setOpacity(AppOpacity::half);
        tk::icon::paint(painter,
                        tk::icon::at(QRectF(rect()).center() + QPointF(0, AppSpacing::md), size),
                        QStringLiteral("article"), AppTheme::gold);
    }
};

}  // namespace zarvel::app
