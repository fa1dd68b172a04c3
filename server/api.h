#pragma once
// The /api/v1 endpoints. Each handler borrows one database connection for
// the length of its request.
#include "database.h"
#include "http_util.h"
#include "settings.h"

#include <atomic>
#include <functional>
#include <string>

namespace zs {

struct AuthUser {
    std::int64_t id = 0;
    std::string role;
};

class Api {
public:
    Api(Database& db, std::string publicBase);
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

    // accounts
    void registerUser(const httplib::Request&, httplib::Response&, Connection&);
    void login(const httplib::Request&, httplib::Response&, Connection&);
    void forgotPassword(const httplib::Request&, httplib::Response&, Connection&);
    void me(const httplib::Request&, httplib::Response&, Connection&);
    void updateProfile(const httplib::Request&, httplib::Response&, Connection&);
    void logout(const httplib::Request&, httplib::Response&, Connection&);
    Json userJson(Connection& c, std::int64_t id);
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
    // The newest "server_time" handed out; every later change is stamped
    // after it, so a client polling with it never misses one.
    std::atomic<std::int64_t> lastServerTimeMs_{0};
};

// Records one status change of a booking, stamped strictly after every
// earlier change and every "server_time" already handed out. Runs inside
// the caller's write transaction.
std::int64_t recordBookingUpdate(Connection& c, std::int64_t bookingId, const std::string& status,
                                 std::int64_t notBeforeMs);

}  // namespace zs
