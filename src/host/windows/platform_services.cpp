#include "platform_services.h"

#include <cstdio>

#include "zarvel/module.h"

namespace zarvel::host {
namespace {

// What a registration function publishes: enough for the module to see that
// the host offers the service. The engine frees it on shut-down.
struct PlatformService {
    const char* name;
};

void destroyPlatformService(void* service) {
    delete static_cast<PlatformService*>(service);
}

void publish(ZarvelRegistrarRef registrar, const char* name) {
    ZarvelRegistrarPublish(registrar, new PlatformService{name}, &destroyPlatformService);
}

void registerSecureStorage(ZarvelRegistrarRef registrar) {
    publish(registrar, ZARVEL_SERVICE_SECURE_STORAGE);
}
void registerGeolocation(ZarvelRegistrarRef registrar) {
    publish(registrar, ZARVEL_SERVICE_GEOLOCATION);
}
void registerPermissions(ZarvelRegistrarRef registrar) {
    publish(registrar, ZARVEL_SERVICE_PERMISSIONS);
}
void registerShare(ZarvelRegistrarRef registrar) {
    publish(registrar, ZARVEL_SERVICE_SHARE);
}
void registerUrlLauncher(ZarvelRegistrarRef registrar) {
    publish(registrar, ZARVEL_SERVICE_URL_LAUNCHER);
}

struct ServiceRegistration {
    const char* name;
    ZarvelServiceRegisterFn registerService;
};

// Firebase core is left out: nothing in the application uses it.
constexpr ServiceRegistration kPlatformServices[] = {
    {ZARVEL_SERVICE_SECURE_STORAGE, &registerSecureStorage},
    {ZARVEL_SERVICE_GEOLOCATION, &registerGeolocation},
    {ZARVEL_SERVICE_PERMISSIONS, &registerPermissions},
    {ZARVEL_SERVICE_SHARE, &registerShare},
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
