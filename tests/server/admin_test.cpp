/*
 * Checks who may use the staff endpoints, what the figures and booking list contain, and how a
 * banner goes from creation to deletion. The access case walks a table of requests and compares
 * database snapshots taken before and after, while the other cases work with admin or manager
 * tokens. The figures and the booking list rely on data being present already, so an empty
 * database would fail them.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

// One request as plain text. The body is null for GET and DELETE rows, which send none.
struct Endpoint {
    const char* method;
    const char* path;
    const char* body;
};

// A new staff endpoint needs a row here to be covered by the access case. POST and PUT rows must
// have a body, because call() builds a string or parses JSON from it.
const Endpoint kStaffEndpoints[] = {
    {"GET", "admin/app-stats", nullptr},
    {"GET", "admin/app-bookings", nullptr},
    {"GET", "admin/app-banners", nullptr},
    {"POST", "admin/app-banners", R"({"title":"x","target_type":"none","active":true})"},
    {"PUT", "admin/app-banners/1", R"({"active":false})"},
    {"DELETE", "admin/app-banners/1", nullptr},
    {"POST", "bookings/1/confirm", "{}"},
    {"POST", "bookings/1/complete", "{}"},
    {"POST", "bookings/1/cancel", "{}"},
};

// POST sends the body text unchanged, while PUT parses it first and so accepts valid JSON only. A
// method other than GET, POST or PUT is sent as DELETE.
Reply call(Client& c, const Endpoint& e, const std::string& token) {
    const std::string m = e.method;
    if (m == "GET") return c.get(e.path, token);
    if (m == "POST") return c.post(e.path, std::string(e.body), token);
    if (m == "PUT") return c.put(e.path, Json::parse(e.body), token);
    return c.del(e.path, token);
}

}  // namespace

TEST(Administration, EveryStaffEndpointRefusesStrangersAndVisitors) {
    Client c = Shared::client();
    const std::string visitor = Shared::visitorToken();
    // Taken before the first request and compared after the last one, so a refused call that still
    // wrote something is noticed, though not which row did it.
    const std::string before = databaseSnapshot(Shared::server().dataDir());
    for (const Endpoint& e : kStaffEndpoints) {
        // Three kinds of stranger: no token, one with the 64 characters of a real token, and one
        // of the wrong shape. All get 401, whereas the visitor's valid token below gets 403 for
        // lacking the role.
        for (const std::string& token :
             {std::string(), std::string(64, 'a'), std::string("not a token")}) {
            Reply r = call(c, e, token);
            EXPECT_EQ(r.status, 401) << e.method << " " << e.path << " token '" << token << "'";
            EXPECT_TRUE(r.hasArabicMessage());
        }
        Reply r = call(c, e, visitor);
        EXPECT_EQ(r.status, 403) << e.method << " " << e.path;
        EXPECT_TRUE(r.hasArabicMessage());
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole snapshots.
    EXPECT_TRUE(databaseSnapshot(Shared::server().dataDir()) == before);
}

TEST(Administration, StatsHaveTheEightFigures) {
    Client c = Shared::client();
    for (const std::string& token : {Shared::adminToken(), Shared::managerToken()}) {
        Reply r = c.get("admin/app-stats", token);
        ASSERT_EQ(r.status, 200);
        const Json& d = r.json["data"];
        for (const char* key :
             {"stations", "properties_available", "properties_total", "bookings_pending",
              "bookings_confirmed", "bookings_today", "devices", "ads_active"})
            EXPECT_TRUE(d[key].is_number_integer()) << key;
        // These are lower bounds, so bookings or devices added by other cases do not break them.
        // The last two need at least one booking for today and one device.
        EXPECT_GE(d["stations"].get<int>(), 6);
        EXPECT_GE(d["properties_total"].get<int>(), 40);
        EXPECT_GT(d["bookings_today"].get<int>(), 0);
        EXPECT_GT(d["devices"].get<int>(), 0);
    }
}

TEST(Administration, BookingListCarriesVisitorAndUnit) {
    Client c = Shared::client();
    Reply r = c.get("admin/app-bookings", Shared::adminToken());
    ASSERT_EQ(r.status, 200);
    std::set<std::string> statuses;
    for (const Json& b : r.json["data"]) {
        for (const char* key : {"reference", "status", "date", "time", "visitor_name",
                                "visitor_phone", "property_title"})
            EXPECT_TRUE(b[key].is_string()) << key;
        EXPECT_TRUE(b["id"].is_number_integer());
        statuses.insert(b["status"].get<std::string>());
    }
    // The set must match exactly: the list needs at least one booking in each of the four states,
    // and a fifth state would fail.
    EXPECT_EQ(statuses, (std::set<std::string>{"pending", "confirmed", "completed", "cancelled"}));
}

// Follows one banner by its id. The title is sent with outer spaces and the target as the number
// 3, and they must come back trimmed and as the text "3".
TEST(Administration, BannerLifecycle) {
    Client c = Shared::client();
    const std::string admin = Shared::adminToken();
    Reply created = c.post("admin/app-banners",
                           Json{{"title", " عرض تجريبي "},
                                {"subtitle", "وصف"},
                                {"image_url", "/media/banners/1.png"},
                                {"target_type", "station"},
                                {"target_value", 3},
                                {"sort_order", 99},
                                {"active", true}},
                           admin);
    ASSERT_EQ(created.status, 201) << created.body;
    const std::string id = std::to_string(created.json["data"]["id"].get<int>());

    // Returns a copy, because the list passed in belongs to a temporary reply that is gone after
    // the statement. A null result means the banner is not in the list.
    auto find = [&](const Json& list) {
        for (const Json& b : list)
            if (std::to_string(b["id"].get<int>()) == id) return b;
        return Json();
    };
    Json listed = find(c.get("admin/app-banners", admin).json["data"]);
    ASSERT_TRUE(listed.is_object());
    EXPECT_EQ(listed["title"], "عرض تجريبي");
    EXPECT_EQ(listed["target_value"], "3");
    EXPECT_EQ(listed["sort_order"], 99);
    EXPECT_EQ(listed["active"], true);
    EXPECT_TRUE(find(c.get("public/app-banners").json["data"]).is_object());

    // Only "active" is sent. The banner must then vanish from the public list but stay in the
    // admin one, where it can be switched on again.
    ASSERT_EQ(c.put("admin/app-banners/" + id, Json{{"active", false}}, admin).status, 200);
    EXPECT_EQ(find(c.get("admin/app-banners", admin).json["data"])["active"], false);
    EXPECT_TRUE(find(c.get("public/app-banners").json["data"]).is_null());

    EXPECT_EQ(c.del("admin/app-banners/" + id, admin).status, 200);
    EXPECT_TRUE(find(c.get("admin/app-banners", admin).json["data"]).is_null());
    // Once deleted, the id counts as unknown for a second delete and for an update alike.
    EXPECT_EQ(c.del("admin/app-banners/" + id, admin).status, 404);
    EXPECT_EQ(c.put("admin/app-banners/" + id, Json{{"active", true}}, admin).status, 404);

    // Each body breaks one rule: an empty title, an unknown target type, a flag sent as text and a
    // sort order sent as text.
    for (const Json& bad :
         {Json{{"title", ""}, {"target_type", "none"}},
          Json{{"title", "x"}, {"target_type", "video"}}, Json{{"title", "x"}, {"active", "true"}},
          Json{{"title", "x"}, {"sort_order", "1"}}}) {
        Reply r = c.post("admin/app-banners", bad, admin);
        EXPECT_EQ(r.status, 422) << bad.dump();
        EXPECT_TRUE(r.hasArabicMessage());
    }
}
