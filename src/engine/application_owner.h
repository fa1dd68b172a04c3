// The QApplication that the engine makes for a host that has none (the Win32
// host), with the host's arguments. It lives while any view controller does.
//
// No event loop of Qt's runs then: the host's own message loop dispatches the
// messages of Qt's windows and of its event dispatcher, through which Qt
// delivers its posted events, timers and sockets.
#pragma once

#include <string>
#include <vector>

namespace zarvel::engine {

class ApplicationOwner {
public:
    // For each view controller: makes the application when there is none. False
    // when none exists afterwards (the reason is on stderr).
    static bool acquire(const std::vector<std::string>& hostArguments);
    // When the last controller goes, the application the engine made goes too.
    static void release();
};

}  // namespace zarvel::engine
