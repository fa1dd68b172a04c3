// The module's entry point: prepares the toolkit (fonts, locale, direction,
// theme), installs the state container and shows ZarvelApp in the engine's view.
#pragma once

#include <QString>

#include "app/host_services.h"
#include "zarvel/module.h"

namespace zarvel::app {

int runModule(const ZarvelModuleContext& context);

// The window-wide preparation, shared with the capture tool and the tests:
// fonts from `assetsPath`/fonts, Arabic (Egypt) locale, right to left, Qt's Arabic
// texts for standard controls, the dark theme.
void prepareApplication(const QString& assetsPath);

// Reads the settings (the user's file and the environment), makes them current
// and trusts ca_file's authority. Returns a readable error, or empty.
QString loadSettings();

// The platform services (secure storage, URL launcher): the host's where it
// published them, the module's own otherwise. Each is tried on its own; a failure
// prints one line naming the service and goes on.
void registerAppServices(const HostServices& host = HostServices());

}  // namespace zarvel::app
