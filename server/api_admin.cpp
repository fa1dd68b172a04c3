// Administration: figures, every booking, banner management. Staff only.
#include "api.h"
#include "request_readers.h"

#include "clock.h"

#include <array>

namespace zs {

using http::ApiError;
namespace msg = http::msg;
using Json = http::Json;

namespace {

// Accepted values of target_type, stored as written here. "none" is also what a missing or blank
// value becomes in readBannerFields.
constexpr std::array<const char*, 5> kTargets = {"none", "station", "property", "news", "url"};

// Runs a query that yields a single number, with ARGS bound to its placeholders in the order
// given. The comma fold runs from left to right, so the first argument gets index 1.
template <typename... Args>
std::int64_t count(Connection& c, const char* sql, const Args&... args) {
    auto q = c.prepare(sql);
    int index = 0;
    (q.bind(++index, args), ...);
    // The result of step() needs no check: COUNT(*) without GROUP BY yields one row even for an
    // empty table. Pass only queries of that kind.
    q.step();
    return q.integer(0);
}

// Missing text becomes an empty string, so the caller decides whether empty is allowed. Blanks at
// the ends do not count, and a text of exactly maxChars passes.
std::string limited(const std::optional<std::string>& v, size_t maxChars, const char* message) {
    const std::string t = v ? http::trim(*v) : std::string();
    if (http::charCount(t) > maxChars) throw ApiError{422, message};
    return t;
}

// An id that does not parse and an id without a row both give nullopt, and both callers turn that
// into a 404. They call it inside their write transaction, so the banner cannot disappear between
// this check and the change.
std::optional<std::int64_t> bannerId(const http::Request& req, Connection& c) {
    const auto id = http::parseId(req.param(0));
    if (!id) return std::nullopt;
    auto q = c.prepare("SELECT 1 FROM banners WHERE id = ?");
    q.bind(1, *id);
    return q.step() ? id : std::nullopt;
}

}  // namespace

// The role check comes first, so others are turned away before a transaction is opened. The device
// figure uses the cutoff that issueToken uses for deleting, which leaves out expired tokens still
// waiting for the next sign-in to remove them.
void Api::stats(const http::Request& req, http::Response& res, Connection& c) {
    requireStaff(req, c);
    Transaction tx(c, Transaction::Kind::Read);  // one consistent snapshot for all eight figures
    Json data;
    data["stations"] = count(c, "SELECT COUNT(*) FROM stations");
    // Blocked units are left out here but counted in the total below. With 10 units, 6 of them
    // available and 1 of those 6 blocked, the figures are 5 and 10.
    data["properties_available"] =
        count(c, "SELECT COUNT(*) FROM units WHERE status = 'available' AND blocked = 0");
    data["properties_total"] = count(c, "SELECT COUNT(*) FROM units");
    data["bookings_pending"] = count(c, "SELECT COUNT(*) FROM bookings WHERE status = 'pending'");
    data["bookings_confirmed"] =
        count(c, "SELECT COUNT(*) FROM bookings WHERE status = 'confirmed'");
    // Counts visits dated today whatever their status. The comparison is on text, so the date must
    // be formatted by the same function that createBooking uses to store it.
    data["bookings_today"] = count(c, "SELECT COUNT(*) FROM bookings WHERE visit_date = ?",
                                   clock::formatDate(clock::today()));
    // Signed-in devices: tokens that have not expired.
    data["devices"] = count(c, "SELECT COUNT(*) FROM tokens WHERE last_used_ms > ?",
                            clock::nowMs() - tokenLifetimeMs_);
    data["ads_active"] = count(c, "SELECT COUNT(*) FROM banners WHERE active = 1");
    tx.commit();
    http::sendData(res, data);
}

// Lists the bookings of all users, newest first, without paging. The inner joins mean that a
// booking shows up only while its user and its unit exist.
void Api::adminBookings(const http::Request& req, http::Response& res, Connection& c) {
    requireStaff(req, c);
    auto q = c.prepare(
        "SELECT b.id, b.reference, b.status, b.visit_date, b.visit_time, us.name, us.phone, "
        "u.title, "
        "b.notes, b.created_at "
        "FROM bookings b JOIN users us ON us.id = b.user_id JOIN units u ON u.id = b.unit_id "
        "ORDER BY b.id DESC");
    // Starts as an array because a default Json is null: with no rows the client gets [] instead.
    Json list = Json::array();
    while (q.step()) {
        list.push_back(Json{{"id", q.integer(0)},
                            {"reference", q.text(1)},
                            {"status", q.text(2)},
                            {"date", q.text(3)},
                            {"time", q.text(4)},
                            {"visitor_name", q.text(5)},
                            {"visitor_phone", q.text(6)},
                            {"property_title", q.text(7)},
                            {"notes", q.text(8)},
                            {"created_at", q.text(9)}});
    }
    http::sendData(res, list);
}

// Unlike publicBanners this includes inactive banners and adds sort_order and active, which staff
// need to manage them. The id breaks ties, which are common since sort_order defaults to 0.
void Api::adminBanners(const http::Request& req, http::Response& res, Connection& c) {
    requireStaff(req, c);
    auto q = c.prepare(
        "SELECT id, title, subtitle, image_url, target_type, target_value, sort_order, active "
        "FROM banners ORDER BY sort_order, id");
    Json list = Json::array();
    while (q.step()) {
        list.push_back(Json{{"id", q.integer(0)},
                            {"title", q.text(1)},
                            {"subtitle", q.text(2)},
                            {"image_url", bannerImageUrl(q.text(3))},
                            {"target_type", q.text(4)},
                            {"target_value", q.text(5)},
                            {"sort_order", q.integer(6)},
                            {"active", q.integer(7) != 0}});
    }
    http::sendData(res, list);
}

// Checks the body alone, without the database, and stops at the first bad field. sort_order and
// active stay optional in the result, so the caller picks their defaults.
BannerFields readBannerFields(const Json& body) {
    const std::string title =
        limited(http::optText(body, "title", msg::kTitleNotText), 200, msg::kTitleTooLong);
    // Tested after trimming, so a title of blanks is refused too. Subtitle and image may be empty.
    if (title.empty()) throw ApiError{422, msg::kBannerTitleRequired};
    const std::string subtitle =
        limited(http::optText(body, "subtitle", msg::kSubtitleNotText), 300, msg::kSubtitleTooLong);
    const std::string image =
        limited(http::optText(body, "image_url", msg::kImageNotText), 2000, msg::kImageTooLong);
    // A wrong type, an overlong text and an unknown word all get the same message, since to the
    // client each is just an invalid target type.
    std::string target = limited(http::optText(body, "target_type", msg::kTargetTypeInvalid), 20,
                                 msg::kTargetTypeInvalid);
    if (target.empty()) target = "none";
    // The string_view makes this compare characters; two plain char pointers would compare
    // addresses. The match is exact, so "Station" is refused.
    if (std::find(kTargets.begin(), kTargets.end(), std::string_view(target)) == kTargets.end())
        throw ApiError{422, msg::kTargetTypeInvalid};
    // Ids may come as numbers; keep their text form.
    std::string value;
    // Missing and null leave the value empty. The string " 42 " and the number 42 both end up as
    // "42", while 4.2, true or an array are refused.
    if (const auto it = body.find("target_value"); it != body.end() && !it->is_null()) {
        if (it->is_string())
            value = http::trim(it->get<std::string>());
        else if (it->is_number_integer())
            value = it->dump();
        else
            throw ApiError{422, msg::kTargetValueInvalid};
    }
    // Placed after the branches so that one limit covers values from strings and from numbers.
    if (http::charCount(value) > 500) throw ApiError{422, msg::kTargetValueTooLong};
    // Null or absent must stay distinguishable from 0 and false, hence the optionals.
    const auto sort = http::optInt(body, "sort_order", msg::kSortNotInteger);
    const auto active = http::optBool(body, "active", msg::kActiveNotBoolean);
    return BannerFields{title, subtitle, image, target, value, sort, active};
}

// The body is read before the write lock is taken, so a bad request does not hold up other
// writers. Without a sort_order the banner gets 0, and without active it is shown at once.
void Api::createBanner(const http::Request& req, http::Response& res, Connection& c) {
    requireStaff(req, c);
    // The names are bound by position, so their order must follow the members of BannerFields.
    // Several members are strings, and a swap among them would still compile.
    const auto [title, subtitle, image, target, value, sort, active] =
        readBannerFields(http::parseObject(req));

    Transaction tx(c, Transaction::Kind::Write);
    c.prepare(
         "INSERT INTO banners (title, subtitle, image_url, target_type, target_value, sort_order, "
         "active, created_at) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, title)
        .bind(2, subtitle)
        .bind(3, image)
        .bind(4, target)
        .bind(5, value)
        .bind(6, sort.value_or(0))
        .bind(7, active.value_or(true) ? 1 : 0)
        .bind(8, clock::nowIso())
        .run();
    // Read on the same connection straight after the INSERT, before any other statement could
    // change it.
    const std::int64_t id = c.lastInsertId();
    tx.commit();
    http::sendJson(
        res, 201,
        Json{{"success", true}, {"message", msg::kBannerAdded}, {"data", Json{{"id", id}}}});
}

// Switches a banner on or off and nothing else: other fields in the body are ignored. The id is
// looked up before the flag is read, so a missing banner gives 404 even when active is missing
// too.
void Api::updateBanner(const http::Request& req, http::Response& res, Connection& c) {
    requireStaff(req, c);
    const Json body = http::parseObject(req);
    Transaction tx(c, Transaction::Kind::Write);
    const auto id = bannerId(req, c);
    if (!id) throw ApiError{404, msg::kBannerMissing};
    const auto active = http::optBool(body, "active", msg::kActiveNotBoolean);
    // Tests whether a value was sent, not what it is. {"active": false} passes and stores 0, while
    // {} is refused.
    if (!active) throw ApiError{422, msg::kActiveRequired};
    c.prepare("UPDATE banners SET active = ? WHERE id = ?")
        .bind(1, *active ? 1 : 0)
        .bind(2, *id)
        .run();
    tx.commit();
    http::sendJson(res, 200, Json{{"success", true}, {"message", msg::kBannerUpdated}});
}

// Lookup and DELETE share one write transaction. Asking again for an id that is already gone gives
// 404, not a second success.
void Api::deleteBanner(const http::Request& req, http::Response& res, Connection& c) {
    requireStaff(req, c);
    Transaction tx(c, Transaction::Kind::Write);
    const auto id = bannerId(req, c);
    if (!id) throw ApiError{404, msg::kBannerMissing};
    c.prepare("DELETE FROM banners WHERE id = ?").bind(1, *id).run();
    tx.commit();
    http::sendJson(res, 200, Json{{"success", true}, {"message", msg::kBannerDeleted}});
}

}  // namespace zs
