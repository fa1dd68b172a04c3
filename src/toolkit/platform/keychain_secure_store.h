// The Secret Service (Linux) through QtKeychain: the module's own secure store
// on Linux. See SystemSecureStore for the fall-back to memory.
#pragma once

#include <QString>

#include "toolkit/platform/system_secure_store.h"

namespace tk::platform {

class KeychainSecureStore : public SystemSecureStore {
public:
    explicit KeychainSecureStore(QString service);

protected:
    void begin(const Request& request, Finish finish) override;

private:
    QString service_;
};

}  // namespace tk::platform
