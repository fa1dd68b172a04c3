/*
 * Stores, reads and deletes secrets through blocking D-Bus calls, with each value encrypted under
 * a key agreed when the store is created. The constructor runs open() on a worker thread, which
 * fills bus_ and then either session_ or openError_. Operations reach that state through bus() or
 * session(), which wait for the worker first, so no lock is needed. Reading and writing need the
 * session key, while removing needs only the bus. Each operation searches by attributes and then
 * acts on the items found. The status it returns matters: noStore switches the base class to
 * memory for the rest of the run, failed does not.
 */
#include "toolkit/platform/secret_service_store.h"

#if !defined(_WIN32)

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QMap>

#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

namespace {

// The service's secret: session, parameters (the AES initialisation vector),
// the encrypted value and its content type; "(oayays)" on the bus.
struct ServiceSecret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

}  // namespace

// Has to stand at global scope, outside the unnamed namespace, and before the first use of the
// type in a QVariant.
Q_DECLARE_METATYPE(ServiceSecret)

namespace {

// The order of the fields is the wire format: it must match the "(oayays)" signature and the order
// in which operator>> reads them back.
QDBusArgument& operator<<(QDBusArgument& out, const ServiceSecret& secret) {
    out.beginStructure();
    out << secret.session << secret.parameters << secret.value << secret.contentType;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, ServiceSecret& secret) {
    in.beginStructure();
    in >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    in.endStructure();
    return in;
}

using Attributes = QMap<QString, QString>;

const QString kBusName = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kDefaultCollection = QStringLiteral("/org/freedesktop/secrets/aliases/default");
const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kCollectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString kItemInterface = QStringLiteral("org.freedesktop.Secret.Item");
const QString kAlgorithm = QStringLiteral("dh-ietf1024-sha256-aes128-cbc-pkcs7");
// The object path the service returns in place of a prompt when it needs none; any other path
// means it wants to ask the user.
const QString kNoPrompt = QStringLiteral("/");
constexpr int kPrimeBytes = 128;  // the 1024-bit group
constexpr int kKeyBytes = 16;     // AES-128
constexpr int kExponentBits = 256;
constexpr int kTimeoutMs = 10000;

// The static initialiser runs once per process, even with several stores or threads. Without it Qt
// cannot marshal these types into a call or out of a reply.
void registerTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<ServiceSecret>();
        qDBusRegisterMetaType<Attributes>();
        qDBusRegisterMetaType<QList<QDBusObjectPath>>();
        return true;
    }();
    (void)registered;
}

struct BignumFree {
    // The clearing variant overwrites the number before freeing it, which matters for the private
    // exponent and the shared value.
    void operator()(BIGNUM* n) const { BN_clear_free(n); }
};
using Bignum = std::unique_ptr<BIGNUM, BignumFree>;

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct KdfFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct BnContextFree {
    void operator()(BN_CTX* c) const { BN_CTX_free(c); }
};

// A byte buffer wiped when it goes.
struct Wiped {
    QByteArray bytes;
    explicit Wiped(qsizetype size) : bytes(size, '\0') {}
    // OPENSSL_cleanse is not optimised away as a memset before a free could be. Copies of `bytes`
    // share its storage, and data() would then detach and wipe only a new copy, so results must be
    // taken out as deep copies, as crypt() does.
    ~Wiped() { OPENSSL_cleanse(bytes.data(), size_t(bytes.size())); }
    unsigned char* data() { return reinterpret_cast<unsigned char*>(bytes.data()); }
};

