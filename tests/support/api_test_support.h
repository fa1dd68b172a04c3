// Builds ApiService instances aimed at test servers and runs calls to the end.
#pragma once

#include <optional>

#include "app/services/api_service.h"
#include "loopback_server.h"
#include "qt_wait.h"
#include "toolkit/platform/keychain_secure_store.h"
#include "toolkit/platform/secure_store.h"

namespace zarvel::testing {

inline std::shared_ptr<tk::platform::SecureStore> keyringStore() {
    static auto store =
        std::make_shared<tk::platform::KeychainSecureStore>(QStringLiteral("zarvel"));
    return store;
}

// A store that lives in memory, for tests whose session need not outlive them.
inline std::shared_ptr<tk::platform::SecureStore> memoryStore() {
    return std::make_shared<tk::platform::MemorySecureStore>();
}

// A client of `baseUrl` keeping its token in `store` (the keyring unless told).
// The time-outs are generous unless a test is about them: a busy machine must not
// turn a slow answer into a failure.
inline std::unique_ptr<app::ApiService> makeApi(
    const QString& baseUrl, int timeoutMs = kWaitLimitMs, QList<QSslCertificate> authorities = {},
    std::shared_ptr<tk::platform::SecureStore> store = {}) {
    app::ApiOptions options;
    options.baseUrl = baseUrl;
    options.connectTimeout = std::chrono::milliseconds(timeoutMs);
    options.receiveTimeout = std::chrono::milliseconds(timeoutMs);
    options.extraAuthorities = std::move(authorities);
    options.store = store ? std::move(store) : keyringStore();
    return std::make_unique<app::ApiService>(std::move(options));
}

// The message of an ApiException, or a marker when the failure was something else.
inline QString apiMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const app::ApiException& e) {
        return e.message;
    } catch (const std::exception& e) {
        return QStringLiteral("<not ApiException: %1>").arg(e.what());
    } catch (...) {
        return QStringLiteral("<nothing>");
    }
}

inline tk::Result<nlohmann::json> getSync(app::ApiService& api, const QString& path) {
    std::optional<tk::Result<nlohmann::json>> out;
    api.get(path, nullptr, [&](auto r) { out = std::move(r); });
    waitUntil([&] { return out.has_value(); });
    return out ? std::move(*out) : tk::Result<nlohmann::json>::failure(nullptr);
}

inline void voidSync(const std::function<void(std::function<void(tk::Result<void>)>)>& start) {
    bool done = false;
    start([&](tk::Result<void>) { done = true; });
    waitUntil([&] { return done; });
}

}  // namespace zarvel::testing
