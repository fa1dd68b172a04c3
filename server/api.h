#pragma once
// The /api/v1 endpoints. Each handler borrows one database connection for
// the length of its request.
#include "database.h"
#include "http_util.h"
#include "login_limiter.h"
#include "reply_cache.h"
#include "settings.h"

#include <functional>
#include <string>

namespace zs {

struct AuthUser {
    std::int64_t id = 0;
    std::string role;
};

class Api {
public:
    // Reads (or, in a fresh data folder, creates) what sign-in needs and
    // removes expired tokens.
    Api(Database& db, std::string publicBase, const Settings& settings);
    void install(httplib::Server& server);

    // Scheme, host and port in front of every picture path (no trailing "/").
    const std::string& publicBase() const { return publicBase_; }

private:
    using Json = http::Json;
    using Handler = std::function<void(const httplib::Request&, httplib::Response&, Connection&)>;

    void route(httplib::Server& server, const char* method, const std::string& pattern,
               Handler handler);

    // Sign-in of the request: nothing when there is no valid token.
    std::optional<AuthUser> authenticate(const httplib::Request& req, Connection& c);
    AuthUser requireUser(const httplib::Request& req, Connection& c);
    AuthUser requireStaff(const httplib::Request& req, Connection& c);
    std::string mediaUrl(const std::string& path) const;
    // Banner pictures may be stored as full addresses or site-relative paths.
    std::string bannerImageUrl(const std::string& stored) const;

    // catalogue
    void stations(const httplib::Request&, httplib::Response&, Connection&);
    void station(const httplib::Request&, httplib::Response&, Connection&);
    void mapData(const httplib::Request&, httplib::Response&, Connection&);
    void feed(const httplib::Request&, httplib::Response&, Connection&);
    void property(const httplib::Request&, httplib::Response&, Connection&);
    void publicBanners(const httplib::Request&, httplib::Response&, Connection&);
    Json stationJson(Statement& row) const;
    ReplyCache::Entry stationList(Connection& c);
    ReplyCache::Entry feedOfKind(Connection& c, const std::string& kind);

    // accounts
    void registerUser(const httplib::Request&, httplib::Response&, Connection&);
    void login(const httplib::Request&, httplib::Response&, Connection&);
    void forgotPassword(const httplib::Request&, httplib::Response&, Connection&);
    void me(const httplib::Request&, httplib::Response&, Connection&);
    void updateProfile(const httplib::Request&, httplib::Response&, Connection&);
    void logout(const httplib::Request&, httplib::Response&, Connection&);
    Json userJson(Connection& c, std::int64_t id);
    // Inside the caller's write transaction; also clears out expired tokens.
    std::string issueToken(Connection& c, std::int64_t userId);

    // bookings
    void myBookings(const httplib::Request&, httplib::Response&, Connection&);
    void createBooking(const httplib::Request&, httplib::Response&, Connection&);
    void bookingAction(const httplib::Request&, httplib::Response&, Connection&);
    void bookingUpdates(const httplib::Request&, httplib::Response&, Connection&);

    // administration
    void stats(const httplib::Request&, httplib::Response&, Connection&);
    void adminBookings(const httplib::Request&, httplib::Response&, Connection&);
    void adminBanners(const httplib::Request&, httplib::Response&, Connection&);
    void createBanner(const httplib::Request&, httplib::Response&, Connection&);
    void updateBanner(const httplib::Request&, httplib::Response&, Connection&);
    void deleteBanner(const httplib::Request&, httplib::Response&, Connection&);

    Database& db_;
    std::string publicBase_;
    std::int64_t tokenLifetimeMs_;
    // A token's last use is written down at most this often.
    std::int64_t tokenRefreshStepMs_;
    LoginLimiter limiter_;
    // Checked in place of a password hash when the address has no account,
    // so a failed sign-in costs the same either way.
    std::string dummyHash_;
    ReplyCache cache_;
};

// Records one status change of a booking, stamped strictly after every
// earlier change and every "server_time" already handed out (kept in the
// database, so a restart or a clock that steps back changes nothing). Runs
// inside the caller's write transaction.
std::int64_t recordBookingUpdate(Connection& c, std::int64_t bookingId, const std::string& status);

}  // namespace zs
