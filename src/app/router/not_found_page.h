// The page for a location that no route matches: says so in Arabic, shows the
// path, and offers a way back (or home when there is nothing to go back to).
#pragma once

#include <QPushButton>
#include <QWidget>

#include "toolkit/routing/route_pattern.h"

namespace zarvel::app {

class NotFoundPage : public QWidget {
    Q_OBJECT
public:
    explicit NotFoundPage(const tk::RouteMatch& match, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* button_ = nullptr;
};

}  // namespace zarvel::app
