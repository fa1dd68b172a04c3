// The picture band of a news card: the navy gradient with the news symbol.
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

// The card's picture band: the gradient with the article symbol, top corners rounded.
class NewsBand : public QWidget {
public:
    static constexpr int kBandHeight = 180;
    static constexpr int kBandIcon = 64;

    explicit NewsBand(QWidget* parent) : QWidget(parent) {
        setFixedHeight(kBandHeight);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Inside the card's outline, following its rounded top corners.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, 0);
        const qreal radius = AppRadius::card - 1;
        const QPainterPath path = tk::plate::cornersPath(r, radius, radius, 0, 0);
        painter.fillPath(path, AppTheme::navyFade(r));
        const qreal size = kBandIcon;
        painter.setOpacity(AppOpacity::half);
        tk::icon::paint(painter, tk::icon::at(r.center(), size), QStringLiteral("article"),
                        AppTheme::gold);
    }
};

}  // namespace zarvel::app
