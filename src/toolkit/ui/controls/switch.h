// An on/off switch: a track with a sliding thumb, the accent colour when on.
#pragma once

#include <QAbstractButton>

#include "toolkit/ui/style.h"

namespace tk {

class Transition;

class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(const SwitchStyle& style, QWidget* parent = nullptr);

    QSize sizeHint() const override { return style_.size; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    SwitchStyle style_;
    Transition* position_;
};

}  // namespace tk
