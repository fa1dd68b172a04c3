/*
 * Holds one process-wide store, created empty on first use; callers share ownership, so replacing
 * it leaves theirs alive.
 */
#include "toolkit/platform/services.h"

namespace tk::platform {

Services& Services::instance() {
    static Services services;
    return services;
}

std::shared_ptr<SecureStore> Services::secureStore() {
    return secureStore_;
}

void Services::setSecureStore(std::shared_ptr<SecureStore> store) {
    secureStore_ = std::move(store);
}

}  // namespace tk::platform
