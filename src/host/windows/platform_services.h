#pragma once

#include "zarvel/engine.hpp"

namespace zarvel::host {

// Hands each platform service's registration function the engine's registrar
// for that service, in this order: secure storage (the Credential Manager),
// geolocation, permissions and share (published as not available on this
// system), URL launcher (the shell). A service the engine has no registrar for
// is reported on standard error and the next one is still registered.
void registerPlatformServices(Engine& engine);

}  // namespace zarvel::host
