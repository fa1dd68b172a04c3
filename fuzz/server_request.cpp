// What the reference server reads from a request before it touches its data:
// the path as the router splits and decodes it, the body as a JSON object and
// the fields of every body that carries user input, ids in the path, the
// feed's query values, the bearer token, If-None-Match, Accept-Language and
// the date and time texts. Each reader either gives a value or refuses with a 4xx
// and an Arabic message; nothing else may escape.
#include <string>

#include "clock.h"
#include "http_util.h"
#include "request_readers.h"
#include "router.h"

#include "fuzz_check.h"

using namespace zs;
using zarvel::fuzz::require;

namespace {

// Runs one reader; an ApiError must be a client failure with a message.
template <class Read>
void refusedCleanly(Read&& read) {
    try {
        read();
    } catch (const http::ApiError& error) {
        require(error.status >= 400 && error.status < 500 && !error.message.empty(),
                "a refusal is a 4xx with a message");
    }
}

const clock::Date kToday{2026, 2, 28};

void readBodies(const std::string& text) {
    http::Request req;
    req.body = text;
    for (bool allowEmpty : {false, true}) {
        http::Json body;
        try {
            body = http::parseObject(req, allowEmpty);
        } catch (const http::ApiError& error) {
            require(error.status == 400, "a body that is not an object is a 400");
            continue;
        }
        require(body.is_object(), "a parsed body is an object");
        refusedCleanly([&] {
            const AccountFields fields = readAccountFields(body, true);
            require(!fields.name.empty() && fields.email.find('@') != std::string::npos &&
                        !fields.password.empty(),
                    "an accepted account has a name, an address and a password");
        });
        refusedCleanly([&] { readAccountFields(body, false); });
        refusedCleanly([&] {
            const BookingRequest booking = readBookingRequest(body, kToday);
            require(booking.unitId > 0 && clock::isValidTime(booking.time),
                    "an accepted booking names a unit and a time");
            require(clock::compare(booking.date, kToday) >= 0 &&
                        clock::compare(booking.date, clock::addDays(kToday, 30)) <= 0,
                    "an accepted visit lies within 30 days");
        });
        refusedCleanly([&] {
            const BannerFields banner = readBannerFields(body);
            require(!banner.title.empty(), "an accepted banner has a title");
        });
        refusedCleanly([&] {
            if (const auto since = http::optText(body, "since", "since"))
                clock::parseIsoMicros(*since);
        });
    }
}

void readQuery(const std::string& text) {
    http::Request req;
    req.query = text;
    refusedCleanly([&] {
        const FeedQuery query = readFeedQuery(req);
        require(query.limit >= 1 && query.limit <= 60, "the feed limit lies in 1..60");
        require(!query.type.empty(), "the feed has a kind");
    });
}

// The router either finds a route with decoded parameters free of control
// bytes, or answers 400, 404 or 405.
void routePath(const std::string& text) {
    static const http::Router router = [] {
        http::Router r;
        r.add("GET", "/api/v1/public/stations/:id", [](const http::Request&, http::Response&) {});
        r.add("POST", "/api/v1/bookings/:id/:action", [](const http::Request&, http::Response&) {});
        r.add("GET", "/media/*", [](const http::Request&, http::Response&) {});
        return r;
    }();
    for (const char* method : {"GET", "POST", "HEAD"}) {
        const auto match = router.match(method, text);
        if (!match.route) {
            require(match.status == 400 || match.status == 404 || match.status == 405,
                    "a path without a route is a 400, 404 or 405");
            continue;
        }
        // An encoded "/" stays inside its segment: a parameter may hold one,
        // never a control byte.
        for (const std::string& p : match.params)
            require(!http::hasControlBytes(p), "a parameter holds no control byte");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    readBodies(text);
    readQuery(text);

    if (const auto id = http::parseId(text)) require(*id > 0, "an id is positive");
    routePath(text);
    (void)http::etagMatches(text, "\"0123456789abcdef\"");
    const auto language = http::msg::preferredLanguage(text);
    require(language == http::msg::Language::Arabic || language == http::msg::Language::English,
            "a language is one the server writes");
    require(http::msg::inLanguage(text, http::msg::Language::Arabic) == text,
            "a message in Arabic is the message as written");
    (void)http::msg::inLanguage(text, http::msg::Language::English);
    http::Request req;
    req.headers.add("Authorization", text);
    const std::string token = http::bearerToken(req);
    require(token.size() < text.size() || token.empty(), "a token is part of its header");

    if (const auto micros = clock::parseIsoMicros(text)) (void)clock::isoFromMs(*micros / 1000);
    if (const auto date = clock::parseDate(text))
        require(clock::formatDate(*date) == text, "a date reads back as written");
    (void)clock::isValidTime(text);
    (void)http::charCount(text);
    (void)http::trim(text);
    return 0;
}
