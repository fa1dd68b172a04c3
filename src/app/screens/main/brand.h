// The brand at the start of the feed's title bar: a gold tile with a fuel pump
// and the product name.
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

// The brand at the start of the title bar: a gold tile with a fuel pump and the name.
class Brand : public QWidget {
public:
    explicit Brand(QWidget* parent = nullptr) : QWidget(parent) {
        setAccessibleName(QCoreApplication::translate("Brand", "زارفل"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QSize sizeHint() const override {
        return {kTile + kGap +
                    tk::text::width(font(), QCoreApplication::translate("Brand", "زارفل")) +
                    kEndRoom,
                kHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const tk::Mirror mirror(this);
        const QRectF tile = mirror.atStart(0, (height() - kTile) / 2.0, {kTile, kTile});
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::goldGradient(tile));
        painter.drawRoundedRect(tile, kTileRadius, kTileRadius);
        tk::icon::paint(
            painter,
            tile.marginsRemoved(QMarginsF(kSymbolInset, kSymbolInset, kSymbolInset, kSymbolInset)),
            QStringLiteral("local_gas_station"), AppTheme::onGold);
        const QRectF text = mirror(QRectF(kTile + kGap, 0, width() - kTile - kGap, height()));
        painter.setFont(font());
        painter.setPen(AppTheme::textColor(TextStyle::brandSmall));
        painter.drawText(text, int(mirror.start() | Qt::AlignVCenter),
                         QCoreApplication::translate("Brand", "زارفل"));
    }

private:
    static QFont font() { return AppTheme::font(TextStyle::brandSmall); }
    static constexpr int kTile = 34;
    static constexpr qreal kTileRadius = 10;
    static constexpr int kGap = 10;
    static constexpr int kSymbolInset = 7;
    static constexpr int kEndRoom = 8;  // after the name
    static constexpr int kHeight = 40;
};

}  // namespace zarvel::app
