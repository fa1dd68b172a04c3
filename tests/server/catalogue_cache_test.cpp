// The feed and the station list are answered from stored replies; any change
// to what they show reaches the next request, whichever statement made it.
#include "database.h"
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zt;

namespace {

// The checks look units up by id in this reply, so it asks for 60, the most the feed test accepts
// in one reply.
const char* kFeed = "public/app-properties?type=all&limit=60";

// Gives a null Json when no item has the id, which the hidden-unit case tests for with is_null().
// The item is returned by value, so it outlives the temporary list that feed() or stations() hands
// in.
Json find(const Json& list, std::int64_t id) {
    for (const Json& item : list)
        if (item["id"] == id) return item;
    return Json();
}

}  // namespace

TEST(CatalogueCache, ShorterFeedsAreTheStartOfTheFullOne) {
    Client c = Shared::client();
    for (const char* kind : {"all", "shop", "office"}) {
        const std::string base = std::string("public/app-properties?type=") + kind;
        const Json full = c.get(base + "&limit=60").json["data"];
        // With at least two units, full.size() - 1 is a real limit of one or more and not zero.
        ASSERT_GE(full.size(), 2u) << kind;
        for (size_t limit : {size_t{1}, full.size() - 1, full.size()}) {
            const Json part = c.get(base + "&limit=" + std::to_string(limit)).json["data"];
            EXPECT_EQ(part, Json(full.begin(), full.begin() + static_cast<long>(limit)))
                << kind << " " << limit;
        }
    }
}

TEST(CatalogueCache, EveryCatalogueWriteReachesTheNextReply) {
    // The writes below change the catalogue for good, so this test runs its own server and leaves
    // the shared one as other tests expect it.
    InProcessServer server;
    ASSERT_TRUE(server.start({}));
    Client c(server.port(), server.caFile());
    auto feed = [&] { return c.get(kFeed).json["data"]; };
    auto stations = [&] { return c.get("public/stations").json["data"]; };
    // Writes straight through the server's own database, past its HTTP handlers, so a stored reply
    // can't rely on a handler to announce the change. The lease and the transaction end with the
    // lambda, before the check sends its request.
    auto write = [&](const std::string& sql) {
        auto lease = server.database().acquire();
        zs::Transaction tx(**lease, zs::Transaction::Kind::Write);
        (*lease)->exec(sql.c_str());
        tx.commit();
    };

    // Fill both stored replies first.
    const Json unit = feed()[0];
    const std::int64_t unitId = unit["id"], stationId = unit["station_id"];
    const Json station = find(stations(), stationId);
    ASSERT_TRUE(station.is_object());

    // The cases run in order on one database and their changes add up, while unit and station keep
    // the values read before the first write. A new case has to allow for what the earlier ones
    // left behind.
    struct Case {
        const char* what;
        std::string sql;
        std::function<void()> check;
    } cases[] = {
        {"unit status", "UPDATE units SET status = 'rented' WHERE id = " + std::to_string(unitId),
         [&] {
             EXPECT_EQ(find(feed(), unitId)["status"], "rented");
             const int before = station["available_shops"],
                       now = find(stations(), stationId)["available_shops"];
             // Renting lowers the count only if the unit was available: 4 becomes 3 then, but
             // stays 4 for a unit that was reserved.
             EXPECT_EQ(now, unit["status"] == "available" ? before - 1 : before);
         }},
        {"station name",
         "UPDATE stations SET name = 'محطة بعد التعديل' WHERE id = " + std::to_string(stationId),
         [&] {
             EXPECT_EQ(find(stations(), stationId)["name"], "محطة بعد التعديل");
             EXPECT_EQ(find(feed(), unitId)["station_name"], "محطة بعد التعديل");
         }},
        {"every picture removed at once", "DELETE FROM unit_images",
         [&] {
             for (const Json& u : feed()) EXPECT_TRUE(u["images"].empty()) << u["id"];
         }},
        {"unit hidden", "UPDATE units SET blocked = 1 WHERE id = " + std::to_string(unitId),
         [&] {
             EXPECT_TRUE(find(feed(), unitId).is_null());
             // Renting the unit earlier changed its status but not the total, so hiding it is the
             // one change that counts here.
             EXPECT_EQ(find(stations(), stationId)["total_shops"],
                       station["total_shops"].get<int>() - 1);
         }},
        {"new station",
         "INSERT INTO stations (name, latitude, longitude, created_at, updated_at) "
         "VALUES ('محطة جديدة', 30, 31, '', '')",
         [&] { EXPECT_EQ(stations().back()["name"], "محطة جديدة"); }},
    };
    for (const auto& tc : cases) {
        write(tc.sql);
        SCOPED_TRACE(tc.what);
        tc.check();
    }
}
