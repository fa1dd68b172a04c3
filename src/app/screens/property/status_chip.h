// The unit page's status chip: the status label, bold, in its colour on a
// plate of the colour at 14 %.
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "app/models/listing.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/text_cap.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {

// The status chip: bold label in the status colour on a 14 % plate.
class StatusChip : public QWidget {
public:
    StatusChip(const StatusInfo& info, QWidget* parent = nullptr)
        : QWidget(parent),
          text_(tk::text::capLine(info.label)),
          color_(AppTheme::statusColor(info.color)) {
        setObjectName(QStringLiteral("statusChip"));
        tk::accessible::setRole(this, QAccessible::StaticText);
        setAccessibleName(text_);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {tk::text::width(font(), text_) + kSides, kHeight}; }
    static QFont font() { return AppTheme::font(TextStyle::cardText, QFont::Bold); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        p.fillPath(path, AppTheme::withOpacity(color_, AppOpacity::selected));
        p.setFont(font());
        p.setPen(color_);
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    static constexpr qreal kRadius = 10;
    static constexpr int kSides = 24;  // padding, both sides
    static constexpr int kHeight = 32;
    QString text_;
    QColor color_;
};

}  // namespace zarvel::app
