#include "platform_services.h"

#include <cstdio>
#include <memory>

#include "secure_storage_service.h"
#include "service_table.h"
#include "url_launcher_service.h"
#include "zarvel/module.h"

namespace zarvel::host {
namespace {

// Services the application does not use and this host does not implement: the
// module still finds an entry, which says so.
void publishNotAvailable(ZarvelRegistrarRef registrar) {
    publishTable(registrar, std::make_unique<ZarvelServiceHeader>(
                                ZarvelServiceHeader{1, 0, ZARVEL_SERVICE_NOT_AVAILABLE}));
}

struct ServiceRegistration {
    const char* name;
    ZarvelServiceRegisterFn registerService;
};

// Firebase core is left out: nothing in the application uses it.
constexpr ServiceRegistration kPlatformServices[] = {
    {ZARVEL_SERVICE_SECURE_STORAGE, &registerSecureStorage},
    {ZARVEL_SERVICE_GEOLOCATION, &publishNotAvailable},
    {ZARVEL_SERVICE_PERMISSIONS, &publishNotAvailable},
    {ZARVEL_SERVICE_SHARE, &publishNotAvailable},
    {ZARVEL_SERVICE_URL_LAUNCHER, &registerUrlLauncher},
};

}  // namespace

void registerPlatformServices(Engine& engine) {
    for (const ServiceRegistration& service : kPlatformServices) {
        ZarvelRegistrarRef registrar = engine.registrarForService(service.name);
        if (!registrar) {
            std::fprintf(
                stderr,
                "zarvel: cannot register the %s service: the engine has no registrar for it\n",
                service.name);
            std::fflush(stderr);
            continue;
        }
        service.registerService(registrar);
    }
}

}  // namespace zarvel::host
