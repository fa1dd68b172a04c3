/*
 * Reads, stores and deletes generic credentials through the Win32 credential calls, with UTF-8 on
 * the caller's side and UTF-16 on the system's. Each operation first has targetOf build the
 * entry's name and gives up with `failed` if that comes back empty. When the system call itself
 * fails, its error code goes through failure(), which picks the status and adds the system's
 * wording. The object holds nothing but the application name, so the entries themselves live only
 * in Windows.
 */
#include <windows.h>

#include <wincred.h>

#include "toolkit/platform/credential_manager.h"

#include <string>
#include <vector>

namespace tk::platform {
namespace {

// Strict conversion: malformed UTF-8 is refused, not replaced, so two different broken keys cannot
// end up as the same target name. `ok` tells a failure from an empty input, since both return an
// empty string.
std::wstring widen(std::string_view text, bool* ok) {
    *ok = true;
    if (text.empty()) return {};
    // The first call only measures, the second fills. Since the input size is passed explicitly,
    // `length` counts no terminator: the two bytes of "é" give 1.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) {
        *ok = false;
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                        wide.data(), length);
    return wide;
}

std::string narrow(const wchar_t* text, int length) {
    if (length <= 0) return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
    return out;
}

// The system's own wording for an error code, in UTF-8, without the line break.
std::string systemMessage(DWORD code) {
    // With ALLOCATE_BUFFER the system allocates the text and stores its address here, which is why
    // the pointer's own address is passed and LocalFree must follow. IGNORE_INSERTS leaves
    // placeholders such as %1 alone, as no arguments are supplied for them.
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = buffer ? narrow(buffer, static_cast<int>(length)) : std::string();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    // A code without system text still gives a usable message: 5 would become "error 5".
    return text.empty() ? "error " + std::to_string(code) : text;
}

CredentialManager::Result failure(const std::string& what, DWORD code) {
    // No logon session: a service account or a session without a credential
    // store, which the caller treats as "no store on this system".
    const auto status = code == ERROR_NO_SUCH_LOGON_SESSION ? CredentialManager::Status::noStore
                                                            : CredentialManager::Status::failed;
    return {status, {}, what + ": " + systemMessage(code)};
}

// The target of `key`, or empty with *error set when the key cannot be one.
std::wstring targetOf(const std::string& application, std::string_view key, std::string* error) {
    // Tested before joining, because an empty key would still give a non-empty target, "app/".
    if (key.empty()) {
        *error = "the key is empty";
        return {};
    }
    bool ok = false;
    std::wstring target = widen(application + "/" + std::string(key), &ok);
    if (!ok) *error = "the key is not valid UTF-8";
    // A valid result holds at least the "/", so callers can take an empty target as the sign of
    // failure.
    return target;
}

}  // namespace

CredentialManager::CredentialManager(std::string application)
    : application_(std::move(application)) {}

CredentialManager::Result CredentialManager::read(std::string_view key) const {
    std::string error;
    const std::wstring target = targetOf(application_, key, &error);
    if (target.empty()) return {Status::failed, {}, error};
    PCREDENTIALW credential = nullptr;
    if (!CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &credential)) {
        const DWORD code = GetLastError();
        // A missing entry is an ordinary outcome with its own status and no error text.
        if (code == ERROR_NOT_FOUND) return {Status::notFound};
        return failure("cannot read the credential", code);
    }
    // The blob is counted in bytes and has no terminator, so the size must be passed. The copy is
    // made before CredFree releases the memory.
    std::string value(reinterpret_cast<const char*>(credential->CredentialBlob),
                      credential->CredentialBlobSize);
    CredFree(credential);
    return {Status::ok, std::move(value)};
}

CredentialManager::Result CredentialManager::write(std::string_view key,
                                                   std::string_view value) const {
    std::string error;
    const std::wstring target = targetOf(application_, key, &error);
    if (target.empty()) return {Status::failed, {}, error};
    // Exactly 2560 bytes still pass, 2561 do not.
    if (value.size() > kMaxValueBytes) {
        return {Status::failed,
                {},
                "the value is too long for the Credential Manager (" +
                    std::to_string(value.size()) + " bytes; at most " +
                    std::to_string(kMaxValueBytes) + ")"};
    }
    bool ok = false;
    // `ok` needs no check here: the key was already converted as part of the target, right after
    // an ASCII "/".
    std::wstring user = widen(key, &ok);
    std::vector<BYTE> blob(value.begin(), value.end());

    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    // The structure only borrows its pointers, so `target`, `user` and `blob` must stay alive
    // until CredWriteW returns. An existing entry of the same name is overwritten.
    credential.TargetName = const_cast<wchar_t*>(target.c_str());
    credential.UserName = user.data();
    credential.CredentialBlobSize = static_cast<DWORD>(blob.size());
    credential.CredentialBlob = blob.empty() ? nullptr : blob.data();
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    const bool written = CredWriteW(&credential, 0) != FALSE;
    // The secret does not linger in this process's memory longer than needed.
    SecureZeroMemory(blob.data(), blob.size());
    if (!written) return failure("cannot write the credential", GetLastError());
    return {Status::ok};
}

CredentialManager::Result CredentialManager::remove(std::string_view key) const {
    std::string error;
    const std::wstring target = targetOf(application_, key, &error);
    if (target.empty()) return {Status::failed, {}, error};
    if (!CredDeleteW(target.c_str(), CRED_TYPE_GENERIC, 0)) {
        const DWORD code = GetLastError();
        if (code == ERROR_NOT_FOUND) return {Status::notFound};
        return failure("cannot delete the credential", code);
    }
    return {Status::ok};
}

}  // namespace tk::platform
