// The platform services a host program published to the module, wrapped for
// the toolkit. This is the module's boundary: the app core knows nothing of the
// engine's interface, only these wrappers do. The module uses the host's secure store and URL
// launcher when the host offers them (the Win32 host does), and its own otherwise (the Linux host,
// the capture tool, the background runner).
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/platform/secure_store.h"
#include "toolkit/platform/url_launcher.h"
#include "zarvel/module.h"

namespace zarvel::app {

// Where the module finds what its host published: the engine and its lookup
// from the entry point's context. Empty outside an engine. A host may publish
// after the entry point has run, so each use looks the service up again.
class HostServices {
public:
    using Lookup = void* (*)(void* engine, const char* name);

    HostServices() = default;
    HostServices(void* engine, Lookup lookup);
    static HostServices fromContext(const ZarvelModuleContext& context);

    enum class State { absent, notAvailable, available };
    // absent: nothing published, or a table older than `version`.
    State state(const char* name, std::uint32_t version) const;
    // The table published under `name` when it is available and at least `version`.
    const ZarvelServiceHeader* find(const char* name, std::uint32_t version) const;

    bool empty() const;
    // Forgets the engine (it is shutting down); every copy sees it.
    void detach();

private:
    struct Link {
        void* engine = nullptr;
        Lookup lookup = nullptr;
    };
    std::shared_ptr<Link> link_;
};

// The host's secure storage when published, `own` otherwise.
std::shared_ptr<tk::platform::SecureStore> secureStoreFor(
    HostServices host, std::shared_ptr<tk::platform::SecureStore> own);

// The host's URL launcher when published, `own` otherwise.
std::shared_ptr<tk::platform::UrlLauncher> urlLauncherFor(
    HostServices host, std::shared_ptr<tk::platform::UrlLauncher> own);

// The module's own platform services (registerAppServices), each in front of
// the host's where the host publishes one.
void registerHostServices(const HostServices& host);

}  // namespace zarvel::app
