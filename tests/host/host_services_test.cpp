// The module's platform services: a service the host published is used (a fake
// host here, publishing C tables as the Win32 host does), and the module's own
// otherwise. Runs on a private session bus with its own keyring, so "its own"
// is the real Secret Service.
#include "app/host_services.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "app/main.h"
#include "store_calls.h"
#include "toolkit/platform/keychain_secure_store.h"
#include "toolkit/platform/services.h"

using namespace zarvel::testing;
using tk::platform::MemorySecureStore;
using tk::platform::RecordingUrlLauncher;
using zarvel::app::HostServices;

namespace {

// A host's published services: secure storage over a map, a launcher that
// opens only https links, and entries for the rest. The tables' functions find
// the one live fake through `current`, as a host's functions find its state.
struct FakeHost {
    // The state behind the storage table. The table holds only function pointers, so values, the
    // forced status and the call count sit beside it, and a test can set or inspect them directly.
    struct Storage {
        ZarvelSecureStorage table{};
        std::map<std::string, std::string> values;
        ZarvelServiceStatus next = ZARVEL_SERVICE_OK;  // what every call answers when not OK
        int calls = 0;
    };
    // Keeps the links that were accepted, in order. A refused link leaves no trace here, which is
    // what lets a test count successful openings by the size of the list.
    struct Launcher {
        ZarvelUrlLauncher table{};
        std::vector<std::string> opened;
    };

    Storage storage;
    Launcher launcher;
    // A bare header marked unavailable (its second field is 0), with the reason as text. It has no
    // functions behind it, so a reader must check the header before treating the entry as a full
    // table.
    ZarvelServiceHeader notAvailable{1, 0, ZARVEL_SERVICE_NOT_AVAILABLE};
    // Entries are untyped, as in a host's own lookup: the service name alone says which table type
    // the pointer leads to. The map only points at members of this object or at what a test puts
    // in.
    std::map<std::string, const void*> published;

    // Set by the constructor and cleared by the destructor, so only one fake may be alive at a
    // time. Tests that need several, such as the loop over cases, build them one after another.
    static inline FakeHost* current = nullptr;

    // Fills the tables but publishes nothing. A test can therefore start from an empty host and
    // decide when, and with what, a service appears.
    FakeHost() {
        current = this;
        storage.table.header = {ZARVEL_SECURE_STORAGE_VERSION, 1, "fake"};
        storage.table.read = &read;
        storage.table.write = &write;
        storage.table.remove = &remove;
        launcher.table.header = {ZARVEL_URL_LAUNCHER_VERSION, 1, "fake"};
        // Both slots share one function, so asking whether an https link can be opened also adds
        // it to the opened list. The tests' checks for exactly one entry count such questions too.
        launcher.table.can_open = &open;
        launcher.table.open = &open;
    }
    void publishAll() {
        published[ZARVEL_SERVICE_SECURE_STORAGE] = &storage.table;
        published[ZARVEL_SERVICE_URL_LAUNCHER] = &launcher.table;
        published[ZARVEL_SERVICE_GEOLOCATION] = &notAvailable;
    }
    // Hands out this object as the engine pointer that lookup casts back, so the fake must outlive
    // every use of the result unless that result is detached first.
    HostServices services() { return HostServices(this, &lookup); }

