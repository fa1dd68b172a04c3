// The reference server that the Wine suite starts on Linux beside the Windows
// test programs, as the environment names it: ZARVEL_TEST_API_BASE_URL (its API
// root), ZARVEL_TEST_CA_FILE (its local authority, a Windows path) and the demo
// accounts (ZARVEL_DEMO_USER_EMAIL and the like, with the server's defaults).
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/services/api_service.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/state/result.h"

namespace zarvel::testing {

struct ReferenceBackend {
    QString apiBaseUrl;
    QList<QSslCertificate> authority;
    QString visitorEmail, visitorPassword;
    QString adminEmail, adminPassword;

    // Null when the environment does not name a server (the reason is printed).
    static std::optional<ReferenceBackend> fromEnvironment();

    // A client of the backend that keeps its token in `store`.
    std::unique_ptr<app::ApiService> client(std::shared_ptr<tk::platform::SecureStore> store,
                                            bool trustAuthority = true) const;
};

// Runs one call of the client to its end on the event loop.
tk::Result<nlohmann::json> getSync(app::ApiService& api, const QString& path);
tk::Result<nlohmann::json> postSync(app::ApiService& api, const QString& path,
                                    const app::ApiService::Body& body);
// The Arabic message of an ApiException, or a marker for any other failure.
QString apiMessage(const std::exception_ptr& error);

}  // namespace zarvel::testing
