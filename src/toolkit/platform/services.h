// The platform services that the application looks up at run time. The entry
// point registers the real ones; tests substitute their own.
#pragma once

#include <memory>

#include "toolkit/platform/secure_store.h"

namespace tk::platform {

class Services {
public:
    static Services& instance();

    // The registered secure store, or null when none was registered.
    std::shared_ptr<SecureStore> secureStore();
    void setSecureStore(std::shared_ptr<SecureStore> store);

private:
    std::shared_ptr<SecureStore> secureStore_;
};

}  // namespace tk::platform