    // A name that was never published gives null, which the module sees as absent. An entry marked
    // not available still gives a pointer, so the two cases stay apart. The const_cast only fits
    // the lookup's return type.
    static void* lookup(void* engine, const char* name) {
        auto& map = static_cast<FakeHost*>(engine)->published;
        const auto found = map.find(name);
        return found == map.end() ? nullptr : const_cast<void*>(found->second);
    }
    ~FakeHost() { current = nullptr; }
    // Copies are barred because published and current hold addresses inside this object; a copy's
    // map would still point at the first one's tables.
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // The table pointer is ignored: with one live fake, current already leads to the right state.
    static Storage& of(const ZarvelSecureStorage*) { return current->storage; }
    // Shared by the three storage calls: leaves a fixed message in the caller's error record and
    // returns whatever status the test forced. The text is checked word for word further down.
    static ZarvelServiceStatus refuse(Storage& s, ZarvelServiceError* error) {
        std::strcpy(error->message, "the fake store says no");
        return s.next;
    }
    // The call is counted before the forced status is looked at, so refused calls count as well. A
    // found value goes out through the sink with its length; for a missing key the sink is not
    // called at all.
    static ZarvelServiceStatus read(const ZarvelSecureStorage* self, const char* key,
                                    ZarvelTextSink sink, void* context, ZarvelServiceError* error) {
        Storage& s = of(self);
        ++s.calls;
        if (s.next != ZARVEL_SERVICE_OK) return refuse(s, error);
        const auto found = s.values.find(key);
        if (found == s.values.end()) return ZARVEL_SERVICE_NOT_FOUND;
        sink(context, found->second.data(), found->second.size());
        return ZARVEL_SERVICE_OK;
    }
    // Builds the string from pointer and length, so the value does not have to end in a zero byte.
    // An existing key is overwritten.
    static ZarvelServiceStatus write(const ZarvelSecureStorage* self, const char* key,
                                     const char* value, size_t length, ZarvelServiceError* error) {
        Storage& s = of(self);
        ++s.calls;
        if (s.next != ZARVEL_SERVICE_OK) return refuse(s, error);
        s.values[key] = std::string(value, length);
        return ZARVEL_SERVICE_OK;
    }
    // Erasing a key that is not there still answers OK, so removal can be repeated.
    static ZarvelServiceStatus remove(const ZarvelSecureStorage* self, const char* key,
                                      ZarvelServiceError* error) {
        Storage& s = of(self);
        ++s.calls;
        if (s.next != ZARVEL_SERVICE_OK) return refuse(s, error);
        s.values.erase(key);
        return ZARVEL_SERVICE_OK;
    }
    static ZarvelServiceStatus open(const ZarvelUrlLauncher*, const char* url,
                                    ZarvelServiceError* error) {
        Launcher& l = current->launcher;
        if (std::strncmp(url, "https:", 6) != 0) {
            std::strcpy(error->message, "refused");
            return ZARVEL_SERVICE_REFUSED;
        }
        l.opened.emplace_back(url);
        return ZARVEL_SERVICE_OK;
    }
};

TEST(HostServices, APublishedStoreIsUsedAndTheModulesOwnIsLeftAlone) {
    FakeHost host;
    host.publishAll();
    auto own = std::make_shared<MemorySecureStore>();
    auto store = zarvel::app::secureStoreFor(host.services(), own);

    ASSERT_TRUE(writeSync(*store, "auth_token", "tok-ت").ok());
    // The Arabic letter is U+062A, which is D8 AA in UTF-8, so the host must hold six bytes: four
    // of ASCII and these two.
    EXPECT_EQ(host.storage.values["auth_token"], "tok-\xD8\xAA") << "UTF-8 across the boundary";
    EXPECT_EQ(readSync(*store, "auth_token").get(), QString("tok-ت"));
    ASSERT_TRUE(removeSync(*store, "auth_token").ok());
    EXPECT_EQ(readSync(*store, "auth_token").get(), std::nullopt) << "not found is no value";
    // The module's own store must have stayed empty throughout; a value here would mean that
    // writes go to both.
    EXPECT_EQ(own->value("auth_token"), std::nullopt);
}

TEST(HostServices, TheHostsFailuresReachTheCallerAndNoStoreFallsBackToMemory) {
    FakeHost host;
    host.publishAll();
    auto store =
        zarvel::app::secureStoreFor(host.services(), std::make_shared<MemorySecureStore>());

    // A plain failure must come back as an error with the host's text. It must not trigger the
    // move to memory, or a passing fault would hide the stored secret.
    host.storage.next = ZARVEL_SERVICE_FAILED;
    const auto failed = readSync(*store, "auth_token");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.errorMessage(), QString("the fake store says no"));
    EXPECT_FALSE(writeSync(*store, "auth_token", "x").ok());

    // No usable store on this system: the secret stays in memory for this run.
    host.storage.next = ZARVEL_SERVICE_NO_STORE;
    ASSERT_TRUE(writeSync(*store, "auth_token", "kept").ok());
    // Taken after the write that met the missing store, so the comparison covers the read alone.
    const int callsThen = host.storage.calls;
    EXPECT_EQ(readSync(*store, "auth_token").get(), QString("kept"));
    EXPECT_EQ(host.storage.calls, callsThen) << "once in memory, the host is not asked again";
}

TEST(HostServices, WithoutAUsablePublishedStoreTheModuleUsesItsOwn) {
    struct Case {
        const char* what;
        std::function<void(FakeHost&)> publish;
    };
    const Case cases[] = {
        {"nothing published", [](FakeHost&) {}},
        {"published as not available",
         [](FakeHost& h) { h.published[ZARVEL_SERVICE_SECURE_STORAGE] = &h.notAvailable; }},
        {"a table older than the module knows",
         [](FakeHost& h) {
             // Only the version is lowered; the functions still work. The zero call count below
             // thus shows that the table was turned down by its header.
             h.storage.table.header.version = 0;
             h.published[ZARVEL_SERVICE_SECURE_STORAGE] = &h.storage.table;
         }},
    };
    for (const Case& c : cases) {
        FakeHost host;
        c.publish(host);
        auto own = std::make_shared<MemorySecureStore>();
        auto store = zarvel::app::secureStoreFor(host.services(), own);
        ASSERT_TRUE(writeSync(*store, "auth_token", "own").ok()) << c.what;
        EXPECT_EQ(own->value("auth_token"), QString("own")) << c.what;
        EXPECT_EQ(host.storage.calls, 0) << c.what;
    }
    // Outside an engine there is nothing to look up: the module's own store as it is.
    auto own = std::make_shared<MemorySecureStore>();
    // Compares the pointers: the very same store comes back, with no wrapper around it.
    EXPECT_EQ(zarvel::app::secureStoreFor(HostServices(), own), own);
}

