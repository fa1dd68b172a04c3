// The shop page's header background: the navy gradient with the shop's symbol
// and name.
#pragma once

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>

#include "app/theme/app_metrics.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/shadow.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {

// The header: the gradient with a large store symbol and, while the header is
// open, the page's title at its lower start corner (the title bar takes the
// title over as the header collapses).
class ShopHeader : public QWidget {
public:
    static constexpr int kHeaderIcon = 80;
    static constexpr int kHeaderTitleHeight = 36;

    ShopHeader(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {}
    void setTitleOpacity(qreal opacity) {
        titleOpacity_ = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), AppTheme::navyFade(rect()));
        const qreal size = kHeaderIcon;
        tk::icon::paint(painter, tk::icon::at(QRectF(rect()).center(), size),
                        QStringLiteral("store"), AppTheme::gold);
        if (titleOpacity_ <= 0) return;
        painter.setOpacity(titleOpacity_);
        painter.setFont(AppTheme::font(TextStyle::titleBar));
        painter.setPen(AppTheme::textColor(TextStyle::titleBar));
        const tk::Mirror mirror(this);
        // At the content column's start edge on a wide window, as the page's text.
        const int column = std::min(width(), AppWidth::column);
        const qreal inset = AppSpacing::pageInset + (width() - column) / 2.0;
        const QRectF line =
            mirror.atStart(inset, height() - AppSpacing::md - kHeaderTitleHeight,
                           {column - 2.0 * AppSpacing::pageInset, qreal(kHeaderTitleHeight)});
        painter.drawText(line, int(mirror.start() | Qt::AlignVCenter), title_);
    }

private:
    QString title_;
    qreal titleOpacity_ = 1;
};

}  // namespace zarvel::app
