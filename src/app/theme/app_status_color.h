// Status colours of the records' derived labels; AppTheme maps each to a palette entry.
#pragma once

namespace zarvel::app {

enum class AppStatusColor { green, amber, red, gray, blue };

}  // namespace zarvel::app