// AES-128-CBC with PKCS#7 padding; nullopt when the key does not fit the text.
std::optional<QByteArray> crypt(bool encrypt, const QByteArray& key, const QByteArray& iv,
                                const QByteArray& in) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> context(EVP_CIPHER_CTX_new());
    // The cipher reads 16 bytes from each pointer whatever the arrays hold, so both sizes are
    // checked first. The IV may come from the service's reply.
    if (!context || key.size() != kKeyBytes || iv.size() != 16) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so 32 spare bytes are enough: 5 bytes of text become 16, and 16
    // become 32.
    Wiped out(in.size() + 32);
    int written = 0;
    int last = 0;
    // When decrypting, the final step checks the padding, and this is where a wrong key usually
    // shows up as a failure.
    if (EVP_CipherUpdate(context.get(), out.data(), &written,
                         reinterpret_cast<const unsigned char*>(in.constData()),
                         int(in.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1)
        return std::nullopt;
    // Cuts the buffer to the bytes produced, in a deep copy that outlives the wiped one. After
    // decryption this copy is plaintext, and clearing it is the caller's task.
    return QByteArray(out.bytes.constData(), written + last);
}

QString errorText(const QDBusMessage& reply) {
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

}  // namespace

namespace tk::platform {

// One open session: its path on the service and the AES key both sides derived.
struct SecretServiceStore::Session {
    QDBusObjectPath path;
    QByteArray key;
    ~Session() { OPENSSL_cleanse(key.data(), size_t(key.size())); }
};

SecretServiceStore::SecretServiceStore(QString service) : service_(std::move(service)) {
    // Done before the worker starts, so the types are known before any call is sent.
    registerTypes();
    opening_ = std::async(std::launch::async, [this] { open(); });
}

SecretServiceStore::~SecretServiceStore() {
    // The worker writes to members through `this`, so they must not be destroyed while it runs.
    // The wait can last as long as the OpenSession call, up to kTimeoutMs.
    if (opening_.valid()) opening_.wait();
}

// `finish` runs before begin() returns; the base class then posts the caller's callback to the
// event loop, so it still arrives later.
void SecretServiceStore::begin(const Request& request, Finish finish) {
    switch (request.operation) {
        case Operation::read:
            finish(readEntry(request.key));
            break;
        case Operation::write:
            finish(writeEntry(request.key, request.value));
            break;
        case Operation::remove:
            finish(removeEntry(request.key));
            break;
    }
}

namespace {

// Calls `method` and waits for the answer; an error reply is returned as such.
QDBusMessage callService(QDBusConnection& bus, const QString& path, const QString& interface,
                         const QString& method, const QList<QVariant>& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(kBusName, path, interface, method);
    message.setArguments(arguments);
    // Block waits without running an event loop, so no other event handler can re-enter the store
    // during a call. The timeout applies to each call, not to a whole operation.
    return bus.call(message, QDBus::Block, kTimeoutMs);
}

struct Found {
    QList<QDBusObjectPath> unlocked;
    QList<QDBusObjectPath> locked;
};

}  // namespace

// Runs on the worker thread. On every failure it sets openError_ and leaves session_ null, which
// is how session() recognises it.
void SecretServiceStore::open() {
    bus_ = QDBusConnection::sessionBus();
    QString& error = openError_;
    if (!bus_->isConnected()) {
        error = QStringLiteral("no D-Bus session bus");
        return;
    }
    // Our half of the exchange in the group of RFC 2409 (generator 2), with a
    // 256-bit private exponent: well past the group's own strength, and a
    // quarter of the work of a full-width one.
    std::unique_ptr<BN_CTX, BnContextFree> context(BN_CTX_new());
    Bignum prime(BN_get_rfc2409_prime_1024(nullptr));
    Bignum generator(BN_new());
    Bignum secret(BN_secure_new());
    Bignum ours(BN_new());
    // BN_RAND_TOP_ONE sets the highest bit, so the exponent always has the full 256 bits.
    if (!context || !prime || !generator || !secret || !ours ||
        BN_set_word(generator.get(), 2) != 1 ||
        BN_priv_rand(secret.get(), kExponentBits, BN_RAND_TOP_ONE, BN_RAND_BOTTOM_ANY) != 1 ||
        BN_mod_exp(ours.get(), generator.get(), secret.get(), prime.get(), context.get()) != 1) {
        error = QStringLiteral("cannot start a key exchange");
        return;
    }
    // Padded on the left to 128 bytes: a result that happens to need only 127 is sent with one
    // leading zero byte.
    QByteArray ourPublic(kPrimeBytes, '\0');
    BN_bn2binpad(ours.get(), reinterpret_cast<unsigned char*>(ourPublic.data()), kPrimeBytes);

    // OpenSession takes its input as a D-Bus variant, hence the QDBusVariant wrapper, and answers
    // with the service's public value, also in a variant, and the session's path.
    const QDBusMessage reply =
        callService(*bus_, kServicePath, kServiceInterface, QStringLiteral("OpenSession"),
                    {kAlgorithm, QVariant::fromValue(QDBusVariant(ourPublic))});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) {
        error = errorText(reply);
        return;
    }
    const QByteArray theirPublic =
        reply.arguments().at(0).value<QDBusVariant>().variant().toByteArray();
    const auto path = reply.arguments().at(1).value<QDBusObjectPath>();

    // Their half must lie strictly between 1 and p - 1.
    Bignum theirs(BN_bin2bn(reinterpret_cast<const unsigned char*>(theirPublic.constData()),
                            int(theirPublic.size()), nullptr));
    // Becomes p - 1, the upper bound. The excluded values would make the result predictable: 1 to
    // any power is 1, and p - 1 to any power is 1 or p - 1, whatever our exponent is.
    Bignum limit(BN_dup(prime.get()));
    Bignum shared(BN_secure_new());
    if (!theirs || !limit || !shared || BN_sub_word(limit.get(), 1) != 1 ||
        BN_cmp(theirs.get(), BN_value_one()) <= 0 || BN_cmp(theirs.get(), limit.get()) >= 0 ||
        BN_mod_exp(shared.get(), theirs.get(), secret.get(), prime.get(), context.get()) != 1) {
        error = QStringLiteral("the secret service's key exchange failed");
        return;
    }
    // The shared value as wide as the prime (leading zeros kept), then
    // HKDF-SHA-256 with no salt and no info for the AES key.
    Wiped ikm(kPrimeBytes);
    BN_bn2binpad(shared.get(), ikm.data(), kPrimeBytes);
    // Held locally until the key is complete, so a non-null session_ always has a usable 16-byte
    // key.
    auto made = std::make_unique<Session>();
    made->path = path;
    made->key = QByteArray(kKeyBytes, '\0');
    std::unique_ptr<EVP_PKEY_CTX, KdfFree> kdf(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
    // Goes in as the buffer size and comes back as the number of bytes written, which is why it is
    // compared again after the derivation.
    size_t keyLength = kKeyBytes;
    if (!kdf || EVP_PKEY_derive_init(kdf.get()) != 1 ||
        EVP_PKEY_CTX_set_hkdf_md(kdf.get(), EVP_sha256()) != 1 ||
        EVP_PKEY_CTX_set1_hkdf_key(kdf.get(), ikm.data(), kPrimeBytes) != 1 ||
        EVP_PKEY_derive(kdf.get(), reinterpret_cast<unsigned char*>(made->key.data()),
                        &keyLength) != 1 ||
        keyLength != size_t(kKeyBytes)) {
        error = QStringLiteral("cannot derive the session key");
        return;
    }
    session_ = std::move(made);
}

QDBusConnection* SecretServiceStore::bus(QString& error) {
    // get() waits for the worker and leaves the future invalid, so only the first operation waits
    // and later ones skip this line.
    if (opening_.valid()) opening_.get();
    // The connection is tested again on each call because it can drop after the opening. A bus is
    // returned even when the key exchange failed, which is enough for removeEntry().
    if (bus_ && bus_->isConnected()) return &*bus_;
    error = openError_;
    return nullptr;
}

SecretServiceStore::Session* SecretServiceStore::session(QString& error) {
    if (!bus(error)) return nullptr;
    if (!session_) error = openError_;
    return session_.get();
}

namespace {

// These three attributes identify an entry, both in searches and on creation. Changing one makes
// the entries already stored impossible to find.
Attributes attributesOf(const QString& service, const QString& key) {
    return {{QStringLiteral("user"), key},
            {QStringLiteral("server"), service},
            {QStringLiteral("type"), QStringLiteral("plaintext")}};
}

// The items with these attributes, or the error text.
std::optional<Found> search(QDBusConnection& bus, const Attributes& attributes, QString& error) {
    const QDBusMessage reply =
        callService(bus, kServicePath, kServiceInterface, QStringLiteral("SearchItems"),
                    {QVariant::fromValue(attributes)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) {
        error = errorText(reply);
        return std::nullopt;
    }
    // SearchItems answers with two lists, unlocked items first and locked ones second. Two empty
    // lists are a normal result, not an error.
    return Found{qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(0)),
                 qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(1))};
}

}  // namespace

SystemSecureStore::Answer SecretServiceStore::readEntry(const QString& key) {
    QString error;
    Session* open = session(error);
    if (!open) return {Status::noStore, {}, error};
    // Safe to dereference, since session() returns non-null only after bus() found a connection.
    QDBusConnection& connection = *bus_;
    const auto found = search(connection, attributesOf(service_, key), error);
    if (!found) return {Status::noStore, {}, error};
    // A locked entry is not unlocked here: it reads as absent.
    if (found->unlocked.isEmpty()) return {Status::notFound};

    // The session path tells the service which key to encrypt with. If several items match, the
    // first one is read, the same choice writeEntry() makes for its update.
    const QDBusMessage reply =
        callService(connection, found->unlocked.first().path(), kItemInterface,
                    QStringLiteral("GetSecret"), {QVariant::fromValue(open->path)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return {Status::failed, {}, errorText(reply)};
    const auto secret = qdbus_cast<ServiceSecret>(reply.arguments().at(0));
    // `parameters` carries the IV that the service chose for this reply.
    std::optional<QByteArray> plain = crypt(false, open->key, secret.parameters, secret.value);
    if (!plain) return {Status::failed, {}, QStringLiteral("cannot decrypt the stored secret")};
    Answer answer{Status::ok, QString::fromUtf8(*plain)};
    OPENSSL_cleanse(plain->data(), size_t(plain->size()));
    return answer;
}

SystemSecureStore::Answer SecretServiceStore::writeEntry(const QString& key, const QString& value) {
    QString error;
    Session* open = session(error);
    if (!open) return {Status::noStore, {}, error};
    QDBusConnection& connection = *bus_;
    const Attributes attributes = attributesOf(service_, key);
    const auto found = search(connection, attributes, error);
    if (!found) return {Status::noStore, {}, error};

    ServiceSecret secret;
    secret.session = open->path;
    secret.contentType = QStringLiteral("text/plain");
    // A new random IV for each write, one AES block long, so equal values do not give equal
    // ciphertexts. It travels with the secret because the service needs it to decrypt.
    secret.parameters = QByteArray(16, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(secret.parameters.data()), 16) != 1)
        return {Status::failed, {}, QStringLiteral("no random bytes for the secret")};
    QByteArray plain = value.toUtf8();
    const auto encrypted = crypt(true, open->key, secret.parameters, plain);
    // Wiped before the result is checked, so the plaintext bytes are cleared on the failure path
    // too.
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    if (!encrypted) return {Status::failed, {}, QStringLiteral("cannot encrypt the secret")};
    secret.value = *encrypted;

    // An entry that is there takes the new value in place: one change for the
    // service to save.
    if (!found->unlocked.isEmpty()) {
        const QDBusMessage reply =
            callService(connection, found->unlocked.first().path(), kItemInterface,
                        QStringLiteral("SetSecret"), {QVariant::fromValue(secret)});
        if (reply.type() == QDBusMessage::ReplyMessage) return {Status::ok};
        // An error reply counts as noStore rather than failed, so the base class keeps the value
        // in memory and reports success to the caller.
        return {Status::noStore, {}, errorText(reply)};
    }
    // The schema is added only on creation. Searches leave it out, so they match an entry whatever
    // schema it carries.
    Attributes created = attributes;
    created.insert(QStringLiteral("xdg:schema"), QStringLiteral("org.qt.keychain"));
    const QVariantMap properties{
        {QStringLiteral("org.freedesktop.Secret.Item.Label"), service_},
        {QStringLiteral("org.freedesktop.Secret.Item.Attributes"), QVariant::fromValue(created)}};
    // The final `true` asks the service to replace an item with the same attributes instead of
    // adding a second one. The reply holds the new item's path and then a prompt path.
    const QDBusMessage reply =
        callService(connection, kDefaultCollection, kCollectionInterface,
                    QStringLiteral("CreateItem"), {properties, QVariant::fromValue(secret), true});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
        return {Status::noStore, {}, errorText(reply)};
    // A prompt means a locked collection: nothing was stored.
    if (reply.arguments().at(1).value<QDBusObjectPath>().path() != kNoPrompt)
        return {Status::noStore, {}, QStringLiteral("the keyring is locked")};
    return {Status::ok};
}

SystemSecureStore::Answer SecretServiceStore::removeEntry(const QString& key) {
    QString error;
    // Takes the bus and not the session: deleting moves no secret, so it works even when the key
    // exchange failed.
    QDBusConnection* connection = bus(error);
    if (!connection) return {Status::noStore, {}, error};
    const auto found = search(*connection, attributesOf(service_, key), error);
    if (!found) return {Status::noStore, {}, error};
    if (found->unlocked.isEmpty() && found->locked.isEmpty()) return {Status::notFound};
    // Checked before anything is deleted: with one unlocked and one locked match, neither is
    // touched.
    if (!found->locked.isEmpty())
        return {Status::noStore, {}, QStringLiteral("the keyring is locked")};
    // Deletes all matches, since one left behind would be found by the next read. Items deleted
    // before a failing one stay deleted.
    for (const QDBusObjectPath& item : found->unlocked) {
        const QDBusMessage reply =
            callService(*connection, item.path(), kItemInterface, QStringLiteral("Delete"), {});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {Status::noStore, {}, errorText(reply)};
        // An empty reply gives an empty path, which differs from "/" and so also counts as locked.
        if (reply.arguments().value(0).value<QDBusObjectPath>().path() != kNoPrompt)
            return {Status::noStore, {}, QStringLiteral("the keyring is locked")};
    }
    return {Status::ok};
}

}  // namespace tk::platform

#endif  // !_WIN32
