// The local inbox of the notifications screen: every booking change that the
// background check announces is also kept here, one file per user in the
// user's data folder (<data>/zarvel/notifications/<key>.json).
//
// The app and the background check are separate processes that may write at
// the same moment, so every change is read-modify-write under a lock file and
// lands through a temporary file renamed over the old one: readers never see
// half a file and no writer loses another's entries.
//
// Which user the check writes for: at sign-in the app records the user's key
// together with a digest of the session's token (session.json); the check
// writes only when the token it polled with has that digest, so a change is
// never filed under a user who signed in after the poll began.
//
//   NotificationInbox inbox;
//   inbox.append(key, {entry});            // the check
//   for (const InboxEntry& e : inbox.load(key)) ...   // newest first
//   inbox.markAllRead(key);                // the screen
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "app/models/app_notification.h"

namespace zarvel::app {

struct User;

struct InboxEntry {
    QString id;  // unique within one inbox
    AppNotification notification;
    QString status;  // the booking's new status as the backend sent it; empty for other kinds
};

class NotificationInbox {
public:
    // Entries beyond this many are dropped, oldest first.
    static constexpr int kMaxEntries = 200;

    explicit NotificationInbox(QString folder = defaultFolder());
    static QString defaultFolder();
    QString folder() const { return folder_; }

    // A file name for a signed-in user that is not a secret: a digest of the
    // backend address and the user's id (the e-mail when the id is empty).
    // Empty when the user has neither.
    static QString userKey(const QString& apiBaseUrl, const User& user);
    // A new entry of kind "booking" for a changed booking, unread, created now.
    static InboxEntry bookingEntry(const QString& title, const QString& body,
                                   const QString& status);

    // The signed-in user and a digest of their token, for the background check.
    // These throw std::runtime_error with a readable text when the disk refuses.
    void setSession(const QString& userKey, const QString& token);
    void clearSession();
    // The key recorded for the session that holds `token`, if any.
    std::optional<QString> userForToken(const QString& token) const;

    // Entries, newest first; none when the file is missing or unreadable.
    QList<InboxEntry> load(const QString& userKey) const;
    void append(const QString& userKey, const QList<InboxEntry>& entries);
    void markAllRead(const QString& userKey);
    void markRead(const QString& userKey, const QString& id);

    QString pathFor(const QString& userKey) const;

private:
    template <class Change>
    void update(const QString& userKey, Change&& change);

    QString folder_;
};

}  // namespace zarvel::app
