// The booking form's glass blocks: the glass look behind a block of content,
// painted inside margins that leave room for its shadow.
#pragma once

#include <QPainter>
#include <QWidget>

#include "app/theme/app_theme.h"

namespace zarvel::app {

// Room for the glass panels' shadow, which is painted outside their shape.
inline constexpr int kGlassMargin = 8;

// The glass look behind a block of content.
class GlassPanel : public QWidget {
public:
    explicit GlassPanel(QWidget* parent = nullptr) : QWidget(parent) {
        setContentsMargins(kGlassMargin, kGlassMargin, kGlassMargin, kGlassMargin);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        AppTheme::paintGlass(painter, QRectF(rect()).adjusted(kGlassMargin, kGlassMargin,
                                                              -kGlassMargin, -kGlassMargin));
    }
};

}  // namespace zarvel::app
