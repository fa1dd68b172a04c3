/*
 * Covers visit bookings from creation through staff actions to the polling by which a visitor
 * learns of changes. Helpers pick units from the listing by status, and each case registers its
 * own users, so that lists and counts hold only what that case made. Staff tokens move bookings
 * between states, and the owner's token reads the result. The units needed, one for each status
 * used and one that is blocked, must already be in the data.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <regex>

using namespace zt;

namespace {

// Units of the demo data by status (the seed is deterministic).
std::string unitWithStatus(Client& c, const std::string& status) {
    // Json(...) copies the list out of the temporary reply, which would otherwise be destroyed
    // before the loop reads it. The first match wins, and an empty string means none was found
    // among the 60 units asked for.
    for (const Json& u : Json(c.get("public/app-properties?type=all&limit=60").json["data"]))
        if (u["status"] == status) return std::to_string(u["id"].get<int>());
    return {};
}

// Reads units one at a time by id, since the flag is taken from the detail reply. Ids without a
// unit are skipped, and a blocked unit with an id above 60 would not be found.
std::string blockedUnit(Client& c) {
    for (int id = 1; id <= 60; ++id) {
        Reply u = c.get("public/properties/" + std::to_string(id));
        if (u.status == 200 && u.json["data"]["blocked"] == true) return std::to_string(id);
    }
    return {};
}

// The unit id is sent as text. The numeric form is also accepted and has its own row in the
// creation rules.
Json booking(const std::string& unit, const std::string& date, const std::string& time = "10:00") {
    return Json{{"property_id", unit}, {"date", date}, {"time", time}};
}

}  // namespace

TEST(Bookings, CreationGivesAReferenceAndOnlyTheOwnerSeesIt) {
    Client c = Shared::client();
    const std::string owner = Shared::newUserToken("owner"), other = Shared::newUserToken("other");
    const std::string unit = unitWithStatus(c, "available");
    // 21:05 differs from the helper's default of 10:00, so the time read back must be the one that
    // was sent.
    Json body = booking(unit, dateFromToday(1), "21:05");
    body["notes"] = "  أفضل الفترة المسائية  ";
    Reply r = c.post("bookings", body, owner);
    ASSERT_EQ(r.status, 201) << r.body;
    const std::string reference = r.json["data"]["reference"];
    // regex_match has to cover the whole string: "ZR-" and exactly six digits, with nothing before
    // or after.
    EXPECT_TRUE(std::regex_match(reference, std::regex("ZR-\\d{6}"))) << reference;

    Reply mine = c.get("bookings", owner);
    // The owner is a new user, so exactly one booking is expected, and the assertion guards the
    // [0] below.
    ASSERT_EQ(mine.json["data"].size(), 1u);
    const Json& b = mine.json["data"][0];
    EXPECT_EQ(b["reference"], reference);
    EXPECT_EQ(b["status"], "pending");
    EXPECT_EQ(b["date"], dateFromToday(1));
    EXPECT_EQ(b["time"], "21:05");
    EXPECT_EQ(b["notes"], "أفضل الفترة المسائية");
    EXPECT_TRUE(b["property_name"].is_string());
    EXPECT_TRUE(b["station_name"].is_string());

    // Another signed-in user gets an empty list, while a request without a token is refused
    // outright.
    EXPECT_TRUE(c.get("bookings", other).json["data"].empty());
    EXPECT_EQ(c.get("bookings").status, 401);
}

// Dates are accepted from today up to and including thirty days ahead, so the rows sit on both
// edges: 0 and 30 pass, -1 and 31 do not. Times run from "00:00" and need two digits for the hour,
// which leaves out "24:00" and "9:05". Available and reserved units can be booked; rented,
// blocked, coming-soon and maintenance units cannot.
TEST(Bookings, CreationRules) {
    Client c = Shared::client();
    const std::string token = Shared::newUserToken("rules");
    const std::string available = unitWithStatus(c, "available"),
                      reserved = unitWithStatus(c, "reserved"),
                      rented = unitWithStatus(c, "rented"),
                      maintenance = unitWithStatus(c, "maintenance"),
                      soon = unitWithStatus(c, "coming_soon"), blocked = blockedUnit(c);
    // An empty id would turn the blocked row into a test of a missing unit, so the case stops here
    // instead.
    ASSERT_FALSE(blocked.empty());
    struct Case {
        const char* what;
        Json body;
        int status;
    } cases[] = {
        {"today", booking(available, dateFromToday(0)), 201},
        {"thirty days ahead", booking(available, dateFromToday(30)), 201},
        {"reserved unit", booking(reserved, dateFromToday(2)), 201},
        {"numeric unit id",
         Json{{"property_id", std::stoi(available)}, {"date", dateFromToday(3)}, {"time", "00:00"}},
         201},
        {"yesterday", booking(available, dateFromToday(-1)), 422},
        {"thirty-one days ahead", booking(available, dateFromToday(31)), 422},
        {"date without padding", booking(available, "2027-1-5"), 422},
        {"date that does not exist", booking(available, "2027-02-30"), 422},
        {"time past midnight", booking(available, dateFromToday(1), "24:00"), 422},
        {"time without padding", booking(available, dateFromToday(1), "9:05"), 422},
        {"time with seconds", booking(available, dateFromToday(1), "09:05:00"), 422},
        {"rented unit", booking(rented, dateFromToday(1)), 422},
        {"unit under maintenance", booking(maintenance, dateFromToday(1)), 422},
        {"unit coming soon", booking(soon, dateFromToday(1)), 422},
        {"blocked unit", booking(blocked, dateFromToday(1)), 422},
        {"unknown unit", booking("999999", dateFromToday(1)), 404},
        {"missing date", Json{{"property_id", available}, {"time", "10:00"}}, 422},
        {"date as number", Json{{"property_id", available}, {"date", 20270105}, {"time", "10:00"}},
         422},
        {"notes as list",
         Json{{"property_id", available},
              {"date", dateFromToday(1)},
              {"time", "10:00"},
              {"notes", Json::array()}},
         422},
    };
    // Counts the bookings the server really accepted, four if every row behaves. The comparison
    // with the user's list then shows that no refused request left a booking behind.
    size_t created = 0;
    for (const auto& tc : cases) {
        Reply r = c.post("bookings", tc.body, token);
        EXPECT_EQ(r.status, tc.status) << tc.what << ": " << r.body;
        if (r.status >= 400) {
            EXPECT_TRUE(r.hasArabicMessage()) << tc.what;
        }
        if (r.status == 201) ++created;
    }
    EXPECT_EQ(c.get("bookings", token).json["data"].size(), created);
    EXPECT_EQ(c.post("bookings", booking(available, dateFromToday(1))).status, 401);
}

// Runs each path on a new booking and checks the state after every step, including refused ones. A
// pending booking can be confirmed or cancelled, and a confirmed one completed or cancelled.
// Completed and cancelled are final.
TEST(Bookings, ActionsFollowTheStateMachine) {
    Client c = Shared::client();
    const std::string user = Shared::newUserToken("machine"), admin = Shared::adminToken();
    const std::string unit = unitWithStatus(c, "available");
    // Every call books the same unit, day and time for the same user, so the case also depends on
    // the server accepting such repeats.
    auto create = [&] {
        Reply r = c.post("bookings", booking(unit, dateFromToday(4)), user);
        return std::to_string(r.json["data"]["id"].get<int>());
    };
    struct Step {
        const char* action;
        int status;
        // The state expected after the step. For a 422 it equals the state before, as with
        // "complete" on a pending booking, which stays "pending".
        const char* after;
    };
    const std::vector<std::vector<Step>> paths = {
        {{"complete", 422, "pending"},
         {"confirm", 200, "confirmed"},
         {"confirm", 422, "confirmed"},
         {"complete", 200, "completed"},
         {"cancel", 422, "completed"}},
        {{"cancel", 200, "cancelled"},
         {"confirm", 422, "cancelled"},
         {"complete", 422, "cancelled"}},
        {{"confirm", 200, "confirmed"}, {"cancel", 200, "cancelled"}, {"cancel", 422, "cancelled"}},
    };
    for (const auto& path : paths) {
        const std::string id = create();
        for (const Step& s : path) {
            Reply r = c.post("bookings/" + id + "/" + s.action, std::string("{}"), admin);
            EXPECT_EQ(r.status, s.status) << id << " " << s.action;
            if (r.status != 200) {
                EXPECT_TRUE(r.hasArabicMessage());
            }
            // The user gains a booking with each path, so [0] is the right one only because the
            // list puts the newest first.
            EXPECT_EQ(c.get("bookings", user).json["data"][0]["status"], s.after)
                << id << " " << s.action;
        }
    }
    const std::string id = create();
    // An unknown action and an unknown booking both give 404, unlike the 422 for a known action in
    // the wrong state.
    EXPECT_EQ(c.post("bookings/" + id + "/approve", std::string("{}"), admin).status, 404);
    EXPECT_EQ(c.post("bookings/999999/confirm", std::string("{}"), admin).status, 404);
    // The manager role may act too; the booking's owner may not.
    EXPECT_EQ(c.post("bookings/" + id + "/confirm", std::string(), Shared::managerToken()).status,
              200);
    // The booking is confirmed by now, a state from which staff can cancel, so the 403 comes from
    // the caller's role and not from the state.
    EXPECT_EQ(c.post("bookings/" + id + "/cancel", std::string("{}"), user).status, 403);
}

// Each reply's server_time is the "since" of the next poll. The case walks this chain from t0 to
// t1, with one change of state in each interval, and expects each change exactly once.
TEST(Bookings, UpdatesAfterSinceAndServerTimeAcceptedBack) {
    Client c = Shared::client();
    const std::string user = Shared::newUserToken("sync"),
                      other = Shared::newUserToken("sync-other");
    const std::string admin = Shared::adminToken();
    const std::string unit = unitWithStatus(c, "available");

    // The user has no bookings yet, so this poll serves to obtain the first cursor.
    Reply first = c.post("/push/booking-updates", Json{{"since", "2020-01-01T00:00:00.000"}}, user);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.json["success"], true);
    EXPECT_TRUE(first.json["data"]["updates"].empty());  // creation is not a change
    const std::string t0 = first.json["data"]["server_time"];
    // The cursor must have three decimals and an explicit zone offset, as in
    // 2027-01-05T10:00:00.000+02:00, so it names one instant whatever the server's zone.
    EXPECT_TRUE(
        std::regex_match(t0, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)")))
        << t0;

    Reply mine = c.post("bookings", booking(unit, dateFromToday(2), "18:30"), user);
    // A second user's booking is confirmed in the same interval, so a poll that failed to filter
    // by owner would return two updates below.
    Reply theirs = c.post("bookings", booking(unit, dateFromToday(2)), other);
    const std::string id = std::to_string(mine.json["data"]["id"].get<int>());
    ASSERT_EQ(c.post("bookings/" + id + "/confirm", std::string("{}"), admin).status, 200);
    ASSERT_EQ(
        c.post("bookings/" + std::to_string(theirs.json["data"]["id"].get<int>()) + "/confirm",
               std::string("{}"), admin)
            .status,
        200);

    Reply second = c.post("push/booking-updates", Json{{"since", t0}}, user);
    ASSERT_EQ(second.json["data"]["updates"].size(), 1u) << second.body;
    const Json& u = second.json["data"]["updates"][0];
    EXPECT_EQ(u["reference"], mine.json["data"]["reference"]);
    EXPECT_EQ(u["status"], "confirmed");
    EXPECT_EQ(u["visit_date"], dateFromToday(2));
    EXPECT_EQ(u["visit_time"], "18:30");

    const std::string t1 = second.json["data"]["server_time"];
    // Nothing has changed since t1, and the confirmation already delivered must not come again.
    EXPECT_TRUE(
        c.post("push/booking-updates", Json{{"since", t1}}, user).json["data"]["updates"].empty());
    ASSERT_EQ(c.post("bookings/" + id + "/complete", std::string("{}"), admin).status, 200);
    Reply third = c.post("push/booking-updates", Json{{"since", t1}}, user);
    ASSERT_EQ(third.json["data"]["updates"].size(), 1u);
    EXPECT_EQ(third.json["data"]["updates"][0]["status"], "completed");

    // Naive times (server zone) with micro- or milliseconds, and UTC, are read too.
    for (const char* since :
         {"2020-01-01T00:00:00.123456", "2020-01-01T00:00:00.123", "2020-01-01T00:00:00Z"}) {
        Reply all = c.post("push/booking-updates", Json{{"since", since}}, user);
        EXPECT_EQ(all.status, 200) << since;
        // Two updates come from a single booking: one for its confirmation and one for its
        // completion. The poll thus lists changes, not just the latest state, and the creation is
        // not among them.
        EXPECT_EQ(all.json["data"]["updates"].size(), 2u) << since;
    }
    // A word, a number and a month 13 are each refused, so a bad cursor is not quietly read as
    // "from the beginning".
    for (const Json& bad : {Json{{"since", "yesterday"}}, Json{{"since", 5}},
                            Json{{"since", "2020-13-01T00:00:00"}}}) {
        Reply r = c.post("push/booking-updates", bad, user);
        EXPECT_EQ(r.status, 422) << bad.dump();
        EXPECT_TRUE(r.hasArabicMessage());
    }
    // The cursor is valid here, so the missing token alone causes the 401.
    EXPECT_EQ(c.post("push/booking-updates", Json{{"since", t0}}).status, 401);
}
