// An indeterminate circular progress indicator. It spins only while shown, so a
// hidden ring costs nothing; with animations off it shows a still arc.
#pragma once

#include <QWidget>

#include "toolkit/ui/style.h"

class QVariantAnimation;

namespace tk {

class ProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit ProgressRing(const ProgressRingStyle& style, QWidget* parent = nullptr);

    void setRingStyle(const ProgressRingStyle& style);
    const ProgressRingStyle& ringStyle() const { return style_; }
    bool isSpinning() const;

    QSize sizeHint() const override { return {style_.diameter, style_.diameter}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Paints one frame of a ring at `phase` (0..1 of a cycle) into `rect`.
    static void paintRing(QPainter& painter, const QRectF& rect, const ProgressRingStyle& style,
                          qreal phase);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ProgressRingStyle style_;
    QVariantAnimation* spin_;
    qreal phase_ = 0;
};

}  // namespace tk
