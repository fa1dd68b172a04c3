#include "toolkit/platform/secure_store.h"

#include <QPointer>
#include <QTimer>

#if defined(_WIN32)
#include "toolkit/platform/credential_manager.h"
#include "toolkit/platform/direct_secure_store.h"
#else
#include "toolkit/platform/keychain_secure_store.h"
#endif

namespace tk::platform {

void SecureStore::post(QObject* context, std::function<void()> call) {
    QPointer<QObject> guard = context;
    const bool hasContext = context != nullptr;
    QTimer::singleShot(0, [guard, hasContext, call = std::move(call)] {
        if (hasContext && !guard) return;
        call();
    });
}

std::optional<QString> MemorySecureStore::value(const QString& key) const {
    if (auto it = values_.constFind(key); it != values_.constEnd()) return *it;
    return std::nullopt;
}

void MemorySecureStore::read(const QString& key, QObject* context, ReadDone done) {
    post(context, [done = std::move(done), value = value(key)] {
        if (done) done(tk::Result<std::optional<QString>>::success(value));
    });
}

void MemorySecureStore::write(const QString& key, const QString& value, QObject* context,
                              WriteDone done) {
    set(key, value);
    post(context, [done = std::move(done)] {
        if (done) done(tk::Result<void>::success());
    });
}

void MemorySecureStore::remove(const QString& key, QObject* context, WriteDone done) {
    erase(key);
    post(context, [done = std::move(done)] {
        if (done) done(tk::Result<void>::success());
    });
}

#if defined(_WIN32)

namespace {

DirectSecureStore::Answer answerOf(const CredentialManager::Result& result) {
    using Status = SystemSecureStore::Status;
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

std::shared_ptr<SecureStore> makeSystemSecureStore(const QString& service) {
    return std::make_shared<KeychainSecureStore>(service);
}

#endif

}  // namespace tk::platform
