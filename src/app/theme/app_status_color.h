// The status colours that records and screens name; the theme maps them to its
// palette (green: success, amber: warning, red: danger, gray: muted text, blue: info).
#pragma once

namespace zarvel::app {

enum class AppStatusColor { green, amber, red, gray, blue };

}  // namespace zarvel::app
