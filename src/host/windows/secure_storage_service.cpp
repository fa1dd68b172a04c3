/*
 * Publishes a table of C functions through which the module reads, writes and removes secrets in
 * the Windows Credential Manager. Each function turns away a null key before it reaches the shared
 * manager, and the manager's result becomes a service status, with a message in the caller's error
 * struct when the store is missing or fails.
 */
#include <windows.h>

#include "secure_storage_service.h"

#include <string>

#include "service_table.h"
#include "toolkit/platform/credential_manager.h"

namespace zarvel::host {
namespace {

using tk::platform::CredentialManager;

// Built on the first call and shared by the three table functions from then on.
const CredentialManager& credentials() {
    static const CredentialManager manager(kCredentialApplication);
    return manager;
}

// An absent key is an ordinary answer, so notFound writes no message. The failed case leaves the
// switch for the shared return below.
ZarvelServiceStatus answer(const CredentialManager::Result& result, ZarvelServiceError* error) {
    switch (result.status) {
        case CredentialManager::Status::ok:
            return ZARVEL_SERVICE_OK;
        case CredentialManager::Status::notFound:
            return ZARVEL_SERVICE_NOT_FOUND;
        case CredentialManager::Status::noStore:
            setServiceError(error, result.error);
            return ZARVEL_SERVICE_NO_STORE;
        case CredentialManager::Status::failed:
            break;
    }
    setServiceError(error, result.error);
    return ZARVEL_SERVICE_FAILED;
}

ZarvelServiceStatus missingKey(ZarvelServiceError* error) {
    setServiceError(error, "no key was given");
    return ZARVEL_SERVICE_FAILED;
}

ZarvelServiceStatus readSecret(const ZarvelSecureStorage*, const char* key, ZarvelTextSink sink,
                               void* sinkContext, ZarvelServiceError* error) {
    if (!key) return missingKey(error);
    CredentialManager::Result result = credentials().read(key);
    // The sink runs only for a found secret and must copy the bytes before it returns, as the
    // buffer is wiped next. Without a sink the status still tells whether the key could be read.
    if (result.status == CredentialManager::Status::ok && sink)
        sink(sinkContext, result.value.data(), result.value.size());
    // The module has its copy; this one does not stay behind in freed memory.
    SecureZeroMemory(result.value.data(), result.value.size());
    return answer(result, error);
}

ZarvelServiceStatus writeSecret(const ZarvelSecureStorage*, const char* key, const char* value,
                                size_t valueLength, ZarvelServiceError* error) {
    if (!key) return missingKey(error);
    // Null with length 0 is a valid empty secret, stored as ""; null with a length above 0 would
    // read from nowhere.
    if (!value && valueLength > 0) {
        setServiceError(error, "no value was given");
        return ZARVEL_SERVICE_FAILED;
    }
    return answer(credentials().write(key, std::string_view(value ? value : "", valueLength)),
                  error);
}

ZarvelServiceStatus removeSecret(const ZarvelSecureStorage*, const char* key,
                                 ZarvelServiceError* error) {
    if (!key) return missingKey(error);
    const CredentialManager::Result result = credentials().remove(key);
    // A key that is already gone counts as removed, so removing it twice succeeds both times.
    if (result.status == CredentialManager::Status::notFound) return ZARVEL_SERVICE_OK;
    return answer(result, error);
}

}  // namespace

void registerSecureStorage(ZarvelRegistrarRef registrar) {
    auto table = std::make_unique<ZarvelSecureStorage>();
    table->header = {ZARVEL_SECURE_STORAGE_VERSION, 1, "Windows Credential Manager"};
    table->read = &readSecret;
    table->write = &writeSecret;
    table->remove = &removeSecret;
    // Ownership passes to the registrar here, so the table has to be filled in before this call.
    publishTable(registrar, std::move(table));
}

}  // namespace zarvel::host
