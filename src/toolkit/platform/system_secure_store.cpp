#include "toolkit/platform/system_secure_store.h"

#include <QPointer>

#include <cstdio>
#include <stdexcept>

namespace tk::platform {
namespace {

std::exception_ptr storeError(const QString& what) {
    return std::make_exception_ptr(std::runtime_error(what.toStdString()));
}

tk::Result<void> resultOf(const SystemSecureStore::Answer& answer) {
    if (answer.status == SystemSecureStore::Status::ok) return tk::Result<void>::success();
    return tk::Result<void>::failure(storeError(answer.error));
}

}  // namespace

SystemSecureStore::SystemSecureStore() : alive_(std::make_shared<bool>(true)) {}

SystemSecureStore::~SystemSecureStore() = default;

void SystemSecureStore::fallBack(const QString& reason) {
    if (inMemory_) return;
    inMemory_ = true;
    // One line, and never a secret: the reason is the store's own error text.
    std::fprintf(stderr,
                 "secure store unavailable (%s); secrets are kept in memory for this run only\n",
                 qPrintable(reason));
}

// What an answer leaves in memory, and what the caller is told. A store that
// refuses writes is treated as no store: the value is kept for this run, so that
// later reads find it instead of a locked keyring's "not found".
void SystemSecureStore::settle(const Request& request, Answer& answer) {
    if (answer.status == Status::noStore) fallBack(answer.error);
    const bool failedHere = answer.status == Status::noStore || answer.status == Status::failed;
    switch (request.operation) {
        case Operation::read:
            if (answer.status == Status::noStore) {
                const auto kept = memory_.value(request.key);
                answer = kept ? Answer{Status::ok, *kept} : Answer{Status::notFound};
            }
            break;
        case Operation::write:
            if (answer.status == Status::noStore) {
                memory_.set(request.key, request.value);
                answer = {Status::ok};
            }
            break;
        case Operation::remove:
            if (failedHere) memory_.erase(request.key);
            if (answer.status != Status::failed) answer = {Status::ok};
            break;
    }
}

void SystemSecureStore::run(Request request, QObject* context, Deliver deliver) {
    if (inMemory_) {
        Answer answer{Status::noStore};
        settle(request, answer);
        post(context, [answer, deliver = std::move(deliver)] { deliver(answer); });
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    QPointer<QObject> guard = context;
    const bool hasContext = context != nullptr;
    begin(request, [this, alive, guard, hasContext, request,
                    deliver = std::move(deliver)](Answer answer) mutable {
        if (alive.expired()) return;
        settle(request, answer);
        // The store's work is done whoever waits; the answer goes only to a live caller.
        post(nullptr, [guard, hasContext, answer, deliver = std::move(deliver)] {
            if (hasContext && !guard) return;
            deliver(answer);
        });
    });
}

void SystemSecureStore::read(const QString& key, QObject* context, ReadDone done) {
    run({Operation::read, key}, context, [done = std::move(done)](const Answer& answer) {
        if (!done) return;
        if (answer.status == Status::ok)
            done(tk::Result<std::optional<QString>>::success(answer.value));
        else if (answer.status == Status::notFound)
            done(tk::Result<std::optional<QString>>::success(std::nullopt));
        else
            done(tk::Result<std::optional<QString>>::failure(storeError(answer.error)));
    });
}

void SystemSecureStore::write(const QString& key, const QString& value, QObject* context,
                              WriteDone done) {
    run({Operation::write, key, value}, context, [done = std::move(done)](const Answer& answer) {
        if (done) done(resultOf(answer));
    });
}

void SystemSecureStore::remove(const QString& key, QObject* context, WriteDone done) {
    run({Operation::remove, key}, context, [done = std::move(done)](const Answer& answer) {
        if (done) done(resultOf(answer));
    });
}

}  // namespace tk::platform
