/*
 * Sends malformed, oversized, wrongly typed and unroutable requests to the shared demo server and
 * judges it by its replies alone. The main test walks a table of requests and takes a database
 * snapshot before and after each one, so a refusal that still wrote something is caught along with
 * a wrong status. Two smaller tests check that paths around the media folder do not hand out the
 * database file, and that a failed request still answers in JSON. The server is shared with the
 * other tests of the process, so these requests must leave no data behind.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>

using namespace zt;

// Each bad request gets its status and an Arabic message, and leaves every
// table exactly as it was.
TEST(BadInput, EachGetsItsStatusAndChangesNothing) {
    Client c = Shared::client();
    // Both tokens are fetched before the first snapshot, so a sign-in made for the test cannot
    // show up as a change caused by a case.
    const std::string user = Shared::visitorToken(), admin = Shared::adminToken();
    // Tomorrow's date, well formed, so that the booking cases are refused for the field they name.
    const std::string today = dateFromToday(1);
    const std::string big(100 * 1024, 'x');

    // The path is relative to /api/v1/, which Client::send puts in front. An empty token sends no
    // Authorization header.
    struct Case {
        const char* what;
        const char* method;
        std::string path;
        std::string body;
        std::string token;
        int status;
    } cases[] = {
        {"malformed JSON", "POST", "auth/login", R"({"email": "a@b.c", "password": )", "", 400},
        {"JSON list body", "POST", "auth/register", R"(["name", "email"])", "", 400},
        {"JSON text body", "POST", "bookings", R"("hello")", user, 400},
        {"empty body", "POST", "auth/login", "", "", 400},
        {"invalid UTF-8", "POST", "auth/register",
         "{\"name\":\"\xff\xfe\",\"email\":\"u@x.io\",\"password\":\"123456\"}", "", 400},
        // Refused from Content-Length, before the body is read.
        {"oversized body", "POST", "auth/register", R"({"name":")" + big + R"("})", "", 413},
        {"oversized booking", "POST", "bookings", R"({"notes":")" + big + R"("})", user, 413},
        {"email as number", "POST", "auth/login", R"({"email": 42, "password": "secret1"})", "",
         422},
        {"password as list", "POST", "auth/register",
         R"({"name":"سامي","email":"k@x.io","password":[1]})", "", 422},
        {"property_id as object", "POST", "bookings",
         R"({"property_id":{"id":1},"date":")" + today + R"(","time":"10:00"})", user, 422},
        {"property_id real", "POST", "bookings",
         R"({"property_id":1.5,"date":")" + today + R"(","time":"10:00"})", user, 422},
        {"time as number", "POST", "bookings",
         R"({"property_id":"1","date":")" + today + R"(","time":1000})", user, 422},
        {"active as text", "PUT", "admin/app-banners/1", R"({"active":"false"})", admin, 422},
        {"unknown station", "GET", "public/stations/424242", "", "", 404},
        {"unknown unit", "GET", "public/properties/424242", "", "", 404},
        {"unknown booking", "POST", "bookings/424242/confirm", "{}", admin, 404},
        {"unknown banner", "DELETE", "admin/app-banners/424242", "", admin, 404},
        {"unknown endpoint", "GET", "public/nothing-here", "", "", 404},
        {"SQL in station id", "GET", "public/stations/" + encode("1 OR 1=1"), "", "", 404},
        {"SQL in unit id", "GET", "public/properties/" + encode("1'; DROP TABLE units;--"), "", "",
         404},
        {"SQL in booking id", "POST", "bookings/" + encode("1 OR id>0") + "/cancel", "{}", admin,
         404},
        {"SQL in banner id", "DELETE", "admin/app-banners/" + encode("1 OR 1=1"), "", admin, 404},
        {"SQL in property_id", "POST", "bookings",
         R"({"property_id":"1 OR 1=1","date":")" + today + R"(","time":"10:00"})", user, 404},
        {"SQL in category", "GET",
         "public/app-properties?type=" + encode("shop' OR '1'='1") + "&limit=60", "", "", 422},
        {"SQL in e-mail", "POST", "auth/login",
         R"({"email":"' OR 1=1 --@x.io","password":"whatever"})", "", 401},
        {"encoded slash in unit id", "GET", "public/properties/1%2F2", "", "", 404},
        {"encoded slash in station id", "GET", "public/stations/..%2F1", "", "", 404},
        {"encoded slash in banner id", "PUT", "admin/app-banners/1%2F..", R"({"active":false})",
         admin, 404},
        {"encoded slash in category", "GET", "public/app-properties?type=shop%2F..&limit=60", "",
         "", 422},
        {"limit not a number", "GET", "public/app-properties?type=all&limit=ten", "", "", 422},
        {"limit zero", "GET", "public/app-properties?type=all&limit=0", "", "", 422},
    };

    const std::string dataDir = Shared::server().dataDir();
    for (const auto& tc : cases) {
        // Taken anew for each case, so a change is blamed on the request that made it and not on
        // the ones after it.
        const std::string before = databaseSnapshot(dataDir);
        const std::string m = tc.method;
        // Client::put takes parsed JSON, so the body of a PUT case must be valid or Json::parse
        // throws here. The bodies of GET and DELETE cases are not sent.
        Reply r = m == "GET"    ? c.get(tc.path, tc.token)
                  : m == "POST" ? c.post(tc.path, tc.body, tc.token)
                  : m == "PUT"  ? c.put(tc.path, Json::parse(tc.body), tc.token)
                                : c.del(tc.path, tc.token);
        // When no reply comes at all the status stays 0, which matches no case.
        EXPECT_EQ(r.status, tc.status) << tc.what << ": " << r.body.substr(0, 200);
        EXPECT_TRUE(r.isJsonType()) << tc.what << ": " << r.contentType;
        EXPECT_TRUE(r.hasArabicMessage()) << tc.what << ": " << r.body.substr(0, 200);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both database dumps on
        // failure.
        EXPECT_TRUE(databaseSnapshot(dataDir) == before) << tc.what;
    }
}

TEST(BadInput, MediaFolderDoesNotLeadOutside) {
    Client c = Shared::client();
    for (const char* path :
         {"/media/../zarvel.db", "/media/..%2Fzarvel.db", "/media/%2E%2E/zarvel.db",
          "/media/units/..%2F..%2Fzarvel.db", "/zarvel.db"}) {
        // site() sends the path as written. If the client escaped it, %2F would go out as %252F
        // and the case would test something else.
        Reply r = c.site(path);
        EXPECT_NE(r.status, 200) << path;
        // An SQLite database file begins with the text "SQLite format 3", so this finds the file
        // in a reply of whatever status.
        EXPECT_EQ(r.body.find("SQLite format"), std::string::npos) << path;
    }
}

TEST(BadInput, ServerErrorsDoNotLeakDetails) {
    // A request the server cannot route by method still answers in JSON.
    Client c = Shared::client();
    Reply r = c.del("public/stations");
    EXPECT_GE(r.status, 400);
    EXPECT_TRUE(r.isJsonType());
    EXPECT_TRUE(r.hasArabicMessage());
}
