// The product name over the sign-in form, painted with the gold gradient.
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

// "Zarvel" in large bold gold letters.
class BrandName : public QWidget {
public:
    explicit BrandName(QWidget* parent = nullptr) : QWidget(parent) {
        setAccessibleName(QStringLiteral("Zarvel"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()), metrics.height()};
    }
    QFont font() const { return AppTheme::font(TextStyle::brandMedium); }
    static QString text() { return QStringLiteral("Zarvel"); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font());
        painter.setPen(AppTheme::textColor(TextStyle::brandMedium));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

}  // namespace zarvel::app
