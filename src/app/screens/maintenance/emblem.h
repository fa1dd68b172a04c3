// The maintenance screen's emblem: the brand circle with its soft glow, painted
// at the screen's pulse scale around its centre.
#pragma once

#include <QCoreApplication>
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

// The brand circle: gold gradient, soft gold glow, a black fuel-station symbol.
// Painted at the screen's pulse scale around its centre.
class Emblem : public QWidget {
public:
    static constexpr int kEmblem = 120;
    static constexpr int kEmblemRoom = 172;  // the emblem at its largest with its glow
    static constexpr int kGlowBlur = 24;
    static constexpr int kGlowSpread = 2;

    Emblem(const qreal* scale, QWidget* parent) : QWidget(parent), scale_(scale) {
        setFixedSize(kEmblemRoom, kEmblemRoom);
        setAccessibleName(QCoreApplication::translate("Emblem", "زارفل"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal d = kEmblem * *scale_;
        const QRectF circle(width() / 2.0 - d / 2, height() / 2.0 - d / 2, d, d);
        tk::shadow::paintRoundedRect(painter, circle, d / 2,
                                     {AppTheme::withOpacity(AppTheme::gold, AppOpacity::outline),
                                      kGlowBlur, kGlowSpread, QPointF()});
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::goldGradient(circle));
        painter.drawEllipse(circle);
        const qreal icon = d / 2;
        tk::icon::paint(
            painter,
            QRectF(circle.center().x() - icon / 2, circle.center().y() - icon / 2, icon, icon),
            QStringLiteral("local_gas_station"), AppTheme::onGold);
    }

private:
    const qreal* scale_;
};

}  // namespace zarvel::app
