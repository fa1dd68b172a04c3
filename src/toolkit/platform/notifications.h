// Local desktop notifications: an integer id chosen by the caller, a title and a
// body.
//
//   tk::platform::DesktopNotifications notes({.appName = "Example", .icon = "example"});
//   notes.show(7, "Title", "Body", this, [](tk::Result<void> r) { ... });
//
// Callbacks run from the event loop, never inside show(), and never after
// `context` is destroyed (a null context means "always call").
#pragma once

#if !defined(_WIN32)
#include <QDBusConnection>
#endif
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/state/result.h"

namespace tk::platform {

class Notifications {
public:
    using ShowDone = std::function<void(tk::Result<void>)>;

    virtual ~Notifications() = default;
    // Showing an id that this object showed before replaces that notification.
    virtual void show(int id, const QString& title, const QString& body, QObject* context,
                      ShowDone done) = 0;

protected:
    // Calls `done` with `result` from the event loop, unless `context` (when
    // given) is gone by then.
    static void deliverLater(QObject* context, ShowDone done, tk::Result<void> result);
};

// Every show fails: for platforms without a notification service.
class NoNotifications : public Notifications {
public:
    void show(int id, const QString& title, const QString& body, QObject* context,
              ShowDone done) override;
};

struct DesktopNotificationOptions {
    QString appName{};
    // An icon name from the icon theme or an absolute file path; may be empty.
    QString icon{};
    // The base name of the application's .desktop file, sent as the standard
    // "desktop-entry" hint when not empty.
    QString desktopEntry{};
    // How long to wait for the notification service to answer.
    int timeoutMs = 10000;
};

// The notification service of this system: the freedesktop one below, or on
// Windows a balloon of the shell's notification area (TrayNotifications, with
// the application's name as the icon's tip).
std::shared_ptr<Notifications> makeSystemNotifications(const DesktopNotificationOptions& options);

#if !defined(_WIN32)
// The freedesktop notification service (org.freedesktop.Notifications) on a
// D-Bus session bus. When no service answers, every show fails.
//
// The service hands out its own ids, shared by every application on the desktop,
// so the caller's id is never sent as the id to replace: a notification of another
// program could vanish. Instead the service's id is remembered per caller's id for
// the life of this object, which gives the caller's ids their usual meaning.
class DesktopNotifications : public Notifications {
public:
    // On the session bus, connected at the first show: a caller that never shows
    // anything (a background run with nothing new) never pays for the connection.
    explicit DesktopNotifications(DesktopNotificationOptions options);
    DesktopNotifications(DesktopNotificationOptions options, QDBusConnection bus);
    ~DesktopNotifications() override;

    void show(int id, const QString& title, const QString& body, QObject* context,
              ShowDone done) override;

private:
    QDBusConnection& bus();

    DesktopNotificationOptions options_;
    std::optional<QDBusConnection> bus_;
    QHash<int, uint> serverIds_;
    std::shared_ptr<bool> alive_;
};
#endif

}  // namespace tk::platform
