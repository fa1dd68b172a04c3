#pragma once
// The /api/v1 endpoints. Each handler borrows one database connection for
// the length of its request.
#include "database.h"
#include "http_util.h"
#include "login_limiter.h"
#include "reply_cache.h"
#include "router.h"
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
    void install(http::Router& router);

    // Scheme, host and port in front of every picture path (no trailing "/").
    const std::string& publicBase() const { return publicBase_; }

private:
    using Json = http::Json;
    using Request = http::Request;
    using Response = http::Response;
    using Handler = std::function<void(const Request&, Response&, Connection&)>;
    // Catalogue: public reads, answered on the connection's thread. Private:
    // a reply for one person (it needs a token or hands one out), never
    // stored by anyone on the way; answered on the worker pool.
    enum class Kind { Catalogue, Private };

    void route(http::Router& router, const char* method, const std::string& pattern, Kind kind,
               Handler handler);
    // A stored catalogue reply, or 304 when the client holds these very bytes.
    void sendStored(const Request& req, Response& res, const StoredReply& reply) const;

    // Sign-in of the request: nothing when there is no valid token.
    std::optional<AuthUser> authenticate(const Request& req, Connection& c);
    AuthUser requireUser(const Request& req, Connection& c);
    AuthUser requireStaff(const Request& req, Connection& c);
    std::string mediaUrl(const std::string& path) const;
    // Banner pictures may be stored as full addresses or site-relative paths.
    std::string bannerImageUrl(const std::string& stored) const;

    // catalogue
    void stations(const Request&, Response&, Connection&);
    void station(const Request&, Response&, Connection&);
    void mapData(const Request&, Response&, Connection&);
    void feed(const Request&, Response&, Connection&);
    void property(const Request&, Response&, Connection&);
    void publicBanners(const Request&, Response&, Connection&);
    Json stationJson(Statement& row) const;
    ReplyCache::Entry stationList(Connection& c);
    ReplyCache::Entry feedOfKind(Connection& c, const std::string& kind);
    ReplyCache::Entry mapPoints(Connection& c);

    // accounts
    void registerUser(const Request&, Response&, Connection&);
    void login(const Request&, Response&, Connection&);
    void forgotPassword(const Request&, Response&, Connection&);
    void me(const Request&, Response&, Connection&);
    void updateProfile(const Request&, Response&, Connection&);
    void logout(const Request&, Response&, Connection&);
    Json userJson(Connection& c, std::int64_t id);
    // Inside the caller's write transaction; also clears out expired tokens.
    std::string issueToken(Connection& c, std::int64_t userId);

    // bookings
    void myBookings(const Request&, Response&, Connection&);
    void createBooking(const Request&, Response&, Connection&);
    void bookingAction(const Request&, Response&, Connection&);
    void bookingUpdates(const Request&, Response&, Connection&);

    // administration
    void stats(const Request&, Response&, Connection&);
    void adminBookings(const Request&, Response&, Connection&);
    void adminBanners(const Request&, Response&, Connection&);
    void createBanner(const Request&, Response&, Connection&);
    void updateBanner(const Request&, Response&, Connection&);
    void deleteBanner(const Request&, Response&, Connection&);

    Database& db_;
    std::string publicBase_;
    std::int64_t tokenLifetimeMs_;
    // A token's last use is written down at most this often.
    std::int64_t tokenRefreshStepMs_;
    LoginLimiter limiter_;
    RegistrationLimiter registrations_;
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
