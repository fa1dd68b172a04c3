// makeSystemSecureStore, apart from the stores' common code, so that a program
// built with one store alone (the background check's) links none of the others.
#include "toolkit/platform/secure_store.h"

#if defined(_WIN32)
#include "toolkit/platform/credential_manager.h"
#include "toolkit/platform/direct_secure_store.h"
#else
#include "toolkit/platform/keychain_secure_store.h"
#endif

namespace tk::platform {

#if defined(_WIN32)

namespace {

// Maps the Credential Manager's result onto the statuses shared by all system stores, one by one;
// the value and the error text are read as UTF-8.
DirectSecureStore::Answer answerOf(const CredentialManager::Result& result) {
    using Status = SystemSecureStore::Status;
    // Starting from failed means that a status outside the cases below is reported as a failure,
    // not as a value that was read.
    Status status = Status::failed;
    switch (result.status) {
        case CredentialManager::Status::ok:
            status = Status::ok;
            break;
        case CredentialManager::Status::notFound:
            status = Status::notFound;
            break;
        case CredentialManager::Status::noStore:
            status = Status::noStore;
            break;
        case CredentialManager::Status::failed:
            break;
    }
    return {status, QString::fromStdString(result.value), QString::fromStdString(result.error)};
}

}  // namespace

// Each callback holds its own shared pointer to the one CredentialManager, so that object outlives
// this function for as long as the backend keeps a callback. Keys and values go in as UTF-8,
// matching the way answerOf reads them back.
std::shared_ptr<SecureStore> makeSystemSecureStore(const QString& service) {
    auto credentials = std::make_shared<CredentialManager>(service.toStdString());
    DirectSecureStore::Backend backend;
    backend.read = [credentials](const QString& key) {
        return answerOf(credentials->read(key.toStdString()));
    };
    backend.write = [credentials](const QString& key, const QString& value) {
        return answerOf(credentials->write(key.toStdString(), value.toStdString()));
    };
    backend.remove = [credentials](const QString& key) {
        return answerOf(credentials->remove(key.toStdString()));
    };
    return std::make_shared<DirectSecureStore>(std::move(backend));
}

#else

// Outside Windows the keychain store takes the service name itself, so no callbacks are needed.
std::shared_ptr<SecureStore> makeSystemSecureStore(const QString& service) {
    return std::make_shared<KeychainSecureStore>(service);
}

#endif

}  // namespace tk::platform
