// A secure store over a system facility that answers at once: the Windows
// Credential Manager, or the store a host program publishes to the module.
// Callbacks still run from the event loop, as with every store.
#pragma once

#include <QString>

#include <functional>

#include "toolkit/platform/system_secure_store.h"

namespace tk::platform {

class DirectSecureStore : public SystemSecureStore {
public:
    struct Backend {
        std::function<Answer(const QString& key)> read;
        std::function<Answer(const QString& key, const QString& value)> write;
        std::function<Answer(const QString& key)> remove;
    };
    explicit DirectSecureStore(Backend backend);

protected:
    void begin(const Request& request, Finish finish) override;

private:
    Backend backend_;
};

}  // namespace tk::platform
