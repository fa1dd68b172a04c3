// The page for a location that no route matches: a title, the path as it was
// asked for and, when the texts name one, a button that goes back (or to a home
// location when there is nothing to go back to). Right-to-left applications
// hand their own texts; the path always reads left to right, as typed.
#pragma once

#include <QWidget>

#include "toolkit/routing/route_pattern.h"

class QPushButton;

namespace tk {

struct NotFoundTexts {
    QString title{QStringLiteral("Page not found")};
    QString back;          // the button while back is possible; empty: no button
    QString home;          // the button when there is nothing to go back to
    QString homeLocation;  // where that button goes
};

class NotFoundPage : public QWidget {
    Q_OBJECT
public:
    explicit NotFoundPage(const RouteMatch& match, NotFoundTexts texts = {},
                          QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    NotFoundTexts texts_;
    QPushButton* button_ = nullptr;
};

}  // namespace tk
