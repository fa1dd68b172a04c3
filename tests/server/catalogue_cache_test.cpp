// The feed and the station list are answered from stored replies; any change
// to what they show reaches the next request, whichever statement made it.
#include "database.h"
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

using namespace zt;

namespace {

// The tests below use this one address for the full feed, so their replies and tags can be
// compared with each other.
const char* kFeed = "public/app-properties?type=all&limit=60";

// Gives a copy of the item, or a null Json when the list has no such id. The "unit hidden" case
// relies on that null to show that the unit has left the feed.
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
        // At least two items are needed: with one, full.size() - 1 would ask for limit=0, which
        // the server refuses with 422. With 8 items the limits tried are 1, 7 and 8.
        ASSERT_GE(full.size(), 2u) << kind;
        for (size_t limit : {size_t{1}, full.size() - 1, full.size()}) {
            const Json part = c.get(base + "&limit=" + std::to_string(limit)).json["data"];
            // JSON arrays are equal only when the same items stand in the same order, so this
            // checks the sorting as well as the choice of items.
            EXPECT_EQ(part, Json(full.begin(), full.begin() + static_cast<long>(limit)))
                << kind << " " << limit;
        }
    }
}

// Runs on a server of its own because it changes the catalogue. The cases build on each other: no
// write is undone, so "unit hidden" works on a unit that is already rented, at a station already
// renamed and without pictures.
TEST(CatalogueCache, EveryCatalogueWriteReachesTheNextReply) {
    InProcessServer server;
    ASSERT_TRUE(server.start({}));
    Client c(server.port(), server.caFile());
    auto feed = [&] { return c.get(kFeed).json["data"]; };
    auto stations = [&] { return c.get("public/stations").json["data"]; };
    // Writes through the server's Database without going through its API, so no request handler is
    // there to announce the change. The lease ends with the lambda and is not held while the
    // checks make their requests.
    auto write = [&](const std::string& sql) {
        auto lease = server.database().acquire();
        zs::Transaction tx(**lease, zs::Transaction::Kind::Write);
        (*lease)->exec(sql.c_str());
        tx.commit();
    };

    // Fill both stored replies first.
    const Json unit = feed()[0];
    // The first unit of the feed and its station are the subjects of the cases. Both are kept as
    // they were before the first write, and the later counts are compared with them.
    const std::int64_t unitId = unit["id"], stationId = unit["station_id"];
    const Json station = find(stations(), stationId);
    ASSERT_TRUE(station.is_object());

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
             // Only a unit that was available lowers the count. With 5 available shops before, an
             // available unit leaves 4, while one that was already taken leaves 5.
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
             // For a DELETE without WHERE, SQLite can clear the whole table without visiting its
             // rows, and its update hook is then not called. The feed must show the change all the
             // same.
             for (const Json& u : feed()) EXPECT_TRUE(u["images"].empty()) << u["id"];
         }},
        {"unit hidden", "UPDATE units SET blocked = 1 WHERE id = " + std::to_string(unitId),
         [&] {
             EXPECT_TRUE(find(feed(), unitId).is_null());
             // The total is compared with the first reading, since none of the writes before this
             // one is expected to change it.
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
        // The check lambdas do not know which case they belong to, so the trace adds its name to
        // their failures.
        SCOPED_TRACE(tc.what);
        tc.check();
    }
}

TEST(CatalogueCache, ListsCarryStrongValidatorsAndAnswer304WhileUnchanged) {
    InProcessServer server;
    ASSERT_TRUE(server.start({}));
    Client c(server.port(), server.caFile());
    // Gives an empty string for a missing header, so the size check below fails cleanly and the
    // end iterator is not read.
    auto etagOf = [](const Reply& r) {
        const auto it = r.headers.find("ETag");
        return it == r.headers.end() ? std::string() : it->second;
    };
    const std::vector<std::string> paths = {"public/stations", "public/map-data", kFeed,
                                            "public/app-properties?type=shop&limit=2"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Reply first = c.get(path);
        const std::string tag = etagOf(first);
        // Three characters are the least a tag can have with something between its two quotes.
        ASSERT_GE(tag.size(), 3u);
        EXPECT_EQ(tag.front(), '"');  // strong and quoted, never W/
        EXPECT_EQ(tag.back(), '"');
        EXPECT_EQ(etagOf(c.get(path)), tag);

        // If-None-Match compares weakly, so W/ before the right tag still matches. A list matches
        // when one of its tags does, and * matches whatever the server holds.
        struct Case {
            std::string ifNoneMatch;
            int status;
        } cases[] = {
            {tag, 304},         {"W/" + tag, 304}, {"\"other\", " + tag, 304},
            {"\"other\"", 200}, {"*", 304},
        };
        for (const auto& tc : cases) {
            Reply r = c.get(path, {}, {{"If-None-Match", tc.ifNoneMatch}});
            EXPECT_EQ(r.status, tc.status) << tc.ifNoneMatch;
            // The tag must come with the 304 as well as with the 200.
            EXPECT_EQ(etagOf(r), tag) << tc.ifNoneMatch;
            if (tc.status == 304) {
                EXPECT_TRUE(r.body.empty());
            }
        }
    }

    // A kept connection goes on after 304s, which have no body.
    {
        const std::string tag = etagOf(c.get("public/stations"));
        // Client opens a new connection for each request, so a raw one is needed here. Stray bytes
        // after a 304 would be taken for the start of the next reply, and its status would then
        // read as 0.
        RawConnection raw(server.port(), server.caFile());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(
                raw.request("GET", "/api/v1/public/stations", {}, "If-None-Match: " + tag + "\r\n")
                    .status,
                304);
        EXPECT_EQ(raw.request("GET", "/api/v1/public/stations").status, 200);
    }

    // A change to what a list shows changes its tag; the old one gets the new list.
    const std::string before = etagOf(c.get("public/map-data"));
    {
        auto lease = server.database().acquire();
        zs::Transaction tx(**lease, zs::Transaction::Kind::Write);
        (*lease)->exec("UPDATE stations SET name = 'محطة أخرى' WHERE id = 1");
        tx.commit();
    }
    Reply changed = c.get("public/map-data", {}, {{"If-None-Match", before}});
    EXPECT_EQ(changed.status, 200);
    EXPECT_NE(etagOf(changed), before);
    // Relies on station 1 coming first in the map data.
    EXPECT_EQ(changed.json["data"][0]["name"], "محطة أخرى");
}

TEST(CatalogueCache, ValidatorsStayTheSameAcrossARestartOverTheSameData) {
    // The process id keeps test programs running at the same time apart. The directory is cleared
    // first in case an earlier process with the same id left one behind.
    const std::string dir =
        std::filesystem::temp_directory_path() / ("zarvel-etag-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // Picture addresses are part of the bytes: keep them from the port.
    const ServerLauncher::Options options{.dataDir = dir,
                                          .args = {"--public-url", "https://127.0.0.1:9443"}};
    // Each call runs a separate server process from start to stop, so the two runs have nothing in
    // common but the options and the files in dir. The first must have ended before the second
    // opens the same database.
    auto tags = [&] {
        ServerLauncher s;
        EXPECT_TRUE(s.start(options));
        Client c(s.port(), s.caFile());
        std::vector<std::string> out;
        for (const char* path : {"public/stations", "public/map-data", kFeed})
            out.push_back(c.get(path).headers.find("ETag")->second);
        EXPECT_EQ(s.stop(), 0);
        return out;
    };
    const auto first = tags();
    EXPECT_EQ(tags(), first);
    std::filesystem::remove_all(dir);
}
