#include "api.h"

#include "clock.h"
#include "crypto.h"

#include <algorithm>
#include <cstdio>

namespace zs {

using http::ApiError;
namespace msg = http::msg;

Api::Api(Database& db, std::string publicBase) : db_(db), publicBase_(std::move(publicBase)) {}

void Api::route(httplib::Server& server, const char* method, const std::string& pattern,
                Handler handler) {
    auto wrapped = [this, handler = std::move(handler)](const httplib::Request& req,
                                                        httplib::Response& res) {
        try {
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
    };
    const std::string full = "/api/v1/" + pattern;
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

void Api::install(httplib::Server& server) {
    auto h = [this](void (Api::*fn)(const httplib::Request&, httplib::Response&, Connection&)) {
        return [this, fn](const httplib::Request& req, httplib::Response& res, Connection& c) {
            (this->*fn)(req, res, c);
        };
    };
    route(server, "GET", "public/stations", h(&Api::stations));
    route(server, "GET", R"(public/stations/([^/]+))", h(&Api::station));
    route(server, "GET", "public/map-data", h(&Api::mapData));
    route(server, "GET", "public/app-properties", h(&Api::feed));
    route(server, "GET", R"(public/properties/([^/]+))", h(&Api::property));
    route(server, "GET", "public/app-banners", h(&Api::publicBanners));

    route(server, "POST", "auth/register", h(&Api::registerUser));
    route(server, "POST", "auth/login", h(&Api::login));
    route(server, "POST", "auth/forgot-password", h(&Api::forgotPassword));
    route(server, "GET", "auth/me", h(&Api::me));
    route(server, "GET", "auth/profile", h(&Api::me));
    route(server, "PUT", "auth/profile", h(&Api::updateProfile));
    route(server, "POST", "auth/logout", h(&Api::logout));

    route(server, "GET", "bookings", h(&Api::myBookings));
    route(server, "POST", "bookings", h(&Api::createBooking));
    route(server, "POST", R"(bookings/([^/]+)/([^/]+))", h(&Api::bookingAction));
    route(server, "POST", "push/booking-updates", h(&Api::bookingUpdates));

    route(server, "GET", "admin/app-stats", h(&Api::stats));
    route(server, "GET", "admin/app-bookings", h(&Api::adminBookings));
    route(server, "GET", "admin/app-banners", h(&Api::adminBanners));
    route(server, "POST", "admin/app-banners", h(&Api::createBanner));
    route(server, "PUT", R"(admin/app-banners/([^/]+))", h(&Api::updateBanner));
    route(server, "DELETE", R"(admin/app-banners/([^/]+))", h(&Api::deleteBanner));
}

std::optional<AuthUser> Api::authenticate(const httplib::Request& req, Connection& c) {
    const std::string token = http::bearerToken(req);
    if (token.empty() || token.size() > 256) return std::nullopt;
    const std::string digest = crypto::tokenDigest(token);
    auto q = c.prepare(
        "SELECT u.id, u.role FROM tokens t JOIN users u ON u.id = t.user_id WHERE t.hash = ?");
    q.bindBlob(1, digest.data(), static_cast<int>(digest.size()));
    if (!q.step()) return std::nullopt;
    return AuthUser{q.integer(0), q.text(1)};
}

AuthUser Api::requireUser(const httplib::Request& req, Connection& c) {
    auto user = authenticate(req, c);
    if (!user) throw ApiError{401, msg::kUnauthorized};
    return *user;
}

AuthUser Api::requireStaff(const httplib::Request& req, Connection& c) {
    AuthUser user = requireUser(req, c);
    if (user.role != "admin" && user.role != "manager") throw ApiError{403, msg::kForbidden};
    return user;
}

std::string Api::mediaUrl(const std::string& path) const {
    return publicBase_ + "/" + path;
}

std::string Api::bannerImageUrl(const std::string& stored) const {
    if (stored.empty() || stored.rfind("http", 0) == 0) return stored;
    if (stored.rfind("//", 0) == 0) return stored;
    if (stored.front() == '/') return publicBase_ + stored;
    return mediaUrl(stored);
}

std::int64_t recordBookingUpdate(Connection& c, std::int64_t bookingId, const std::string& status,
                                 std::int64_t notBeforeMs) {
    auto last = c.prepare("SELECT COALESCE(MAX(changed_ms), 0) FROM booking_updates");
    last.step();
    std::int64_t stamp = clock::nowMs();
    stamp = std::max({stamp, last.integer(0) + 1, notBeforeMs + 1});
    c.prepare("INSERT INTO booking_updates (booking_id, status, changed_ms) VALUES (?, ?, ?)")
        .bind(1, bookingId)
        .bind(2, status)
        .bind(3, stamp)
        .run();
    return stamp;
}

}  // namespace zs
