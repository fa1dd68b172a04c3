// The Secret Service (org.freedesktop.secrets) spoken to directly over the
// session bus, for short-lived processes such as the background booking check:
// it loads no keychain library and no second D-Bus stack, and a run costs a few
// round trips. Linux only.
//
// It reads and writes the same entries as KeychainSecureStore (the attributes
// QtKeychain gives them: "user" the key, "server" the service, "type"
// "plaintext"), so both see one store. Secrets cross the bus encrypted: the
// session is opened with "dh-ietf1024-sha256-aes128-cbc-pkcs7" (a Diffie-Hellman
// exchange, HKDF-SHA-256, AES-128-CBC), never with the plain algorithm.
//
// Each operation waits for the service's answers before it returns, so it suits
// a process with nothing else to do on its thread meanwhile, not a user
// interface. Nothing is ever unlocked or prompted for: an entry in a locked
// collection reads as absent, and a write the service will not take without a
// prompt counts as no usable store (SystemSecureStore then keeps it in memory).
#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QString>

#include <future>
#include <memory>
#include <optional>

#include "toolkit/platform/system_secure_store.h"

namespace tk::platform {

class SecretServiceStore : public SystemSecureStore {
public:
    // Connects to the session bus and opens the encrypted session on a thread of
    // its own at once, so that those round trips overlap the caller's start-up;
    // the first operation waits for them.
    explicit SecretServiceStore(QString service);
    ~SecretServiceStore() override;

protected:
    void begin(const Request& request, Finish finish) override;

private:
    struct Session;
    void open();
    // The bus once the opening is done; null when there is none, with the reason
    // in `error`.
    QDBusConnection* bus(QString& error);
    // The open session; null, with the reason in `error`, when the service
    // cannot be reached or the key exchange failed.
    Session* session(QString& error);
    Answer readEntry(const QString& key);
    Answer writeEntry(const QString& key, const QString& value);
    Answer removeEntry(const QString& key);

    QString service_;
    std::optional<QDBusConnection> bus_;
    std::unique_ptr<Session> session_;
    QString openError_;
    std::future<void> opening_;
};

}  // namespace tk::platform
