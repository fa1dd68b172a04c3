#include "toolkit/platform/keychain_secure_store.h"

#include <qt6keychain/keychain.h>

namespace tk::platform {
namespace {

QKeychain::Job* makeJob(const QString& service, const SystemSecureStore::Request& request) {
    using Operation = SystemSecureStore::Operation;
    QKeychain::Job* job = nullptr;
    switch (request.operation) {
        case Operation::read:
            job = new QKeychain::ReadPasswordJob(service);
            break;
        case Operation::write: {
            auto* write = new QKeychain::WritePasswordJob(service);
            write->setTextData(request.value);
            job = write;
            break;
        }
        case Operation::remove:
            job = new QKeychain::DeletePasswordJob(service);
            break;
    }
    job->setAutoDelete(true);  // the job frees itself after `finished`
    job->setInsecureFallback(false);
    job->setKey(request.key);
    return job;
}

// Errors that mean "this machine has no usable store", as opposed to a missing
// entry or a refusal by the user. A keyring that is not unlocked refuses writes
// with other errors, so every failed write counts as no store.
SystemSecureStore::Status statusOf(QKeychain::Error error, SystemSecureStore::Operation operation) {
    using Status = SystemSecureStore::Status;
    if (error == QKeychain::NoError) return Status::ok;
    if (error == QKeychain::EntryNotFound && operation != SystemSecureStore::Operation::write)
        return Status::notFound;
    if (operation == SystemSecureStore::Operation::write ||
        error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
        error == QKeychain::OtherError)
        return Status::noStore;
    return Status::failed;
}

}  // namespace

KeychainSecureStore::KeychainSecureStore(QString service) : service_(std::move(service)) {}

void KeychainSecureStore::begin(const Request& request, Finish finish) {
    QKeychain::Job* job = makeJob(service_, request);
    const Operation operation = request.operation;
    QObject::connect(job, &QKeychain::Job::finished,
                     [operation, finish = std::move(finish)](QKeychain::Job* done) {
                         Answer answer{statusOf(done->error(), operation), {}, done->errorString()};
                         if (operation == Operation::read && answer.status == Status::ok)
                             answer.value =
                                 static_cast<QKeychain::ReadPasswordJob*>(done)->textData();
                         finish(std::move(answer));
                     });
    job->start();
}

}  // namespace tk::platform
