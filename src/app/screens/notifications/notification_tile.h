// One row of the notifications screen: a rounded card that is lit (gold tint,
// semi-bold title) while unread. In reading order: the kind's icon on a tinted
// square, the title over the body (two lines at most), and the age.
//
//   +------------------------------------------------------+
//   | [icon]  title                                 age    |
//   |         body, cut after two lines...                 |
//   +------------------------------------------------------+
#pragma once

#include <QColor>
#include <QDateTime>

#include <optional>

#include "app/models/app_notification.h"
#include "toolkit/ui/controls/card.h"

namespace tk {
class Paragraph;
}

namespace zarvel::app {

class CardText;

class NotificationTile : public tk::Card {
    Q_OBJECT
public:
    // `accent` replaces the kind's colour (a booking's status colour).
    explicit NotificationTile(const AppNotification& notification,
                              std::optional<QColor> accent = std::nullopt,
                              QWidget* parent = nullptr);

    // The kind's icon and colour: "booking", "promo", "reminder", anything else.
    static QString kindIcon(const QString& type);
    static QColor kindColor(const QString& type);
    // How long ago `time` was, from the clock's now: minutes under an hour,
    // hours under a day, days under a week, else day/month. A time still to
    // come reads "الآن".
    static QString _formatTime(const QDateTime& time);

    // Shows `notification` instead (another one, or this one read); says
    // whether anything shown changed.
    bool setNotification(const AppNotification& notification,
                         std::optional<QColor> accent = std::nullopt);

    const AppNotification& notification() const { return notification_; }
    QColor accent() const { return accent_; }
    QString ageText() const;

private:
    void _show();

    AppNotification notification_;
    QColor accent_;
    QWidget* icon_;
    CardText* title_;
    tk::Paragraph* body_;
    CardText* age_;
};

}  // namespace zarvel::app
