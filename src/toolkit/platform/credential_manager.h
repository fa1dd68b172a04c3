// Generic credentials of the Windows Credential Manager, under one application
// name: the entry for a key is the credential "<application>/<key>", kept for
// this user on this machine (encrypted by Windows, not roamed).
//
// Plain C++ and Win32, no Qt: the Win32 host publishes it to the module as its
// secure storage, and the module uses it itself where no host does (the
// background runner). Both read and write the same entries.
#pragma once

#include <string>
#include <string_view>

namespace tk::platform {

class CredentialManager {
public:
    enum class Status { ok, notFound, noStore, failed };
    struct Result {
        Status status = Status::ok;
        std::string value{};  // UTF-8, for a read that found the entry
        std::string error{};  // UTF-8, when the status is not ok
    };

    // Windows keeps at most this many bytes per credential.
    static constexpr std::size_t kMaxValueBytes = 5 * 512;

    explicit CredentialManager(std::string application);

    // Keys and values are UTF-8.
    Result read(std::string_view key) const;
    Result write(std::string_view key, std::string_view value) const;
    // notFound when there was no entry.
    Result remove(std::string_view key) const;

private:
    std::string application_;
};

}  // namespace tk::platform
