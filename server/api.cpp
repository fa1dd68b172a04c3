/*
 * Ties addresses under /api/v1 to handler methods and runs each in one shared frame: a borrowed
 * connection, thrown errors turned into replies, and a no-store header on private ones. The
 * constructor readies the dummy hash and clears expired tokens before install fills the router.
 * requireStaff builds on requireUser, and that on authenticate, which looks the bearer token up by
 * its digest. The registered handlers point back to this object, so it must outlive their use by
 * the router.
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

constexpr const char* kDummyHashKey = "dummy_password_hash";

// The stored dummy hash, made once per data folder with the parameters of
// every other hash.
std::string dummyHash(Database& db) {
    auto lease = db.acquire();
    Connection& c = **lease;
    {
        // The inner scope ends the read statement before the write transaction starts on the same
        // connection.
        auto q = c.prepare("SELECT value FROM meta WHERE key = ?");
        q.bind(1, kDummyHashKey);
        if (q.step()) return q.text(0);
    }
    // The token is dropped once hashed; only the hash is stored. Hashing comes before the
    // transaction, so its cost is not spent inside a write.
    const std::string hash = crypto::hashPassword(crypto::newToken());
    Transaction tx(c, Transaction::Kind::Write);
    c.prepare("INSERT OR IGNORE INTO meta (key, value) VALUES (?, ?)")
        .bind(1, kDummyHashKey)
        .bind(2, hash)
        .run();
    tx.commit();
    return hash;
}

}  // namespace

// The refresh step is a tenth of the lifetime, capped at a minute: a lifetime of 300000 ms gives
// 30000, one of 600000 ms or more gives 60000. A recorded last use may lag by about that step, so
// a token can lapse early by about a tenth of its lifetime at worst.
Api::Api(Database& db, std::string publicBase, const Settings& settings)
    : db_(db),
      publicBase_(std::move(publicBase)),
      tokenLifetimeMs_(settings.tokenLifetimeMs),
      tokenRefreshStepMs_(std::min<std::int64_t>(60 * 1000, settings.tokenLifetimeMs / 10)),
      limiter_({settings.loginLimitPair, settings.loginLimitAccount, settings.loginLimitAddress,
                settings.loginWindowMs}),
      registrations_(settings.registerLimitAddress, settings.registerWindowMs),
      dummyHash_(dummyHash(db)) {
    // The bound mirrors the one in authenticate: a token last used exactly one lifetime ago is
    // deleted here and refused there.
    auto lease = db_.acquire();
    Transaction tx(**lease, Transaction::Kind::Write);
    (*lease)
        ->prepare("DELETE FROM tokens WHERE last_used_ms <= ?")
        .bind(1, clock::nowMs() - tokenLifetimeMs_)
        .run();
    tx.commit();
}

void Api::route(http::Router& router, const char* method, const std::string& pattern, Kind kind,
                Handler handler) {
    auto wrapped = [this, kind, handler = std::move(handler)](const Request& req, Response& res) {
        try {
            // Taken inside the try, so the lease has ended before a catch clause writes the error
            // reply.
            auto lease = db_.acquire();
            handler(req, res, **lease);
        } catch (const ApiError& e) {
            http::sendError(res, e.status, e.message);
        } catch (const std::exception& e) {
            // The detail stays in the server's own log, never in the reply.
            std::fprintf(stderr, "zarvel-server: %s %s failed: %s\n", req.method.c_str(),
                         req.path.c_str(), e.what());
            http::sendError(res, 500, msg::kServer);
        }
        // Set after the catch clauses, so a 401 or 500 on a private route carries it too.
        if (kind == Kind::Private) res.headers.set("Cache-Control", "no-store");
    };
    router.add(method, "/api/v1/" + pattern, std::move(wrapped),
               kind == Kind::Catalogue ? http::Work::Inline : http::Work::Blocking);
}

void Api::install(http::Router& router) {
    auto h = [this](void (Api::*fn)(const Request&, Response&, Connection&)) {
        return [this, fn](const Request& req, Response& res, Connection& c) {
            (this->*fn)(req, res, c);
        };
    };
    // The kind decides only the cache header and where the work runs. It checks no token: a
    // handler that needs a signed-in or staff caller has to call requireUser or requireStaff
    // itself.
    constexpr Kind kCatalogue = Kind::Catalogue, kPrivate = Kind::Private;
    route(router, "GET", "public/stations", kCatalogue, h(&Api::stations));
    route(router, "GET", "public/stations/:id", kCatalogue, h(&Api::station));
    route(router, "GET", "public/map-data", kCatalogue, h(&Api::mapData));
    route(router, "GET", "public/app-properties", kCatalogue, h(&Api::feed));
    route(router, "GET", "public/properties/:id", kCatalogue, h(&Api::property));
    route(router, "GET", "public/app-banners", kCatalogue, h(&Api::publicBanners));

    route(router, "POST", "auth/register", kPrivate, h(&Api::registerUser));
    route(router, "POST", "auth/login", kPrivate, h(&Api::login));
    route(router, "POST", "auth/forgot-password", kPrivate, h(&Api::forgotPassword));
    route(router, "GET", "auth/me", kPrivate, h(&Api::me));
    route(router, "GET", "auth/profile", kPrivate, h(&Api::me));
    route(router, "PUT", "auth/profile", kPrivate, h(&Api::updateProfile));
    route(router, "POST", "auth/logout", kPrivate, h(&Api::logout));

    route(router, "GET", "bookings", kPrivate, h(&Api::myBookings));
    route(router, "POST", "bookings", kPrivate, h(&Api::createBooking));
    route(router, "POST", "bookings/:id/:action", kPrivate, h(&Api::bookingAction));
    route(router, "POST", "push/booking-updates", kPrivate, h(&Api::bookingUpdates));

    route(router, "GET", "admin/app-stats", kPrivate, h(&Api::stats));
    route(router, "GET", "admin/app-bookings", kPrivate, h(&Api::adminBookings));
    route(router, "GET", "admin/app-banners", kPrivate, h(&Api::adminBanners));
    route(router, "POST", "admin/app-banners", kPrivate, h(&Api::createBanner));
    route(router, "PUT", "admin/app-banners/:id", kPrivate, h(&Api::updateBanner));
    route(router, "DELETE", "admin/app-banners/:id", kPrivate, h(&Api::deleteBanner));
}

void Api::sendStored(const Request& req, Response& res, const StoredReply& reply) const {
    // Set before the comparison so that a 304 carries the tag as well.
    res.headers.set("ETag", reply.etag);
    if (const auto held = req.headers.find("If-None-Match");
        held && http::etagMatches(*held, reply.etag)) {
        res.status = 304;
        return;
    }
    http::sendShared(res, 200, reply.body);
}

std::optional<AuthUser> Api::authenticate(const Request& req, Connection& c) {
    const std::string token = http::bearerToken(req);
    if (token.empty() || token.size() > 256) return std::nullopt;
    const std::string digest = crypto::tokenDigest(token);
    const std::int64_t now = clock::nowMs();
    AuthUser user;
    std::int64_t lastUsed = 0;
    {
        // The join also turns away a token whose user row is gone.
        auto q = c.prepare(
            "SELECT u.id, u.role, t.last_used_ms FROM tokens t JOIN users u ON u.id = t.user_id "
            "WHERE t.hash = ? AND t.last_used_ms > ?");
        q.bindBlob(1, digest.data(), static_cast<int>(digest.size()))
            .bind(2, now - tokenLifetimeMs_);
        if (!q.step()) return std::nullopt;
        user = AuthUser{q.integer(0), q.text(1)};
        lastUsed = q.integer(2);
    }
    // Use keeps a token alive; writing that down once a minute is enough.
    if (now - lastUsed >= tokenRefreshStepMs_) {
        Transaction tx(c, Transaction::Kind::Write);
        // The last condition keeps a slower request from moving the time back behind a later one.
        // If the token was deleted meanwhile, no row matches and none is created.
        c.prepare("UPDATE tokens SET last_used_ms = ? WHERE hash = ? AND last_used_ms < ?")
            .bind(1, now)
            .bindBlob(2, digest.data(), static_cast<int>(digest.size()))
            .bind(3, now)
            .run();
        tx.commit();
    }
    return user;
}

AuthUser Api::requireUser(const Request& req, Connection& c) {
    auto user = authenticate(req, c);
    if (!user) throw ApiError{401, msg::kUnauthorized};
    return *user;
}

AuthUser Api::requireStaff(const Request& req, Connection& c) {
    AuthUser user = requireUser(req, c);
    // The role was read from the users table for this request, so a changed role counts from the
    // next one. A caller without a valid token has already got 401.
    if (user.role != "admin" && user.role != "manager") throw ApiError{403, msg::kForbidden};
    return user;
}

std::string Api::mediaUrl(const std::string& path) const {
    return publicBase_ + "/" + path;
}

std::string Api::bannerImageUrl(const std::string& stored) const {
    // The empty test comes first because front() below needs at least one character. The prefix
    // test lets https addresses through too.
    if (stored.empty() || stored.rfind("http", 0) == 0) return stored;
    // Must precede the single-slash test, or //host/a.png would get the public base put in front.
    if (stored.rfind("//", 0) == 0) return stored;
    if (stored.front() == '/') return publicBase_ + stored;
    // mediaUrl adds the slash, so media/a.png and /media/a.png give the same address.
    return mediaUrl(stored);
}

}  // namespace zs
