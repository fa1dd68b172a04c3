// An information tile of a detail page ("المساحة: 120 م²" in a grid): a symbol
// at the start of the top edge, the value over its label at the bottom, on a
// rounded panel of the style's fill, outline and optional shadow. Values too
// long for the tile are cut with an ellipsis and show whole in its tooltip; a
// screen reader hears "label: value". Its size hint is as wide as its texts
// need, so that a grid fitted to content gives it that room when it can.
//
//   +------------------------+
//   | (icon)                 |
//   |                        |
//   | value                  |
//   | label                  |
//   +------------------------+
#pragma once

#include <QWidget>

#include "toolkit/ui/style.h"

namespace tk {

class InfoTile : public QWidget {
    Q_OBJECT
public:
    InfoTile(const InfoTileStyle& style, const QString& icon, const QString& value,
             const QString& label, QWidget* parent = nullptr);

    // What a reader hears for the value when the shown one reads badly ("120
    // متر مربع" for "120 م²").
    void setSpokenValue(const QString& spoken);

    QString value() const { return value_; }
    QString label() const { return label_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    InfoTileStyle style_;
    QString icon_;
    QString value_;
    QString label_;
};

}  // namespace tk
