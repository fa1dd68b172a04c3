// A small rounded plate of the station page's header: an optional leading dot
// or symbol and a text, in one colour on a plate of it ("مفتوح", the rating).
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "app/theme/app_metrics.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/text_cap.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {

// A small rounded plate with an optional leading dot or icon and a text.
class Badge : public QWidget {
public:
    Badge(const QString& text, const QColor& color, const QColor& plate, const QColor& outline,
          QString icon, bool dot, QWidget* parent)
        : QWidget(parent),
          text_(tk::text::capLine(text)),
          color_(color),
          plate_(plate),
          outline_(outline),
          icon_(std::move(icon)),
          dot_(dot) {
        tk::accessible::setRole(this, QAccessible::StaticText);
        setAccessibleName(text_);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Laid out from the start edge: padding, the dot or the symbol with its
    // gap, the text, padding.
    static constexpr qreal kPadding = 10;
    static constexpr qreal kHeight = 28;
    static constexpr qreal kDot = 6;
    static constexpr qreal kDotLead = 14;  // the dot and its gap
    static constexpr qreal kIcon = AppIconSize::small;
    static constexpr qreal kIconLead = 20;  // the symbol and its gap

    QString text() const { return text_; }
    QSize sizeHint() const override {
        const qreal lead = (dot_ || !icon_.isEmpty()) ? (dot_ ? kDotLead : kIconLead) : 0;
        return {tk::text::width(font(), text_) + int(lead + 2 * kPadding), int(kHeight)};
    }
    static QFont font() { return AppTheme::font(TextStyle::labelMedium, QFont::DemiBold); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = tk::plate::strokeRect(QRectF(rect()));
        QPainterPath path;
        path.addRoundedRect(shape, AppRadius::badge, AppRadius::badge);
        p.fillPath(path, plate_);
        if (outline_.alpha() > 0) {
            p.setPen(QPen(outline_, 1));
            p.drawPath(path);
        }
        const tk::Mirror vis(this);
        qreal x = kPadding;  // logical, from the start edge
        if (dot_) {
            p.setPen(Qt::NoPen);
            p.setBrush(color_);
            p.drawEllipse(vis({x, (height() - kDot) / 2, kDot, kDot}));
            x += kDotLead;
        } else if (!icon_.isEmpty()) {
            tk::icon::paint(p, vis({x, (height() - kIcon) / 2, kIcon, kIcon}), icon_, color_);
            x += kIconLead;
        }
        p.setFont(font());
        p.setPen(color_);
        p.drawText(vis({x, 0, width() - x - kPadding, qreal(height())}),
                   vis.start() | Qt::AlignVCenter, text_);
    }

private:
    QString text_;
    QColor color_, plate_, outline_;
    QString icon_;
    bool dot_;
};

}  // namespace zarvel::app
