/*
 * Looks up the services a host has published, logs whether each one exists and is available, then
 * exercises the secure storage and the URL launcher if they are. Every answer becomes one log line
 * of key=value words, so texts pass through helpers that remove spaces or turn bytes into hex. The
 * storage steps share one key and depend on their order: the later reads show what the write or
 * removal before them left behind. Nothing here judges the answers; that is left to whoever reads
 * the log.
 */
#include <windows.h>

#include <wincred.h>

#include "service_probe.h"

#include <string>

#include "zarvel/module.h"

namespace stand_in {
namespace {

// The switch has no default, so a compiler can warn when an enumerator is left out. A value
// outside the enumeration leaves the switch and is logged as "unknown".
const char* statusName(ZarvelServiceStatus status) {
    switch (status) {
        case ZARVEL_SERVICE_OK:
            return "ok";
        case ZARVEL_SERVICE_NOT_FOUND:
            return "not-found";
        case ZARVEL_SERVICE_REFUSED:
            return "refused";
        case ZARVEL_SERVICE_NO_STORE:
            return "no-store";
        case ZARVEL_SERVICE_FAILED:
            return "failed";
    }
    return "unknown";
}

// Log values hold no spaces: texts are written with '_' for ' '.
std::string word(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '_';
    // "-" stands for an empty text, so a key in the log is never left without a value.
    return text.empty() ? "-" : text;
}

// Two lower-case digits per byte keep non-ASCII values readable in the log: 0xC3 0xA9 gives
// "c3a9". The loop variable is unsigned because a negative char would index before the digit
// table.
std::string hexOf(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out.empty() ? "-" : out;
}

// Receives the value during a storage read; sink is the caller's std::string. Appending joins a
// value that comes in several pieces, and the explicit length keeps zero bytes.
void appendText(void* sink, const char* text, size_t length) {
    static_cast<std::string*>(sink)->append(text, length);
}

// The process id in the key keeps runs at the same time from touching each other's entry in the
// real store.
void probeSecureStorage(const ZarvelSecureStorage* storage, LogFn log) {
    const std::string key = "probe-" + std::to_string(GetCurrentProcessId());
    auto read = [&](const char* step) {
        ZarvelServiceError error{};
        std::string value;
        const auto status = storage->read(storage, key.c_str(), &appendText, &value, &error);
        log("secret step=%s op=read status=%s value=%s", step, statusName(status),
            hexOf(value).c_str());
    };
    auto write = [&](const char* step, const std::string& value) {
        ZarvelServiceError error{};
        const auto status =
            storage->write(storage, key.c_str(), value.data(), value.size(), &error);
        log("secret step=%s op=write status=%s message=%s", step, statusName(status),
            word(error.message).c_str());
    };
    auto remove = [&](const char* step) {
        ZarvelServiceError error{};
        const auto status = storage->remove(storage, key.c_str(), &error);
        log("secret step=%s op=remove status=%s", step, statusName(status));
    };

    read("missing");
    write("first", "first-\xC3\xA9");  // "first-é"
    read("first");
    // What Windows holds: a generic credential under the application's name.
    const std::wstring target = L"zarvel/" + std::wstring(key.begin(), key.end());
    // Reads the entry directly from Windows, not through the host, to show how it was really
    // stored. The value just written has 8 bytes in UTF-8: six for "first-" and two for "é".
    PCREDENTIALW credential = nullptr;
    if (CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &credential)) {
        log("credential target=zarvel/%s type=%s persist=%s bytes=%lu", key.c_str(),
            credential->Type == CRED_TYPE_GENERIC ? "generic" : "other",
            credential->Persist == CRED_PERSIST_LOCAL_MACHINE ? "local-machine" : "other",
            static_cast<unsigned long>(credential->CredentialBlobSize));
        // CredReadW allocated this block, so it must be released here, after the last use of its
        // fields.
        CredFree(credential);
    } else {
        log("credential target=zarvel/%s missing error=%lu", key.c_str(),
            static_cast<unsigned long>(GetLastError()));
    }
    write("overwrite", "second");
    read("overwritten");
    remove("delete");
    read("deleted");
    remove("delete-again");
    // 3000 bytes exceed the 2560 that Windows takes in one credential. The key was removed before,
    // so the next read shows whether any part was stored.
    write("too-long", std::string(3000, 'x'));
    read("after-too-long");
}

void probeUrlLauncher(const ZarvelUrlLauncher* launcher, LogFn log) {
    const char* const refused[] = {
        "file:///C:/windows/system32/calc.exe",
        "ms-settings:display",
        "javascript:alert(1)",
        "https://example.org/a\"b",
        "https:///no-host",
    };
    for (const char* url : refused) {
        ZarvelServiceError error{};
        const auto status = launcher->open(launcher, url, &error);
        log("url op=open url=%s status=%s message=%s", word(url).c_str(), statusName(status),
            word(error.message).c_str());
    }
    ZarvelServiceError error{};
    const auto status = launcher->can_open(launcher, "ms-settings:display", &error);
    log("url op=can-open url=ms-settings:display status=%s message=%s", statusName(status),
        word(error.message).c_str());

    // An allowed link, opened for real when the test has set up a program for it.
    char allowed[512] = {};
    const DWORD length = GetEnvironmentVariableA("ZARVEL_STANDIN_OPEN", allowed, sizeof(allowed));
    // Zero means unset or empty. A link that does not fit returns the size it needs, which is
    // above 512, so it is skipped instead of being opened cut short.
    if (length == 0 || length >= sizeof(allowed)) return;
    ZarvelServiceError openError{};
    const auto opened = launcher->open(launcher, allowed, &openError);
    log("url op=open-allowed url=%s status=%s message=%s", word(allowed).c_str(),
        statusName(opened), word(openError.message).c_str());
}

}  // namespace

void probeHostServices(LookupFn lookup, void* engine, LogFn log) {
    for (const char* name :
         {ZARVEL_SERVICE_SECURE_STORAGE, ZARVEL_SERVICE_GEOLOCATION, ZARVEL_SERVICE_PERMISSIONS,
          ZARVEL_SERVICE_SHARE, ZARVEL_SERVICE_URL_LAUNCHER}) {
        // Reading any service through the header type relies on the header being the first member
        // of each service structure.
        const auto* header = static_cast<const ZarvelServiceHeader*>(lookup(engine, name));
        if (!header) {
            log("service name=%s published=0", name);
            continue;
        }
        log("service name=%s published=1 version=%u available=%u status=%s", name,
            static_cast<unsigned>(header->version), static_cast<unsigned>(header->available),
            word(header->status ? header->status : "").c_str());
    }
    const auto* storage =
        static_cast<const ZarvelSecureStorage*>(lookup(engine, ZARVEL_SERVICE_SECURE_STORAGE));
    // An unavailable service is listed above but none of its functions is called.
    if (storage && storage->header.available) probeSecureStorage(storage, log);
    const auto* launcher =
        static_cast<const ZarvelUrlLauncher*>(lookup(engine, ZARVEL_SERVICE_URL_LAUNCHER));
    if (launcher && launcher->header.available) probeUrlLauncher(launcher, log);
}

}  // namespace stand_in
