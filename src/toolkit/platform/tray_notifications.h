// Notifications on Windows: a balloon from an icon of this program in the
// shell's notification area (Shell_NotifyIconW), which Windows 10 and later show
// as a toast. Windows shows one balloon of an icon at a time, so each show
// replaces the one before, whatever its id.
//
// The icon is added at the first show and removed when the object goes. A
// balloon lives only while its icon does: a program that shows one and then ends
// at once (the background check) keeps the icon for `linger` first, so that the
// last balloon can be read.
//
// Each show's outcome is also a line of the start-up trace (ZARVEL_STARTUP_TRACE=1),
// "notifications: Shell_NotifyIconW ok" or "... failed (error N)".
#pragma once

#include <QString>

#include <chrono>
#include <memory>

#include "toolkit/platform/notifications.h"

namespace tk::platform {

class TrayNotifications : public Notifications {
public:
    // `tip` names the icon (the application's name); `icon` is the resource id of
    // an icon of the running program, the system's application icon when absent.
    TrayNotifications(QString tip, int icon, std::chrono::milliseconds linger);
    ~TrayNotifications() override;
    TrayNotifications(const TrayNotifications&) = delete;
    TrayNotifications& operator=(const TrayNotifications&) = delete;

    void show(int id, const QString& title, const QString& body, QObject* context,
              ShowDone done) override;

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

}  // namespace tk::platform
