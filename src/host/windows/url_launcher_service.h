// URL launching for the module through the shell (ShellExecuteW), for the links
// that url_rule.h allows; anything else is refused with the reason.
#pragma once

#include "zarvel/engine.h"

namespace zarvel::host {

void registerUrlLauncher(ZarvelRegistrarRef registrar);

}  // namespace zarvel::host
