#include "toolkit/platform/secure_store.h"

#include <QPointer>
#include <QTimer>

#include <cstdio>

#include <qt6keychain/keychain.h>

namespace tk::platform {

namespace {

// Runs `call` from the event loop unless `context` (when given) is gone by then.
void post(QObject* context, std::function<void()> call) {
    QPointer<QObject> guard = context;
    const bool hasContext = context != nullptr;
    QTimer::singleShot(0, [guard, hasContext, call = std::move(call)] {
        if (hasContext && !guard) return;
        call();
    });
}

// Errors that mean "this machine has no usable store", as opposed to a missing
// entry or a refusal by the user.
bool meansNoStore(QKeychain::Error error) {
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError;
}

std::exception_ptr storeError(const QString& what) {
    return std::make_exception_ptr(std::runtime_error(what.toStdString()));
}

}  // namespace

void MemorySecureStore::read(const QString& key, QObject* context, ReadDone done) {
    std::optional<QString> value;
    if (auto it = values_.constFind(key); it != values_.constEnd()) value = *it;
    post(context, [done = std::move(done), value] {
        if (done) done(tk::Result<std::optional<QString>>::success(value));
    });
}

void MemorySecureStore::write(const QString& key, const QString& value, QObject* context,
                              WriteDone done) {
    values_.insert(key, value);
    post(context, [done = std::move(done)] {
        if (done) done(tk::Result<void>::success());
    });
}

void MemorySecureStore::remove(const QString& key, QObject* context, WriteDone done) {
    values_.remove(key);
    post(context, [done = std::move(done)] {
        if (done) done(tk::Result<void>::success());
    });
}

KeychainSecureStore::KeychainSecureStore(QString service)
    : service_(std::move(service)), alive_(std::make_shared<bool>(true)) {}

KeychainSecureStore::~KeychainSecureStore() = default;

void KeychainSecureStore::fallBack(const QString& reason) {
    if (inMemory_) return;
    inMemory_ = true;
    // One line, and never a secret: the reason is the store's own error text.
    std::fprintf(stderr,
                 "secure store unavailable (%s); secrets are kept in memory for this run only\n",
                 qPrintable(reason));
}

void KeychainSecureStore::read(const QString& key, QObject* context, ReadDone done) {
    if (inMemory_) {
        memory_.read(key, context, std::move(done));
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(service_);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    std::weak_ptr<bool> alive = alive_;
    QPointer<QObject> guard = context;
    const bool hasContext = context != nullptr;
    QObject::connect(
        job, &QKeychain::Job::finished,
        [this, alive, guard, hasContext, key, done = std::move(done)](QKeychain::Job* finished) {
            if (alive.expired() || (hasContext && !guard)) return;
            auto* readJob = static_cast<QKeychain::ReadPasswordJob*>(finished);
            const auto error = readJob->error();
            if (error == QKeychain::NoError) {
                if (done) done(tk::Result<std::optional<QString>>::success(readJob->textData()));
            } else if (error == QKeychain::EntryNotFound) {
                if (done) done(tk::Result<std::optional<QString>>::success(std::nullopt));
            } else if (meansNoStore(error)) {
                fallBack(readJob->errorString());
                memory_.read(key, guard.data(), done);
            } else if (done) {
                done(tk::Result<std::optional<QString>>::failure(
                    storeError(readJob->errorString())));
            }
        });
    job->start();
}

void KeychainSecureStore::write(const QString& key, const QString& value, QObject* context,
                                WriteDone done) {
    if (inMemory_) {
        memory_.write(key, value, context, std::move(done));
        return;
    }
    auto* job = new QKeychain::WritePasswordJob(service_);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    std::weak_ptr<bool> alive = alive_;
    QPointer<QObject> guard = context;
    const bool hasContext = context != nullptr;
    QObject::connect(job, &QKeychain::Job::finished,
                     [this, alive, guard, hasContext, key, value,
                      done = std::move(done)](QKeychain::Job* finished) {
                         if (alive.expired()) return;
                         if (finished->error() != QKeychain::NoError) {
                             // No store, or a locked one that refuses writes: keep the value for
                             // this run, so later reads find it instead of the keyring's "not
                             // found".
                             fallBack(finished->errorString());
                             memory_.write(key, value, nullptr, {});
                         }
                         if (hasContext && !guard) return;
                         if (done) done(tk::Result<void>::success());
                     });
    job->start();
}

void KeychainSecureStore::remove(const QString& key, QObject* context, WriteDone done) {
    if (inMemory_) {
        memory_.remove(key, context, std::move(done));
        return;
    }
    auto* job = new QKeychain::DeletePasswordJob(service_);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    std::weak_ptr<bool> alive = alive_;
    QPointer<QObject> guard = context;
    const bool hasContext = context != nullptr;
    QObject::connect(
        job, &QKeychain::Job::finished,
        [this, alive, guard, hasContext, key, done = std::move(done)](QKeychain::Job* finished) {
            if (alive.expired()) return;
            const auto error = finished->error();
            tk::Result<void> result = tk::Result<void>::success();
            if (error != QKeychain::NoError && error != QKeychain::EntryNotFound) {
                if (meansNoStore(error))
                    fallBack(finished->errorString());
                else
                    result = tk::Result<void>::failure(storeError(finished->errorString()));
                memory_.remove(key, nullptr, {});
            }
            if (hasContext && !guard) return;
            if (done) done(result);
        });
    job->start();
}

}  // namespace tk::platform
