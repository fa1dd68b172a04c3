// The count of unread entries in the signed-in user's notification inbox, shown
// over a corner of the control that opens the notifications (the feed's bell, the
// profile's entry) and said in its accessible name; it follows the inbox as it
// changes and hides at zero.
//
//   new UnreadCount(bell_, QStringLiteral("الإشعارات"));
#pragma once

#include <QList>
#include <QWidget>

#include "app/services/notification_inbox.h"
#include "toolkit/state/provider.h"

namespace zarvel::app {

class UnreadCount : public QWidget {
    Q_OBJECT
public:
    // A child of `host`, over its top end corner — or, with an `endInset`,
    // that far from its end edge and centred on its height (a row with a
    // chevron at its end); `name` is the host's accessible name without a count.
    UnreadCount(QWidget* host, const QString& name, int endInset = 0);

    int count() const { return count_; }
    // "الإشعارات، 3 غير مقروءة"; just `name` at zero.
    static QString accessibleNameFor(const QString& name, int count);
    static int unreadIn(const QList<InboxEntry>& entries);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCount(int count);
    void place();
    QString shownText() const;

    QWidget* host_;
    QString name_;
    int endInset_;
    int count_ = 0;
    tk::Subscription<QList<InboxEntry>> entries_;
};

}  // namespace zarvel::app
