/*
 * Lets the application use secure storage and a URL launcher published by the host program, and
 * its own versions when the host offers none. HostServices looks up service tables by name and
 * version; two wrapper classes ask it again on each call and pick the host's or the application's
 * implementation. Copies of a HostServices share one link, so detach() on one cuts off the
 * wrappers as well, and they go back to their own implementations. registerHostServices() puts the
 * wrappers in place.
 */
#include "app/host_services.h"

#include <string>

#include "app/main.h"
#include "toolkit/platform/direct_secure_store.h"
#include "toolkit/platform/services.h"

namespace zarvel::app {
namespace {

using tk::platform::SystemSecureStore;

// Null when the service is absent, too old or not available right now. The cast relies on the
// table beginning with its ZarvelServiceHeader.
const ZarvelSecureStorage* storageOf(const HostServices& host) {
    return reinterpret_cast<const ZarvelSecureStorage*>(
        host.find(ZARVEL_SERVICE_SECURE_STORAGE, ZARVEL_SECURE_STORAGE_VERSION));
}

const ZarvelUrlLauncher* launcherOf(const HostServices& host) {
    return reinterpret_cast<const ZarvelUrlLauncher*>(
        host.find(ZARVEL_SERVICE_URL_LAUNCHER, ZARVEL_URL_LAUNCHER_VERSION));
}

// Passed to the host as a plain function pointer, with the target string as SINK. It appends by
// length, so text may arrive in pieces and needs no terminating zero.
void appendText(void* sink, const char* text, size_t length) {
    static_cast<std::string*>(sink)->append(text, length);
}

// Translates the host's status into the toolkit's. The value is passed on only with OK, so text
// received before a failure is dropped, and a status without a case here counts as failed.
SystemSecureStore::Answer answerOf(ZarvelServiceStatus status, const ZarvelServiceError& error,
                                   QString value = {}) {
    using Status = SystemSecureStore::Status;
    switch (status) {
        case ZARVEL_SERVICE_OK:
            return {Status::ok, std::move(value)};
        case ZARVEL_SERVICE_NOT_FOUND:
            return {Status::notFound};
        case ZARVEL_SERVICE_NO_STORE:
            return {Status::noStore, {}, QString::fromUtf8(error.message)};
        default:
            return {Status::failed, {}, QString::fromUtf8(error.message)};
    }
}

// Answers a request when the service disappears between current() choosing the host's store and
// the backend running.
SystemSecureStore::Answer gone() {
    return {SystemSecureStore::Status::failed,
            {},
            QStringLiteral("the host's secure storage is no longer published")};
}

// The host's table behind the toolkit's store interface.
tk::platform::DirectSecureStore::Backend hostBackend(HostServices host) {
    tk::platform::DirectSecureStore::Backend backend;
    // Each function keeps its own copy of HostServices and looks the table up anew, so it holds no
    // table pointer after a detach().
    backend.read = [host](const QString& key) {
        const ZarvelSecureStorage* storage = storageOf(host);
        if (!storage) return gone();
        ZarvelServiceError error{};
        std::string value;
        // The temporary from toUtf8() lives until the whole call is finished, so the key pointer
        // stays valid for the host.
        const auto status =
            storage->read(storage, key.toUtf8().constData(), &appendText, &value, &error);
        return answerOf(status, error, QString::fromUtf8(value));
    };
    backend.write = [host](const QString& key, const QString& value) {
        const ZarvelSecureStorage* storage = storageOf(host);
        if (!storage) return gone();
        ZarvelServiceError error{};
        const QByteArray bytes = value.toUtf8();
        return answerOf(storage->write(storage, key.toUtf8().constData(), bytes.constData(),
                                       static_cast<size_t>(bytes.size()), &error),
                        error);
    };
    backend.remove = [host](const QString& key) {
        const ZarvelSecureStorage* storage = storageOf(host);
        if (!storage) return gone();
        ZarvelServiceError error{};
        return answerOf(storage->remove(storage, key.toUtf8().constData(), &error), error);
    };
    return backend;
}

// Chooses a store for each operation and does not move entries between the two. An error from the
// host's store goes to the caller; it does not lead to a second try in the own store.
class HostOrOwnSecureStore : public tk::platform::SecureStore {
public:
    HostOrOwnSecureStore(HostServices host, std::shared_ptr<SecureStore> own)
        : host_(host),
          hostStore_(std::make_shared<tk::platform::DirectSecureStore>(hostBackend(host))),
          own_(std::move(own)) {}

