// Public catalogue: stations, map points, the unit feed and unit details,
// and the banners of the main feed.
#include "api.h"
#include "request_readers.h"

#include <array>

namespace zs {

using http::ApiError;
namespace msg = http::msg;
using Json = http::Json;

namespace {

// stationJson reads these columns by position, so both must change together. The two counts at the
// end are columns 20 and 21. The list expects the stations table under the alias s, and leaves
// blocked units out of both counts.
constexpr const char* kStationColumns =
    "s.id, s.name, s.name_en, s.description, s.latitude, s.longitude, s.address, s.city, "
    "s.governorate, "
    "s.rating, s.review_count, s.is_open, s.open_time, s.close_time, s.parking_spaces, s.area, "
    "s.services, "
    "s.image_path, s.created_at, s.updated_at, "
    "(SELECT COUNT(*) FROM units u WHERE u.station_id = s.id AND u.blocked = 0), "
    "(SELECT COUNT(*) FROM units u WHERE u.station_id = s.id AND u.blocked = 0 AND u.status = "
    "'available')";

// Kinds the feed can filter on; anything else is refused rather than
// answered with an empty list, so a typo shows up.
constexpr std::array<const char*, 12> kKinds = {"shop",   "kiosk",      "service",  "fuel",
                                                "cafe",   "restaurant", "pharmacy", "market",
                                                "office", "warehouse",  "showroom", "other"};
// Serves as the default, as the highest limit a client can get, and as the LIMIT of the stored
// list. A cap above the stored length would promise rows that the list does not hold.
constexpr int kFeedLimit = 60;

// The false argument makes a parse failure yield a discarded value instead of an exception. That
// value is not an array, so broken text and valid JSON of another shape, such as {"a":1}, both
// come out as [].
Json jsonArray(const std::string& stored) {
    Json v = Json::parse(stored, nullptr, false);
    return v.is_array() ? v : Json::array();
}

// Keeps the key with a null when there is no value, so the shape of the object stays the same.
void putOptional(Json& o, const char* key, const std::optional<double>& v) {
    o[key] = v ? Json(*v) : Json(nullptr);
}

}  // namespace

// Reads the row the statement stands on and does not step it, so the caller must have had a
// successful step() first. The statement has to select kStationColumns.
Json Api::stationJson(Statement& r) const {
    Json o;
    o["id"] = r.integer(0);
    o["name"] = r.text(1);
    o["name_en"] = r.text(2);
    o["description"] = r.text(3);
    o["latitude"] = r.real(4);
    o["longitude"] = r.real(5);
    o["address"] = r.text(6);
    o["city"] = r.text(7);
    o["governorate"] = r.text(8);
    o["rating"] = r.real(9);
    o["review_count"] = r.integer(10);
    o["is_open"] = r.integer(11) != 0;
    // A station without hours leaves the keys out; the client shows its default.
    if (auto t = r.optText(12)) o["open_time"] = *t;
    if (auto t = r.optText(13)) o["close_time"] = *t;
    // Columns 20 and 21 are the subquery counts at the end of kStationColumns, which is why the
    // numbers jump here.
    o["total_shops"] = r.integer(20);
    o["available_shops"] = r.integer(21);
    o["parking_spaces"] = r.integer(14);
    o["area"] = r.real(15);
    o["services"] = jsonArray(r.text(16));
    // Only a stored path goes through mediaUrl; without one the client gets null.
    auto image = r.optText(17);
    o["image_url"] = image ? Json(mediaUrl(*image)) : Json(nullptr);
    o["created_at"] = r.text(18);
    o["updated_at"] = r.text(19);
    return o;
}

ReplyCache::Entry Api::stationList(Connection& c) {
    // The version comes first: a change committed while the rows are read
    // leaves this reply under the older version, where nobody finds it.
    const std::uint64_t version = db_.catalogueVersion();
    // A hit needs both the key and the current version, so a catalogue change makes old replies
    // unreachable without anyone clearing them.
    if (auto cached = cache_.find("stations", version)) return cached;
    auto q = c.prepare(std::string("SELECT ") + kStationColumns + " FROM stations s ORDER BY s.id");
    std::vector<std::string> items;
    while (q.step()) items.push_back(http::serialise(stationJson(q)));
    // Held through a shared pointer to const, so one list can serve several requests at once and
    // no holder can change it for the others.
    auto reply = std::make_shared<const ListReply>(std::move(items));
    cache_.store("stations", version, reply);
    return reply;
}

void Api::stations(const http::Request& req, http::Response& res, Connection& c) {
    sendStored(req, res, stationList(c)->whole());
}

// Read straight from the database, not from the cache. An id that does not parse and an id without
// a row give the same 404.
void Api::station(const http::Request& req, http::Response& res, Connection& c) {
    const auto id = http::parseId(req.param(0));
    if (!id) throw ApiError{404, msg::kStationMissing};
    auto q =
        c.prepare(std::string("SELECT ") + kStationColumns + " FROM stations s WHERE s.id = ?");
    q.bind(1, *id);
    if (!q.step()) throw ApiError{404, msg::kStationMissing};
    http::sendData(res, stationJson(q));
}

// A smaller version of the station list with just what a map marker needs. It follows the same
// order as stationList: version first, then the cache, then the rows. Its key must differ from
// those of the other lists, because they all share one cache.
ReplyCache::Entry Api::mapPoints(Connection& c) {
    const std::uint64_t version = db_.catalogueVersion();
    if (auto cached = cache_.find("map", version)) return cached;
    auto q = c.prepare(
        "SELECT s.id, s.name, s.latitude, s.longitude, s.city, s.governorate, s.is_open, "
        "(SELECT COUNT(*) FROM units u WHERE u.station_id = s.id AND u.blocked = 0 AND u.status = "
        "'available') "
        "FROM stations s ORDER BY s.id");
    // Each row is serialised on its own, since ListReply is built from the separate items.
    std::vector<std::string> items;
    while (q.step()) {
        items.push_back(http::serialise(Json{{"id", q.integer(0)},
                                             {"name", q.text(1)},
                                             {"latitude", q.real(2)},
                                             {"longitude", q.real(3)},
                                             {"city", q.text(4)},
                                             {"governorate", q.text(5)},
                                             {"is_open", q.integer(6) != 0},
                                             {"available_shops", q.integer(7)}}));
    }
    auto reply = std::make_shared<const ListReply>(std::move(items));
    cache_.store("map", version, reply);
    return reply;
}

void Api::mapData(const http::Request& req, http::Response& res, Connection& c) {
    sendStored(req, res, mapPoints(c)->whole());
}

// A missing or empty type means "all". The result holds a known kind and a limit of at most
// kFeedLimit, and feedOfKind relies on both.
FeedQuery readFeedQuery(const http::Request& req) {
    FeedQuery query{req.queryValue("type").value_or("all"), kFeedLimit};
    if (query.type.empty()) query.type = "all";
    // "all" is not a kind of its own and is missing from kKinds, so it has to be let through
    // separately.
    if (query.type != "all" &&
        std::find(kKinds.begin(), kKinds.end(), std::string_view(query.type)) == kKinds.end())
        throw ApiError{422, msg::kUnknownKind};
    if (const auto limit = req.queryValue("limit")) {
        const auto asked = http::parseId(*limit);
        if (!asked) throw ApiError{422, msg::kBadLimit};
        // The minimum is taken in 64 bits before the cast, so a huge number cannot overflow int.
        // Asking for 200 gives 60 and asking for 10 gives 10.
        query.limit = static_cast<int>(std::min<std::int64_t>(*asked, kFeedLimit));
    }
    return query;
}

// KIND becomes part of the cache key, so pass only values checked by readFeedQuery. That keeps the
// feed to 13 keys, the 12 kinds and "all"; unchecked text would add a key for each new spelling.
ReplyCache::Entry Api::feedOfKind(Connection& c, const std::string& kind) {
    // Every limit is served from the longest list of the kind.
    const std::string key = "feed:" + kind;
    const std::uint64_t version = db_.catalogueVersion();
    if (auto cached = cache_.find(key, version)) return cached;
    // Featured units come first, then the order of ids, which makes the sequence stable. The cut
    // made for smaller limits depends on that order. The image paths of a unit arrive in one
    // column, joined by line feeds, which saves a query for each unit.
    auto q = c.prepare(
        "SELECT u.id, u.title, u.type, u.status, u.price, u.price_unit, u.area, u.floor, "
        "u.description, u.features, "
        "u.parking_spaces, u.is_featured, s.id, s.name, s.city, s.governorate, s.latitude, "
        "s.longitude, "
        "(SELECT group_concat(path, char(10)) FROM (SELECT path FROM unit_images i WHERE i.unit_id "
        "= u.id "
        "ORDER BY i.sort_order, i.id)) "
        "FROM units u JOIN stations s ON s.id = u.station_id "
        "WHERE u.blocked = 0 AND (?1 = 'all' OR u.type = ?1) "
        "ORDER BY u.is_featured DESC, u.id LIMIT ?2");
    // ?1 appears twice in the SQL but is a single numbered parameter, so it is bound once.
    q.bind(1, kind).bind(2, kFeedLimit);
    std::vector<std::string> items;
    while (q.step()) {
        Json o;
        o["id"] = q.integer(0);
        o["title"] = q.text(1);
        o["type"] = q.text(2);
        o["status"] = q.text(3);
        o["price"] = q.real(4);
        o["price_unit"] = q.text(5);
        putOptional(o, "area", q.optReal(6));
        o["floor"] = q.optText(7) ? Json(*q.optText(7)) : Json(nullptr);
        o["description"] = q.text(8);
        o["features"] = jsonArray(q.text(9));
        o["parking_spaces"] = q.integer(10);
        o["is_featured"] = q.integer(11) != 0;
        Json images = Json::array();
        // Splits the joined paths again. "a\nb" gives "a" from 0 to 1, then start is 2, no further
        // line feed is found, end becomes 3 and "b" follows; start is then 4 and the loop stops. A
        // path that itself contained a line feed would be cut in two.
        const std::string paths = q.text(18);
        size_t start = 0;
        while (start < paths.size()) {
            size_t end = paths.find('\n', start);
            if (end == std::string::npos) end = paths.size();
            images.push_back(mediaUrl(paths.substr(start, end - start)));
            start = end + 1;
        }
        o["images"] = std::move(images);
        o["station_id"] = q.integer(12);
        o["station_name"] = q.text(13);
        o["city"] = q.text(14);
        o["governorate"] = q.text(15);
        o["latitude"] = q.real(16);
        o["longitude"] = q.real(17);
        items.push_back(http::serialise(o));
    }
    auto reply = std::make_shared<const ListReply>(std::move(items));
    cache_.store(key, version, reply);
    return reply;
}

void Api::feed(const http::Request& req, http::Response& res, Connection& c) {
    const auto [type, limit] = readFeedQuery(req);
    // The first entries of the long list are the same ones a query with the smaller limit would
    // give, so a limit of 10 needs no list of its own.
    sendStored(req, res, feedOfKind(c, type)->first(static_cast<size_t>(limit)));
}

// Unlike the feed, this also answers for a blocked unit and marks it with "blocked", so a client
// must look at that flag.
void Api::property(const http::Request& req, http::Response& res, Connection& c) {
    const auto id = http::parseId(req.param(0));
    if (!id) throw ApiError{404, msg::kUnitMissing};
    auto q = c.prepare(
        "SELECT u.id, u.title, u.type, u.status, u.price, u.price_unit, u.area, u.floor, "
        "u.description, u.features, "
        "u.parking_spaces, u.is_featured, u.blocked, u.created_at, u.updated_at, "
        "s.id, s.name, s.city, s.governorate, s.latitude, s.longitude, s.address "
        "FROM units u JOIN stations s ON s.id = u.station_id WHERE u.id = ?");
    q.bind(1, *id);
    if (!q.step()) throw ApiError{404, msg::kUnitMissing};
    Json o;
    o["id"] = q.integer(0);
    o["title"] = q.text(1);
    o["type"] = q.text(2);
    o["status"] = q.text(3);
    o["price"] = q.real(4);
    o["price_unit"] = q.text(5);
    putOptional(o, "area", q.optReal(6));
    o["floor"] = q.optText(7) ? Json(*q.optText(7)) : Json(nullptr);
    o["description"] = q.text(8);
    o["features"] = jsonArray(q.text(9));
    o["parking_spaces"] = q.integer(10);
    o["is_featured"] = q.integer(11) != 0;
    o["blocked"] = q.integer(12) != 0;
    o["created_at"] = q.text(13);
    o["updated_at"] = q.text(14);
    o["station_id"] = q.integer(15);
    o["station"] =
        Json{{"id", q.integer(15)},       {"name", q.text(16)},     {"city", q.text(17)},
             {"governorate", q.text(18)}, {"latitude", q.real(19)}, {"longitude", q.real(20)},
             {"address", q.text(21)}};

    // Images come from a second query because here each one keeps its id and sort_order. The path
    // goes out as stored, whereas feedOfKind sends the result of mediaUrl, so a client cannot
    // treat the two fields alike.
    auto images = c.prepare(
        "SELECT id, path, sort_order FROM unit_images WHERE unit_id = ? ORDER BY sort_order, id");
    images.bind(1, *id);
    Json list = Json::array();
    while (images.step())
        list.push_back(Json{{"id", images.integer(0)},
                            {"path", images.text(1)},
                            {"sort_order", images.integer(2)}});
    o["property_images"] = std::move(list);
    http::sendData(res, o);
}

// Needs no sign-in and returns active banners only, in the order that adminBanners shows to staff.
void Api::publicBanners(const http::Request&, http::Response& res, Connection& c) {
    auto q = c.prepare(
        "SELECT id, title, subtitle, image_url, target_type, target_value FROM banners "
        "WHERE active = 1 ORDER BY sort_order, id");
    Json list = Json::array();
    while (q.step()) {
        // An empty target value goes out as null here, while adminBanners sends the text as
        // stored.
        const std::string value = q.text(5);
        list.push_back(Json{{"id", q.integer(0)},
                            {"title", q.text(1)},
                            {"subtitle", q.text(2)},
                            {"image_url", bannerImageUrl(q.text(3))},
                            {"target_type", q.text(4)},
                            {"target_value", value.empty() ? Json(nullptr) : Json(value)}});
    }
    http::sendData(res, list);
}

}  // namespace zs
