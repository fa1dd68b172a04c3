// An information tile of a detail page ("المساحة: 120 م²" in a grid): a symbol
// at the start of the top edge, the value over its label at the bottom, on a
// rounded panel of the style's fill, outline and optional shadow. Values too
// long for the tile are cut with an ellipsis; a screen reader hears
// "label: value".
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

    QString value() const { return value_; }
    QString label() const { return label_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    InfoTileStyle style_;
    QString icon_;
    QString value_;
    QString label_;
};

}  // namespace tk
