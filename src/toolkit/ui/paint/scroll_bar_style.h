// Thin, rounded scroll bars without arrow buttons, drawn over a base style, so
// that scrolling lists keep a discreet bar in the theme's colours.
#pragma once

#include <QColor>
#include <QProxyStyle>

namespace tk {

class ScrollBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    struct Colors {
        QColor handle;
        QColor handleHover;
    };
    ScrollBarStyle(const QString& baseStyle, Colors colors);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& position,
                                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    static constexpr int kExtent = 10;

private:
    Colors colors_;
};

}  // namespace tk
