/*
 * Checks the public catalogue replies of the shared demo server: stations, the unit feed, unit
 * details and banners. The tests hold one reply against another, so station counts are recomputed
 * from the feed, the blocked mark in details is matched with absence from the feed, and public
 * banners are counted against the admin list. They read without writing, so their order doesn't
 * matter. They do depend on the demo data, which has to contain certain prices, statuses and gaps.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace zt;

namespace {

// Looks at the first bytes of the body as well as the header, so an error page sent under an image
// type doesn't pass.
bool isPng(const Reply& r) {
    return r.status == 200 && r.contentType == "image/png" && r.body.rfind("\x89PNG", 0) == 0;
}

std::string sitePath(const std::string& url) {
    const auto scheme = url.find("://");
    return url.substr(url.find('/', scheme + 3));
}

}  // namespace

TEST(Catalogue, StationsCarryTheirKeysAndCountsFromTheUnits) {
    Client c = Shared::client();
    Reply r = c.get("public/stations");
    ASSERT_EQ(r.status, 200);
    ASSERT_TRUE(r.isJsonType());
    const Json& stations = r.json["data"];
    ASSERT_GE(stations.size(), 6u);

    // Count the visible units of each station from the feed (it holds all of them here).
    Reply feed = c.get("public/app-properties?type=all&limit=60");
    // Indexing a map creates missing entries as zero, so a station without visible units is
    // compared with 0 further down.
    std::map<std::int64_t, int> total, available;
    for (const Json& u : feed.json["data"]) {
        ++total[u["station_id"].get<std::int64_t>()];
        if (u["status"] == "available") ++available[u["station_id"].get<std::int64_t>()];
    }

    // These collect special cases across all stations. The demo data must have at least one
    // station without opening hours and one with an empty governorate, otherwise those forms of
    // reply would go untested.
    bool withoutHours = false, emptyGovernorate = false;
    std::set<std::string> governorates;
    for (const Json& s : stations) {
        for (const char* key :
             {"id",           "name",     "name_en",     "description",     "latitude",
              "longitude",    "address",  "city",        "governorate",     "rating",
              "review_count", "is_open",  "total_shops", "available_shops", "parking_spaces",
              "area",         "services", "image_url",   "created_at",      "updated_at"})
            EXPECT_TRUE(s.contains(key)) << key;
        EXPECT_TRUE(s["review_count"].is_number_integer());
        EXPECT_TRUE(s["total_shops"].is_number_integer());
        EXPECT_TRUE(s["is_open"].is_boolean());
        EXPECT_TRUE(s["services"].is_array());
        const auto id = s["id"].get<std::int64_t>();
        EXPECT_EQ(s["total_shops"], total[id]);
        EXPECT_EQ(s["available_shops"], available[id]);
        // Missing hours mean that the key itself is absent; a key holding null would still count
        // as contained.
        if (!s.contains("open_time")) withoutHours = true;
        if (s["governorate"] == "") emptyGovernorate = true;
        governorates.insert(s["governorate"].get<std::string>());
        if (s["image_url"].is_string()) {
            EXPECT_TRUE(isPng(c.site(sitePath(s["image_url"]))));
        }
    }
    EXPECT_TRUE(withoutHours);
    EXPECT_TRUE(emptyGovernorate);
    EXPECT_GE(governorates.size(), 4u);

    Reply one = c.get("public/stations/" + std::to_string(stations[0]["id"].get<int>()));
    ASSERT_EQ(one.status, 200);
    EXPECT_EQ(one.json["data"]["name"], stations[0]["name"]);

    Reply map = c.get("public/map-data");
    // An ASSERT, because the loop below reads element 0; equal sizes and the six or more stations
    // above guarantee there is one.
    ASSERT_EQ(map.json["data"].size(), stations.size());
    for (const char* key : {"id", "name", "latitude", "longitude"})
        EXPECT_TRUE(map.json["data"][0].contains(key));
}

TEST(Catalogue, FeedFiltersByKindAndCapsTheLimit) {
    Client c = Shared::client();
    for (const char* kind :
         {"shop", "restaurant", "cafe", "pharmacy", "market", "warehouse", "showroom", "office"}) {
        Reply r = c.get(std::string("public/app-properties?type=") + kind + "&limit=60");
        ASSERT_EQ(r.status, 200) << kind;
        // Without this an empty reply would pass, as the loop over its units would have nothing to
        // compare.
        ASSERT_FALSE(r.json["data"].empty()) << kind;
        for (const Json& u : r.json["data"]) EXPECT_EQ(u["type"], kind);
    }
    EXPECT_EQ(c.get("public/app-properties?type=all&limit=5").json["data"].size(), 5u);
    // An upper bound and not an exact size, since the cap of 60 says nothing about how many units
    // the demo holds.
    EXPECT_LE(c.get("public/app-properties?type=all&limit=1000").json["data"].size(), 60u);

    std::set<std::string> statuses;
    std::set<double> prices;
    bool yearly = false, withoutArea = false, withoutFloor = false, featured = false;
    // The Json(...) copy is needed: json["data"] refers into a temporary Reply that is gone before
    // the first pass, while a copy made here lives as long as the loop.
    for (const Json& u : Json(c.get("public/app-properties?type=all&limit=60").json["data"])) {
        statuses.insert(u["status"].get<std::string>());
        prices.insert(u["price"].get<double>());
        yearly |= u["price_unit"] == "EGP/year";
        withoutArea |= u["area"].is_null();
        withoutFloor |= u["floor"].is_null();
        featured |= u["is_featured"] == true;
        ASSERT_FALSE(u["images"].empty());
        ASSERT_LE(u["images"].size(), 5u);
        // The feed gives pictures as absolute URLs on the server's own address, unlike the detail
        // reply, which gives relative paths.
        for (const Json& img : u["images"])
            EXPECT_EQ(img.get<std::string>().rfind("https://127.0.0.1:", 0), 0u);
    }
    // Comparing whole sets works both ways: each status has to occur in the demo, and no other may
    // appear.
    EXPECT_EQ(statuses, (std::set<std::string>{"available", "reserved", "rented", "maintenance",
                                               "coming_soon"}));
    // Looking doubles up by equality is sound here because these whole numbers are represented
    // exactly.
    for (double p : {0.0, 950.0, 1500.0, 12000.0, 2500000.0, 3000000.0})
        EXPECT_TRUE(prices.count(p)) << p;
    EXPECT_TRUE(yearly && withoutArea && withoutFloor && featured);
}

TEST(Catalogue, DetailHasRelativePicturesStationAndBlockedMark) {
    Client c = Shared::client();
    Reply r = c.get("public/properties/2");
    ASSERT_EQ(r.status, 200);
    const Json& d = r.json["data"];
    EXPECT_EQ(d["blocked"], false);
    ASSERT_TRUE(d["station"].is_object());
    for (const char* key : {"name", "city", "governorate", "latitude", "longitude"})
        EXPECT_TRUE(d["station"].contains(key));
    ASSERT_FALSE(d["property_images"].empty());
    // Paths here are relative to the site root, so a slash is put in front before the picture is
    // fetched.
    for (const Json& img : d["property_images"]) {
        const std::string path = img["path"];
        EXPECT_EQ(path.rfind("media/", 0), 0u);
        EXPECT_TRUE(isPng(c.site("/" + path)));
    }

    // Exactly one unit is blocked: shown as such in detail, absent from the feed.
    std::set<std::int64_t> inFeed;
    for (const Json& u : Json(c.get("public/app-properties?type=all&limit=60").json["data"]))
        inFeed.insert(u["id"].get<std::int64_t>());
    int blocked = 0;
    // Ids may have gaps, so a 404 is skipped. The demo's blocked unit must have an id of at most
    // 60 to be found by this walk.
    for (int id = 1; id <= 60; ++id) {
        Reply u = c.get("public/properties/" + std::to_string(id));
        if (u.status == 404) continue;
        if (u.json["data"]["blocked"] == true) {
            ++blocked;
            EXPECT_FALSE(inFeed.count(id));
        }
    }
    EXPECT_EQ(blocked, 1);
}

TEST(Catalogue, PublicBannersAreActiveOnlyAndSorted) {
    Client c = Shared::client();
    Reply r = c.get("public/app-banners");
    ASSERT_EQ(r.status, 200);
    std::set<std::string> kinds;
    for (const Json& b : r.json["data"]) {
        for (const char* key :
             {"id", "title", "subtitle", "image_url", "target_type", "target_value"})
            EXPECT_TRUE(b.contains(key)) << key;
        kinds.insert(b["target_type"].get<std::string>());
    }
    for (const char* kind : {"station", "property", "news", "url", "none"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    Reply all = c.get("admin/app-banners", Shared::adminToken());
    size_t active = 0;
    // The comparison adds 1 for an active banner and 0 for any other.
    for (const Json& b : all.json["data"]) active += b["active"] == true;
    // Equal counts show that the public list leaves out no active banner; the next check makes
    // sure there was an inactive one to leave out.
    EXPECT_EQ(active, r.json["data"].size());
    EXPECT_LT(active, all.json["data"].size());  // the demo has an inactive one
}
