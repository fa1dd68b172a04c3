/*
 * Publishes a table with which the module asks whether a link can be opened and has the shell open
 * it. Both functions put the link through the rule in urlRefusal first, and only an allowed link
 * reaches a Windows call. Refusals and failures leave their reason in the caller's error struct.
 */
#include <windows.h>

#include <shellapi.h>
#include <shlwapi.h>

#include "url_launcher_service.h"

#include <string>

#include "service_table.h"
#include "url_rule.h"

namespace zarvel::host {
namespace {

// The rule's links are ASCII, so the wide text is the same characters.
std::wstring widenAscii(std::string_view text) {
    // Widens byte by byte, which is right for ASCII only; refused() has to run first, as it turns
    // away bytes from 0x7F up.
    return std::wstring(text.begin(), text.end());
}

// The part before the first colon: "tel:123" gives "tel".
std::string schemeOf(std::string_view url) {
    return std::string(url.substr(0, url.find(':')));
}

// False when the rule allows `url`; otherwise true, with the reason in `error`.
bool refused(const char* url, ZarvelServiceError* error) {
    // The null check comes first because urlRefusal takes a string_view, which cannot be built
    // from a null pointer.
    const std::string refusal = url ? urlRefusal(url) : std::string("no link was given");
    if (refusal.empty()) return false;
    setServiceError(error, refusal);
    return true;
}

ZarvelServiceStatus canOpen(const ZarvelUrlLauncher*, const char* url, ZarvelServiceError* error) {
    if (refused(url, error)) return ZARVEL_SERVICE_REFUSED;
    const std::wstring scheme = widenAscii(schemeOf(url));
    DWORD length = 0;
    // Asks for the command registered for the scheme without starting anything. With no buffer the
    // query gives S_FALSE and the needed length, so S_FALSE counts as found too.
    const HRESULT found = AssocQueryStringW(ASSOCF_IS_PROTOCOL, ASSOCSTR_COMMAND, scheme.c_str(),
                                            L"open", nullptr, &length);
    if (found != S_OK && found != S_FALSE) {
        setServiceError(error, "no program on this system opens " + schemeOf(url) + " links");
        return ZARVEL_SERVICE_FAILED;
    }
    return ZARVEL_SERVICE_OK;
}

ZarvelServiceStatus openUrl(const ZarvelUrlLauncher*, const char* url, ZarvelServiceError* error) {
    if (refused(url, error)) return ZARVEL_SERVICE_REFUSED;
    const std::wstring address = widenAscii(url);
    const auto code = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // Values above 32 mean success; the others are the shell's error codes.
    if (code > 32) return ZARVEL_SERVICE_OK;
    // The one shell code with a wording of its own, the same as in canOpen; the others are
    // reported by number.
    if (code == SE_ERR_NOASSOC)
        setServiceError(error, "no program on this system opens " + schemeOf(url) + " links");
    else
        setServiceError(error, "the shell could not open the link (error " +
                                   std::to_string(static_cast<long long>(code)) + ")");
    return ZARVEL_SERVICE_FAILED;
}

}  // namespace

void registerUrlLauncher(ZarvelRegistrarRef registrar) {
    auto table = std::make_unique<ZarvelUrlLauncher>();
    table->header = {ZARVEL_URL_LAUNCHER_VERSION, 1, "Windows shell"};
    table->can_open = &canOpen;
    table->open = &openUrl;
    publishTable(registrar, std::move(table));
}

}  // namespace zarvel::host
