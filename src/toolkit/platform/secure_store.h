// Per-user secret storage (encrypted at rest by the operating system).
//
//   auto store = tk::platform::Services::instance().secureStore();
//   store->write("key", "value", this, [](tk::Result<void> r) { ... });
//   store->read("key", this, [](tk::Result<std::optional<QString>> r) { ... });
//
// All operations are asynchronous; callbacks run from the event loop and never
// after `context` is destroyed (a null context means "always call").
//
// The stores: MemorySecureStore (this run only), and the system's own through
// makeSystemSecureStore: KeychainSecureStore (the Secret Service, through
// QtKeychain) on Linux, the Credential Manager on Windows (DirectSecureStore over
// CredentialManager). Both fall back to memory when the system has no usable
// store (SystemSecureStore). SecretServiceStore reads and writes the Linux
// entries without QtKeychain, for the background check.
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

protected:
    // Runs `call` from the event loop unless `context` (when given) is gone by then.
    static void post(QObject* context, std::function<void()> call);
};

// Secrets for this run only: nothing is written anywhere.
class MemorySecureStore : public SecureStore {
public:
    void read(const QString& key, QObject* context, ReadDone done) override;
    void write(const QString& key, const QString& value, QObject* context, WriteDone done) override;
    void remove(const QString& key, QObject* context, WriteDone done) override;

    // The same, at once, for stores that keep a memory copy.
    std::optional<QString> value(const QString& key) const;
    void set(const QString& key, const QString& value) { values_.insert(key, value); }
    void erase(const QString& key) { values_.remove(key); }

private:
    QHash<QString, QString> values_;
};

// The operating system's store for this platform, entries under one service
// name so that other programs of the same product read the same entries.
std::shared_ptr<SecureStore> makeSystemSecureStore(const QString& service);

}  // namespace tk::platform
