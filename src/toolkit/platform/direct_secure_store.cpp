/*
 * Carries out each store request by calling the matching backend function and handing its answer
 * to `finish` before begin() returns, so a slow backend holds up the calling thread.
 */
#include "toolkit/platform/direct_secure_store.h"

namespace tk::platform {

DirectSecureStore::DirectSecureStore(Backend backend) : backend_(std::move(backend)) {}

void DirectSecureStore::begin(const Request& request, Finish finish) {
    switch (request.operation) {
        case Operation::read:
            finish(backend_.read(request.key));
            break;
        case Operation::write:
            finish(backend_.write(request.key, request.value));
            break;
        case Operation::remove:
            finish(backend_.remove(request.key));
            break;
    }
}

}  // namespace tk::platform
