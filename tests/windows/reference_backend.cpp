/*
 * Builds API clients for a test server described by environment variables, and lets a test wait
 * for their asynchronous calls. A test first obtains the backend from the environment, then makes
 * clients that share its address and, by default, its certificates. The request helpers run the
 * event loop until the callback delivers a result, and a failed result's exception can then be
 * turned into text to compare.
 */
#include "reference_backend.h"

#include <QFile>

#include <cstdio>

#include "qt_wait.h"

namespace zarvel::testing {
namespace {

// A variable that is set but empty counts as unset and gives the fallback too.
QString setting(const char* name, const char* fallback = "") {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}

}  // namespace

std::optional<ReferenceBackend> ReferenceBackend::fromEnvironment() {
    ReferenceBackend backend;
    backend.apiBaseUrl = setting("ZARVEL_TEST_API_BASE_URL");
    QFile ca(setting("ZARVEL_TEST_CA_FILE"));
    // An unset certificate path needs no check of its own: a QFile without a name fails to open
    // and ends here as well.
    if (backend.apiBaseUrl.isEmpty() || !ca.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr,
                     "no reference server: set ZARVEL_TEST_API_BASE_URL and "
                     "ZARVEL_TEST_CA_FILE (the Wine suite does)\n");
        return std::nullopt;
    }
    // fromData() reads PEM by default and returns an empty list, not an error, when it finds no
    // certificate.
    backend.authority = QSslCertificate::fromData(ca.readAll());
    backend.visitorEmail = setting("ZARVEL_DEMO_USER_EMAIL", "visitor@zarvel.test");
    backend.visitorPassword = setting("ZARVEL_DEMO_USER_PASSWORD", "zarvel-visitor-2026");
    backend.adminEmail = setting("ZARVEL_DEMO_ADMIN_EMAIL", "admin@zarvel.test");
    backend.adminPassword = setting("ZARVEL_DEMO_ADMIN_PASSWORD", "zarvel-admin-2026");
    return backend;
}

// Clients given the same store share the token kept there, while one with its own store can be
// signed in as another account. Without `trustAuthority` the extra authorities keep their default.
std::unique_ptr<app::ApiService> ReferenceBackend::client(
    std::shared_ptr<tk::platform::SecureStore> store, bool trustAuthority) const {
    app::ApiOptions options;
    options.baseUrl = apiBaseUrl;
    options.connectTimeout = std::chrono::milliseconds(kWaitLimitMs);
    options.receiveTimeout = std::chrono::milliseconds(kWaitLimitMs);
    if (trustAuthority) options.extraAuthorities = authority;
    options.store = std::move(store);
    return std::make_unique<app::ApiService>(std::move(options));
}

tk::Result<nlohmann::json> getSync(app::ApiService& api, const QString& path) {
    std::optional<tk::Result<nlohmann::json>> out;
    api.get(path, nullptr, [&](auto result) { out = std::move(result); });
    waitUntil([&] { return out.has_value(); });
    return out ? std::move(*out) : tk::Result<nlohmann::json>::failure(nullptr);
}

tk::Result<nlohmann::json> postSync(app::ApiService& api, const QString& path,
                                    const app::ApiService::Body& body) {
    std::optional<tk::Result<nlohmann::json>> out;
    api.post(path, body, nullptr, [&](auto result) { out = std::move(result); });
    waitUntil([&] { return out.has_value(); });
    return out ? std::move(*out) : tk::Result<nlohmann::json>::failure(nullptr);
}

// Rethrowing is how the type behind an exception_ptr is found. The specific handler must stay
// ahead of the std::exception one. Both markers begin with '<', which the tests look for to tell
// them from a real message.
QString apiMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const app::ApiException& e) {
        return e.message;
    } catch (const std::exception& e) {
        return QStringLiteral("<not ApiException: %1>").arg(QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("<nothing>");
    }
}

}  // namespace zarvel::testing