    void read(const QString& key, QObject* context, ReadDone done) override {
        current().read(key, context, std::move(done));
    }
    void write(const QString& key, const QString& value, QObject* context,
               WriteDone done) override {
        current().write(key, value, context, std::move(done));
    }
    void remove(const QString& key, QObject* context, WriteDone done) override {
        current().remove(key, context, std::move(done));
    }

private:
    // Dereferences own_ without a check, so the store given to the constructor must not be null.
    SecureStore& current() { return storageOf(host_) ? *hostStore_ : *own_; }

    HostServices host_;
    std::shared_ptr<SecureStore> hostStore_;
    std::shared_ptr<SecureStore> own_;
};

class HostOrOwnUrlLauncher : public tk::platform::UrlLauncher {
public:
    HostOrOwnUrlLauncher(HostServices host, std::shared_ptr<UrlLauncher> own)
        : host_(host), own_(std::move(own)) {}

    bool open(const QUrl& url) override {
        const ZarvelUrlLauncher* launcher = launcherOf(host_);
        if (!launcher) return own_->open(url);
        if (!url.isValid()) return false;
        ZarvelServiceError error{};
        const QByteArray address = url.toEncoded();
        // The host's error text is dropped, as the interface only returns success or failure. A
        // refusal by the host does not bring in own_.
        return launcher->open(launcher, address.constData(), &error) == ZARVEL_SERVICE_OK;
    }

private:
    HostServices host_;
    std::shared_ptr<UrlLauncher> own_;
};

}  // namespace

// Engine and lookup sit behind a shared pointer so that all copies see the same link.
HostServices::HostServices(void* engine, Lookup lookup)
    : link_(std::make_shared<Link>(Link{engine, lookup})) {}

HostServices HostServices::fromContext(const ZarvelModuleContext& context) {
    if (!context.lookup_service) return {};
    return HostServices(context.engine, context.lookup_service);
}

bool HostServices::empty() const {
    return !link_ || !link_->lookup;
}

void HostServices::detach() {
    // Overwrites the shared Link instead of letting go of the pointer; a reset would affect this
    // copy alone.
    if (link_) *link_ = Link{};
}

HostServices::State HostServices::state(const char* name, std::uint32_t version) const {
    if (empty()) return State::absent;
    const auto* header =
        static_cast<const ZarvelServiceHeader*>(link_->lookup(link_->engine, name));
    // A newer table is accepted, an older one is not: asking for version 2 takes a header with 3
    // and treats one with 1 as absent.
    if (!header || header->version < version) return State::absent;
    return header->available ? State::available : State::notAvailable;
}

const ZarvelServiceHeader* HostServices::find(const char* name, std::uint32_t version) const {
    // state() checks the link, the version and availability first, so the lookup below can use
    // link_ directly.
    if (state(name, version) != State::available) return nullptr;
    return static_cast<const ZarvelServiceHeader*>(link_->lookup(link_->engine, name));
}

std::shared_ptr<tk::platform::SecureStore> secureStoreFor(
    HostServices host, std::shared_ptr<tk::platform::SecureStore> own) {
    // Without a host link there is nothing to choose between, so the own store is returned
    // unwrapped.
    if (host.empty()) return own;
    return std::make_shared<HostOrOwnSecureStore>(host, std::move(own));
}

std::shared_ptr<tk::platform::UrlLauncher> urlLauncherFor(
    HostServices host, std::shared_ptr<tk::platform::UrlLauncher> own) {
    if (host.empty()) return own;
    return std::make_shared<HostOrOwnUrlLauncher>(host, std::move(own));
}

void registerHostServices(const HostServices& host) {
    // Must come first, because the store registered at this point is the one wrapped below.
    registerAppServices();
    if (host.empty()) return;
    auto& services = tk::platform::Services::instance();
    // Without a registered store there is no fallback to wrap, so the host's storage is not
    // installed either; the launcher below is set regardless.
    if (auto own = services.secureStore()) services.setSecureStore(secureStoreFor(host, own));
    tk::platform::UrlLauncher::setInstance(
        urlLauncherFor(host, std::make_shared<tk::platform::DesktopUrlLauncher>()));
}

}  // namespace zarvel::app
