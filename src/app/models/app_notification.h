// One entry of the notifications screen, made by the application itself.
#pragma once

#include <QDateTime>
#include <QString>

namespace zarvel::app {

struct AppNotification {
    QString title;
    QString body;
    QString type;  // "booking", "promo", "reminder", or another kind
    bool isRead = false;
    QDateTime createdAt;
};

}  // namespace zarvel::app
