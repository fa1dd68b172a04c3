// Per-user secret storage (encrypted at rest by the operating system).
//
//   auto store = tk::platform::Services::instance().secureStore();
//   store->write("key", "value", this, [](tk::Result<void> r) { ... });
//   store->read("key", this, [](tk::Result<std::optional<QString>> r) { ... });
//
// All operations are asynchronous; callbacks run from the event loop and never
// after `context` is destroyed (a null context means "always call").
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/state/result.h"

namespace tk::platform {

class SecureStore {
public:
    using ReadDone = std::function<void(tk::Result<std::optional<QString>>)>;
    using WriteDone = std::function<void(tk::Result<void>)>;

    virtual ~SecureStore() = default;
    // The value under `key`, or nullopt when there is none.
    virtual void read(const QString& key, QObject* context, ReadDone done) = 0;
    // Replaces any earlier value.
    virtual void write(const QString& key, const QString& value, QObject* context,
                       WriteDone done) = 0;
    // Removing a key that is not there succeeds.
    virtual void remove(const QString& key, QObject* context, WriteDone done) = 0;
};

// Secrets for this run only: nothing is written anywhere.
class MemorySecureStore : public SecureStore {
public:
    void read(const QString& key, QObject* context, ReadDone done) override;
    void write(const QString& key, const QString& value, QObject* context, WriteDone done) override;
    void remove(const QString& key, QObject* context, WriteDone done) override;

private:
    QHash<QString, QString> values_;
};

// The operating system's store through QtKeychain (Secret Service on Linux,
// Credential Manager on Windows), entries under one service name so that other
// programs of the same product read the same entries.
//
// When the system offers no usable store (no Secret Service, or a keyring that
// refuses writes), the store switches to memory for the rest of the run and says
// so once on stderr; a secret is never written to a plain file.
class KeychainSecureStore : public SecureStore {
public:
    explicit KeychainSecureStore(QString service);
    ~KeychainSecureStore() override;

    void read(const QString& key, QObject* context, ReadDone done) override;
    void write(const QString& key, const QString& value, QObject* context, WriteDone done) override;
    void remove(const QString& key, QObject* context, WriteDone done) override;

    // True once the store fell back to memory.
    bool inMemory() const { return inMemory_; }

private:
    void fallBack(const QString& reason);

    QString service_;
    bool inMemory_ = false;
    MemorySecureStore memory_;
    std::shared_ptr<bool> alive_;
};

}  // namespace tk::platform
