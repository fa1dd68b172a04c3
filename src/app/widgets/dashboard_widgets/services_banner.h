// The feed's card that leads to the company services screen.
#pragma once

#include <QWidget>

#include "toolkit/ui/controls/pressable.h"

namespace zarvel::app {

// The card that leads to the company services screen.
class ServicesBanner : public tk::Pressable {
    Q_OBJECT
public:
    explicit ServicesBanner(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zarvel::app