// The Win32 host publishes its services after the module's entry point has run,
// and the engine's lookup is gone once its view is.
TEST(HostServices, AStorePublishedLaterIsUsedFromThenOnUntilTheEngineGoes) {
    FakeHost host;
    // Kept in a variable because detach is called on it later, and that call has to reach the
    // store already built from it.
    HostServices services = host.services();
    auto own = std::make_shared<MemorySecureStore>();
    auto store = zarvel::app::secureStoreFor(services, own);

    ASSERT_TRUE(writeSync(*store, "k", "before").ok());
    // The store exists and has been used by now, so this passes only if the lookup is made again
    // on later calls and not just once at creation.
    host.publishAll();
    ASSERT_TRUE(writeSync(*store, "k", "after").ok());
    EXPECT_EQ(host.storage.values["k"], "after");
    // The earlier value stays where it was written: switching to the host's store neither moves
    // nor updates it.
    EXPECT_EQ(own->value("k"), QString("before"));

    services.detach();
    // The host still holds "after", so reading "before" proves that the store went back to the
    // module's own.
    EXPECT_EQ(readSync(*store, "k").get(), QString("before"));
}

TEST(HostServices, APublishedLauncherOpensLinksAndItsRefusalIsAFailure) {
    FakeHost host;
    host.publishAll();
    auto own = std::make_shared<RecordingUrlLauncher>();
    auto launcher = zarvel::app::urlLauncherFor(host.services(), own);

    EXPECT_TRUE(launcher->open(QUrl("https://example.org/maps/search/?api=1&query=30.0,31.2")));
    EXPECT_FALSE(launcher->open(QUrl("ms-settings:display")));
    ASSERT_EQ(host.launcher.opened.size(), 1u);
    EXPECT_EQ(host.launcher.opened[0], "https://example.org/maps/search/?api=1&query=30.0,31.2");
    // A refusal by the host is final: the link is not passed on to the module's own launcher.
    EXPECT_TRUE(own->opened().isEmpty());

    // Here a lookup exists but finds nothing, unlike a default HostServices, which has no lookup.
    const HostServices nothingPublished(nullptr,
                                        [](void*, const char*) -> void* { return nullptr; });
    auto ownOnly = zarvel::app::urlLauncherFor(nothingPublished, own);
    EXPECT_TRUE(ownOnly->open(QUrl("tel:+20100")));
    EXPECT_EQ(own->opened(), QList<QUrl>{QUrl("tel:+20100")});
}

TEST(HostServices, TheModuleTellsAbsentFromNotAvailableFromAvailable) {
    FakeHost host;
    host.publishAll();
    const HostServices services = host.services();
    EXPECT_EQ(services.state(ZARVEL_SERVICE_SECURE_STORAGE, ZARVEL_SECURE_STORAGE_VERSION),
              HostServices::State::available);
    EXPECT_EQ(services.state(ZARVEL_SERVICE_GEOLOCATION, 1), HostServices::State::notAvailable);
    EXPECT_EQ(services.state(ZARVEL_SERVICE_SHARE, 1), HostServices::State::absent);
    // State tells why a service cannot be used; find gives null for it although an entry is
    // published.
    EXPECT_EQ(services.find(ZARVEL_SERVICE_GEOLOCATION, 1), nullptr);
}

// The module's start-up: with nothing published, its own store is the Secret
// Service (the keyring of this test's private bus); with a published one, the host's.
TEST(HostServices, StartUpRegistersTheHostsStoreOrTheKeyring) {
    auto& services = tk::platform::Services::instance();
    // The registry is shared by the whole process. Clearing it first makes sure the store checked
    // next was put there by the registration call.
    services.setSecureStore(nullptr);
    zarvel::app::registerAppServices();
    ASSERT_TRUE(services.secureStore());
    ASSERT_TRUE(writeSync(*services.secureStore(), "host_services_test", "in-keyring").ok());
    // A second, separate store object reads the value back, so it must have reached the keyring
    // and not just the first object's memory.
    tk::platform::KeychainSecureStore keyring(QStringLiteral("zarvel"));
    EXPECT_EQ(readSync(keyring, "host_services_test").get(), QString("in-keyring"));
    EXPECT_FALSE(keyring.inMemory());
    // Needed for the later check that the keyring has no such key; without it the value from the
    // first half would still be there.
    removeSync(keyring, "host_services_test");

    FakeHost host;
    host.publishAll();
    services.setSecureStore(nullptr);
    zarvel::app::registerHostServices(host.services());
    ASSERT_TRUE(writeSync(*services.secureStore(), "host_services_test", "in-host").ok());
    EXPECT_EQ(host.storage.values["host_services_test"], "in-host");
    EXPECT_EQ(readSync(keyring, "host_services_test").get(), std::nullopt);
    EXPECT_TRUE(tk::platform::UrlLauncher::instance().open(QUrl("https://example.org/")));
    EXPECT_EQ(host.launcher.opened.size(), 1u);

    // The registered services lead to the local fake, so they are dropped before it is destroyed.
    services.setSecureStore(nullptr);
    tk::platform::UrlLauncher::setInstance(nullptr);
}

}  // namespace
