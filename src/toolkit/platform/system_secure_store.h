// The common part of the stores that the operating system backs: what each
// answer means for the caller, and the fall-back to memory.
//
// When the system offers no usable store (no Secret Service, a keyring that
// refuses writes, no logon session for the Credential Manager), the store keeps
// secrets in memory for the rest of the run and says so once on stderr; a secret
// is never written to a plain file.
#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "toolkit/platform/secure_store.h"

namespace tk::platform {

class SystemSecureStore : public SecureStore {
public:
    enum class Status { ok, notFound, noStore, failed };
    // What the system said: the value read (for ok), or why it failed.
    struct Answer {
        Status status = Status::ok;
        QString value{};
        QString error{};
    };

    ~SystemSecureStore() override;

    void read(const QString& key, QObject* context, ReadDone done) final;
    void write(const QString& key, const QString& value, QObject* context, WriteDone done) final;
    void remove(const QString& key, QObject* context, WriteDone done) final;

    // True once the store fell back to memory.
    bool inMemory() const { return inMemory_; }

    enum class Operation { read, write, remove };
    struct Request {
        Operation operation;
        QString key;
        QString value{};
    };
    using Finish = std::function<void(Answer)>;

protected:
    SystemSecureStore();
    // Runs `request` against the system store and calls `finish` once, now or
    // from the event loop. Not called once the store is in memory.
    virtual void begin(const Request& request, Finish finish) = 0;

private:
    using Deliver = std::function<void(const Answer&)>;
    void run(Request request, QObject* context, Deliver deliver);
    void settle(const Request& request, Answer& answer);
    void fallBack(const QString& reason);

    bool inMemory_ = false;
    MemorySecureStore memory_;
    std::shared_ptr<bool> alive_;
};

}  // namespace tk::platform
