// windows_credential_tool KEY: writes the value that the app keeps under KEY in
// the Credential Manager to standard output, for the Wine suite to check against
// the backend (a token is never printed by the suite itself). Exit 0 with the
// value, 3 when there is none, 1 on failure.
#include <cstdio>
#include <string>

#include "toolkit/platform/credential_manager.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: windows_credential_tool KEY\n");
        return 1;
    }
    const tk::platform::CredentialManager credentials("zarvel");
    const auto result = credentials.read(argv[1]);
    using Status = tk::platform::CredentialManager::Status;
    if (result.status == Status::notFound) return 3;
    if (result.status != Status::ok) {
        std::fprintf(stderr, "windows_credential_tool: %s\n", result.error.c_str());
        return 1;
    }
    std::fwrite(result.value.data(), 1, result.value.size(), stdout);
    return 0;
}
