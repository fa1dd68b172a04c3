// makeSystemNotifications: the one place that picks the system's notifications.
#include "toolkit/platform/notifications.h"

#if defined(_WIN32)
#include "toolkit/platform/tray_notifications.h"
#endif

namespace tk::platform {

#if defined(_WIN32)

namespace {
// The program's icon resource (the host's and the background runner's).
constexpr int kProgramIcon = 101;
// How long the last balloon stays after a short-lived program is done with it.
constexpr std::chrono::milliseconds kLinger{5000};
}  // namespace

std::shared_ptr<Notifications> makeSystemNotifications(const DesktopNotificationOptions& options) {
    return std::make_shared<TrayNotifications>(options.appName, kProgramIcon, kLinger);
}

#else

std::shared_ptr<Notifications> makeSystemNotifications(const DesktopNotificationOptions& options) {
    return std::make_shared<DesktopNotifications>(options);
}

#endif

}  // namespace tk::platform
