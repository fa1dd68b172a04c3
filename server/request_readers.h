#pragma once
// What the endpoints read from a request before they touch the database: the
// feed's query values and the fields of the bodies that carry user input. Each
// reader throws ApiError (422, 404) with the reply's Arabic message, exactly as
// its handler answers; the handlers call these, and so do the fuzz targets.
#include "clock.h"
#include "http_util.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zs {

// GET public/app-properties: "type" (all or a unit kind) and "limit" (1 and up,
// capped at 60).
struct FeedQuery {
    std::string type;
    int limit = 0;
};
FeedQuery readFeedQuery(const http::Request& req);

// POST auth/register (with the password) and PUT auth/profile (without).
struct AccountFields {
    std::string name;
    std::string email;
    std::optional<std::string> phone;
    std::string password;
};
AccountFields readAccountFields(const http::Json& body, bool withPassword);

// POST bookings; the date must lie from `today` to 30 days after it.
struct BookingRequest {
    std::int64_t unitId = 0;
    clock::Date date;
    std::string time;
    std::optional<std::string> notes;
};
BookingRequest readBookingRequest(const http::Json& body, clock::Date today);

// POST admin/app-banners.
struct BannerFields {
    std::string title;
    std::string subtitle;
    std::string imageUrl;
    std::string targetType;
    std::string targetValue;
    std::optional<std::int64_t> sortOrder;
    std::optional<bool> active;
};
BannerFields readBannerFields(const http::Json& body);

}  // namespace zs
