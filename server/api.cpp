/*
 * Connects the HTTP server to the endpoint handlers and decides who is calling. Each registered
 * handler runs inside a wrapper that borrows a connection and turns exceptions into error replies,
 * so handlers refuse a request simply by throwing. Those that need a signed-in caller go through
 * requireUser or requireStaff, which rest on authenticate and its lookup by token digest. A
 * token's lifetime runs from its last recorded use, and expired rows are cleared at construction,
 * before any route is installed.
 */
#include "api.h"

#include "clock.h"
#include "crypto.h"

#include <algorithm>
#include <cstdio>

namespace zs {

using http::ApiError;
namespace msg = http::msg;

namespace {

// Row of the meta table under which later starts find the same hash again.
constexpr const char* kDummyHashKey = "dummy_password_hash";

// The stored dummy hash, made once per data folder with the parameters of
// every other hash.
std::string dummyHash(Database& db) {
    // The lease ends when this function returns, before the constructor's body acquires one of its
    // own.
    auto lease = db.acquire();
    Connection& c = **lease;
    {
        // The block ends the read statement before the write transaction below begins.
        auto q = c.prepare("SELECT value FROM meta WHERE key = ?");
        q.bind(1, kDummyHashKey);
        if (q.step()) return q.text(0);
    }
    // The hashed text is a new token that is kept nowhere, so the hash stands for no password
    // anyone was given.
    const std::string hash = crypto::hashPassword(crypto::newToken());
    Transaction tx(c, Transaction::Kind::Write);
    // If another writer stored the key since the lookup, OR IGNORE lets that row stand instead of
    // failing; this run then still uses the hash it made.
    c.prepare("INSERT OR IGNORE INTO meta (key, value) VALUES (?, ?)")
        .bind(1, kDummyHashKey)
        .bind(2, hash)
        .run();
    tx.commit();
    return hash;
}

}  // namespace

// The refresh step is a minute or a tenth of the lifetime, whichever is shorter: a lifetime of
// 300000 ms gives 30000 ms. A use that goes unrecorded therefore costs a token at most about a
// tenth of its lifetime.
Api::Api(Database& db, std::string publicBase, const Settings& settings)
    : db_(db),
      publicBase_(std::move(publicBase)),
      tokenLifetimeMs_(settings.tokenLifetimeMs),
      tokenRefreshStepMs_(std::min<std::int64_t>(60 * 1000, settings.tokenLifetimeMs / 10)),
      limiter_({settings.loginLimitAccount, settings.loginLimitAddress, settings.loginWindowMs}),
      dummyHash_(dummyHash(db)) {
    // The "<=" is the exact opposite of the ">" in authenticate, so a row deleted here is one that
    // could no longer sign anyone in.
    auto lease = db_.acquire();
    Transaction tx(**lease, Transaction::Kind::Write);
    (*lease)
        ->prepare("DELETE FROM tokens WHERE last_used_ms <= ?")
        .bind(1, clock::nowMs() - tokenLifetimeMs_)
        .run();
    tx.commit();
}

// The wrapper keeps this object's address, so the Api must outlive the server's use of its routes.
// The method has to be one of the four names compared below; any other registers nothing.
void Api::route(httplib::Server& server, const char* method, const std::string& pattern,
                Handler handler) {
    auto wrapped = [this, handler = std::move(handler)](const httplib::Request& req,
                                                        httplib::Response& res) {
        // Acquiring inside the try turns a failure to get a connection into a 500 as well. When a
        // handler throws, the lease is gone before the error reply is written.
        try {
            auto lease = db_.acquire();
            handler(req, res, **lease);
        } catch (const ApiError& e) {
            // An ApiError carries the status and text meant for the client, so both go out as they
            // are.
            http::sendError(res, e.status, e.message);
        } catch (const std::exception& e) {
            // The detail stays in the server's own log, never in the reply.
            std::fprintf(stderr, "zarvel-server: %s %s failed: %s\n", req.method.c_str(),
                         req.path.c_str(), e.what());
            http::sendError(res, 500, msg::kServer);
        }
    };
    const std::string full = "/api/v1/" + pattern;
    // Comparing string views compares the text; comparing the raw pointers would not.
    const std::string_view m = method;
    if (m == "GET")
        server.Get(full, wrapped);
    else if (m == "POST")
        server.Post(full, wrapped);
    else if (m == "PUT")
        server.Put(full, wrapped);
    else if (m == "DELETE")
        server.Delete(full, wrapped);
}

// The helper binds a member function to this object, giving it the plain handler signature that
// route expects.
void Api::install(httplib::Server& server) {
    auto h = [this](void (Api::*fn)(const httplib::Request&, httplib::Response&, Connection&)) {
        return [this, fn](const httplib::Request& req, httplib::Response& res, Connection& c) {
            (this->*fn)(req, res, c);
        };
    };
    route(server, "GET", "public/stations", h(&Api::stations));
    // The group takes one non-empty path segment, so "public/stations/5" lands here while
    // "public/stations" stays with the list above.
    route(server, "GET", R"(public/stations/([^/]+))", h(&Api::station));
    route(server, "GET", "public/map-data", h(&Api::mapData));
    route(server, "GET", "public/app-properties", h(&Api::feed));
    route(server, "GET", R"(public/properties/([^/]+))", h(&Api::property));
    route(server, "GET", "public/app-banners", h(&Api::publicBanners));

    route(server, "POST", "auth/register", h(&Api::registerUser));
    route(server, "POST", "auth/login", h(&Api::login));
    route(server, "POST", "auth/forgot-password", h(&Api::forgotPassword));
    route(server, "GET", "auth/me", h(&Api::me));
    // Two paths share one handler and give the same reply.
    route(server, "GET", "auth/profile", h(&Api::me));
    route(server, "PUT", "auth/profile", h(&Api::updateProfile));
    route(server, "POST", "auth/logout", h(&Api::logout));

    route(server, "GET", "bookings", h(&Api::myBookings));
    route(server, "POST", "bookings", h(&Api::createBooking));
    // Two groups: "bookings/12/x" captures "12" and "x" in that order.
    route(server, "POST", R"(bookings/([^/]+)/([^/]+))", h(&Api::bookingAction));
    route(server, "POST", "push/booking-updates", h(&Api::bookingUpdates));

    route(server, "GET", "admin/app-stats", h(&Api::stats));
    route(server, "GET", "admin/app-bookings", h(&Api::adminBookings));
    route(server, "GET", "admin/app-banners", h(&Api::adminBanners));
    route(server, "POST", "admin/app-banners", h(&Api::createBanner));
    route(server, "PUT", R"(admin/app-banners/([^/]+))", h(&Api::updateBanner));
    route(server, "DELETE", R"(admin/app-banners/([^/]+))", h(&Api::deleteBanner));
}

// Returns nothing for a missing, overlong, unknown or expired token alike, leaving it to the
// caller to refuse.
std::optional<AuthUser> Api::authenticate(const httplib::Request& req, Connection& c) {
    const std::string token = http::bearerToken(req);
    if (token.empty() || token.size() > 256) return std::nullopt;
    // The table holds digests, not tokens, so the lookup has to hash the presented token the way
    // issueToken did.
    const std::string digest = crypto::tokenDigest(token);
    const std::int64_t now = clock::nowMs();
    AuthUser user;
    std::int64_t lastUsed = 0;
    {
        auto q = c.prepare(
            "SELECT u.id, u.role, t.last_used_ms FROM tokens t JOIN users u ON u.id = t.user_id "
            "WHERE t.hash = ? AND t.last_used_ms > ?");
        // With a lifetime of 600000 and a clock at 1000000, a last use at 400001 passes and one at
        // 400000 does not.
        q.bindBlob(1, digest.data(), static_cast<int>(digest.size()))
            .bind(2, now - tokenLifetimeMs_);
        if (!q.step()) return std::nullopt;
        user = AuthUser{q.integer(0), q.text(1)};
        lastUsed = q.integer(2);
    }
    // Use keeps a token alive; writing that down once a minute is enough.
    if (now - lastUsed >= tokenRefreshStepMs_) {
        // The last condition keeps a slower request with an older clock reading from moving the
        // time back. If the token was deleted meanwhile, the update touches no row.
        Transaction tx(c, Transaction::Kind::Write);
        c.prepare("UPDATE tokens SET last_used_ms = ? WHERE hash = ? AND last_used_ms < ?")
            .bind(1, now)
            .bindBlob(2, digest.data(), static_cast<int>(digest.size()))
            .bind(3, now)
            .run();
        tx.commit();
    }
    return user;
}

AuthUser Api::requireUser(const httplib::Request& req, Connection& c) {
    auto user = authenticate(req, c);
    if (!user) throw ApiError{401, msg::kUnauthorized};
    return *user;
}

// The role comes from the users row read for this request, so a changed role counts from the next
// request on. No sign-in gives 401, a wrong role 403.
AuthUser Api::requireStaff(const httplib::Request& req, Connection& c) {
    AuthUser user = requireUser(req, c);
    if (user.role != "admin" && user.role != "manager") throw ApiError{403, msg::kForbidden};
    return user;
}

std::string Api::mediaUrl(const std::string& path) const {
    return publicBase_ + "/" + path;
}

// The order matters: empty text must leave before front() is called, and "//" must be tested
// before the single "/". Both "/img/a.png" and "img/a.png" end up as the base followed by
// "/img/a.png".
std::string Api::bannerImageUrl(const std::string& stored) const {
    if (stored.empty() || stored.rfind("http", 0) == 0) return stored;
    if (stored.rfind("//", 0) == 0) return stored;
    if (stored.front() == '/') return publicBase_ + stored;
    return mediaUrl(stored);
}

}  // namespace zs
