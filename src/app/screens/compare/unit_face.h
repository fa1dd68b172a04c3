// A compared unit in the compare screen's header: the circle with the store
// symbol (gold for the current unit) and the unit's name under it.
#pragma once

#include <QPainter>
#include <QWidget>

#include "app/theme/app_metrics.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/icon.h"

namespace zarvel::app {

// The circle with the store symbol and the unit's name under it.
class UnitFace : public QWidget {
public:
    static constexpr int kCircle = 48;
    static constexpr int kCircleIcon = 24;
    static constexpr int kNameLines = 2;

    UnitFace(const QString& name, bool current, QWidget* parent)
        : QWidget(parent), name_(name), current_(current) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QFontMetrics fm(AppTheme::font(TextStyle::bodyMedium));
        setFixedHeight(kCircle + AppSpacing::sm + kNameLines * fm.lineSpacing());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle((width() - kCircle) / 2.0, 0, kCircle, kCircle);
        if (current_) {
            p.setBrush(AppTheme::withOpacity(AppTheme::gold, AppOpacity::tint));
            p.setPen(QPen(AppTheme::gold, 2));
            p.drawEllipse(circle.adjusted(1, 1, -1, -1));
        } else {
            p.setBrush(AppTheme::surfaceRaised);
            p.setPen(Qt::NoPen);
            p.drawEllipse(circle);
        }
        const qreal inset = (kCircle - kCircleIcon) / 2.0;
        tk::icon::paint(p, circle.adjusted(inset, inset, -inset, -inset), QStringLiteral("store"),
                        current_ ? AppTheme::gold : AppTheme::textMuted);
        const QFont font = AppTheme::font(TextStyle::bodyMedium);
        p.setFont(font);
        p.setPen(AppTheme::textColor(TextStyle::bodyMedium));
        const QRectF nameRect(0, kCircle + AppSpacing::sm, width(), height() - kCircle);
        p.drawText(nameRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, name_);
    }

private:
    QString name_;
    bool current_;
};

}  // namespace zarvel::app
