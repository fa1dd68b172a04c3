// The station page's header background: the navy gradient with the station's
// symbol, covered by the station's picture once it has loaded.
#pragma once

#include <QPainter>
#include <QResizeEvent>
#include <QUrl>
#include <QWidget>

#include <optional>

#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/network_image.h"

namespace zarvel::app {

// The header's background: the gradient with the station's symbol.
// The picture, when there is one, covers the symbol once it has loaded; while
// it loads and when it fails the symbol stays.
class StationHeader : public QWidget {
public:
    static constexpr int kSymbol = 96;  // the station symbol's side, a little below the middle

    StationHeader(const std::optional<QString>& imageUrl, QWidget* parent) : QWidget(parent) {
        if (!imageUrl) return;
        image_ = new tk::NetworkImage(this);
        image_->setObjectName(QStringLiteral("stationImage"));
        image_->setUrl(QUrl(*imageUrl));
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        if (image_) image_->setGeometry(rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), AppTheme::navyFade(rect()));
        const qreal size = kSymbol;
        tk::icon::paint(p, tk::icon::at(QRectF(rect()).center() + QPointF(0, AppSpacing::md), size),
                        QStringLiteral("local_gas_station"), AppTheme::gold);
    }

private:
    tk::NetworkImage* image_ = nullptr;
};

}  // namespace zarvel::app
