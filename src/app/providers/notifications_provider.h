// The notifications screen's source: the signed-in user's local inbox, newest
// first (empty while nobody is signed in).
//
// NotificationsNotifier follows the sign-in state for the whole run: it records
// the signed-in session for the background check (which files each change it
// announces under that user), switches inboxes when the user changes, watches
// the inbox folder so that what the check writes shows at once, and marks
// entries read.
//
//   entries_ = notificationsProvider().watch(this, [this](const auto& v) { _show(v); });
//   NotificationsNotifier::instance().markAllRead();
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

#include "app/services/notification_inbox.h"
#include "toolkit/state/provider.h"

class QFileSystemWatcher;
class QTimer;

namespace zarvel::app {

struct AuthState;
class AuthNotifier;

class NotificationsNotifier : public QObject {
    Q_OBJECT
public:
    static NotificationsNotifier& instance();

    // Starts following the sign-in state; the module calls it at start. Calling
    // it again does nothing, unless the session object was replaced (tests),
    // which it then follows instead.
    void start();
    // Another inbox folder (tests); the current user's inbox is read from there.
    void setInbox(std::shared_ptr<NotificationInbox> inbox);
    NotificationInbox& inbox() const { return *inbox_; }

    // The signed-in user's inbox key; empty while nobody is signed in.
    QString userKey() const { return key_; }

    // False when the inbox could not be written (nothing changed then).
    bool markAllRead();
    bool markRead(const QString& id);

private:
    explicit NotificationsNotifier(QObject* parent);
    void follow(const AuthState& state);
    void watchFolder();
    void reloadIfWatched();

    std::shared_ptr<NotificationInbox> inbox_;
    QString key_;
    QString sessionToken_;
    bool started_ = false;
    const AuthNotifier* followed_ = nullptr;
    QMetaObject::Connection following_;
    QFileSystemWatcher* watcher_;
    QTimer* settle_;
};

const tk::Provider<QList<InboxEntry>>& notificationsProvider();

}  // namespace zarvel::app
