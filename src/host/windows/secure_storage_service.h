// Secure storage for the module over the Windows Credential Manager: generic
// credentials under the application's name (see CredentialManager).
#pragma once

#include "zarvel/engine.h"

namespace zarvel::host {

// The credentials' application name; the module's own store uses the same.
inline constexpr char kCredentialApplication[] = "zarvel";

void registerSecureStorage(ZarvelRegistrarRef registrar);

}  // namespace zarvel::host
