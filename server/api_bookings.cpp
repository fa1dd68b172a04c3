// Visit bookings: a user's own list, creation, staff actions and the
// change feed polled by the background sync.
#include "api.h"
#include "request_readers.h"

#include "clock.h"

#include <algorithm>
#include <cstdio>

namespace zs {

using http::ApiError;
namespace msg = http::msg;
using Json = http::Json;

namespace {

// Both limits are inclusive. The days are counted from the date that readBookingRequest is given
// as today.
constexpr int kMaxDaysAhead = 30;
constexpr size_t kMaxNotes = 1000;
constexpr const char* kUnitMissing = msg::kUnitMissing;

// Six digits is a minimum width, not a limit: 42 gives "ZR-000042" and 1234567 gives "ZR-1234567".
// The buffer holds the longest 64-bit number with its prefix, and since ids are unique, so are the
// references.
std::string reference(std::int64_t id) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "ZR-%06lld", static_cast<long long>(id));
    return buf;
}

// The one place that says which action leads from which status.
std::optional<std::string> nextStatus(const std::string& action, const std::string& current) {
    // Nothing leads out of "completed" or "cancelled", and no action leads to the status a booking
    // already has. A second "confirm" therefore gives nullopt, which bookingAction refuses before
    // it writes another row to the change feed.
    if (action == "confirm" && current == "pending") return "confirmed";
    if (action == "complete" && current == "confirmed") return "completed";
    if (action == "cancel" && (current == "pending" || current == "confirmed")) return "cancelled";
    return std::nullopt;
}

// Renaming this key would make the cursor start from 0 again on an existing database.
constexpr const char* kCursorKey = "booking_cursor_ms";

// The newest "server_time" handed out, 0 before the first. It lives in the
// database: kept only in memory it would be lost on a restart, and a clock
// that stepped back meanwhile would stamp new changes before it, where a
// client polling with it never looks.
std::int64_t bookingCursor(Connection& c) {
    // storeBookingCursor writes the number as text, hence the CAST.
    auto q = c.prepare("SELECT CAST(value AS INTEGER) FROM meta WHERE key = ?");
    q.bind(1, kCursorKey);
    return q.step() ? q.integer(0) : 0;
}

// Inserts the row the first time and overwrites it afterwards. It does not compare with the old
// value, so the caller must make sure the cursor only grows.
void storeBookingCursor(Connection& c, std::int64_t ms) {
    c.prepare(
         "INSERT INTO meta (key, value) VALUES (?, ?) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
        .bind(1, kCursorKey)
        .bind(2, std::to_string(ms))
        .run();
}

// MAX over an empty table is NULL, which COALESCE turns into 0. The aggregate yields a row in
// either case, so step() is not checked.
std::int64_t newestChange(Connection& c) {
    auto q = c.prepare("SELECT COALESCE(MAX(changed_ms), 0) FROM booking_updates");
    q.step();
    return q.integer(0);
}

}  // namespace

// Gives each change a stamp later than every earlier stamp and later than the last server_time
// handed out, even if the clock stands still or steps back. With the clock at 1000, the newest
// change at 1005 and the cursor at 1010, the stamp is 1011. The caller must hold a write
// transaction: two callers reading the same maximum would otherwise produce the same stamp.
std::int64_t recordBookingUpdate(Connection& c, std::int64_t bookingId, const std::string& status) {
    const std::int64_t stamp =
        std::max({clock::nowMs(), newestChange(c) + 1, bookingCursor(c) + 1});
    // Keeps the status as it was at this change, so a booking confirmed and then cancelled between
    // two polls appears in the feed twice, in order.
    c.prepare("INSERT INTO booking_updates (booking_id, status, changed_ms) VALUES (?, ?, ?)")
        .bind(1, bookingId)
        .bind(2, status)
        .bind(3, stamp)
        .run();
    return stamp;
}

// The user id comes from the session and not from the request, so nobody can ask for another
// user's list. Title and station name come from the joined rows, so a renamed unit shows its new
// name on old bookings too.
void Api::myBookings(const http::Request& req, http::Response& res, Connection& c) {
    const AuthUser user = requireUser(req, c);
    auto q = c.prepare(
        "SELECT b.id, b.reference, b.unit_id, u.title, b.visit_date, b.visit_time, b.status, "
        "b.notes, "
        "s.name, b.created_at, b.updated_at "
        "FROM bookings b JOIN units u ON u.id = b.unit_id JOIN stations s ON s.id = u.station_id "
        "WHERE b.user_id = ? ORDER BY b.id DESC");
    q.bind(1, user.id);
    Json list = Json::array();
    while (q.step()) {
        list.push_back(Json{{"id", q.integer(0)},
                            {"reference", q.text(1)},
                            {"property_id", q.integer(2)},
                            {"property_name", q.text(3)},
                            {"date", q.text(4)},
                            {"time", q.text(5)},
                            {"status", q.text(6)},
                            {"notes", q.isNull(7) ? Json(nullptr) : Json(q.text(7))},
                            {"station_name", q.text(8)},
                            {"created_at", q.text(9)},
                            {"updated_at", q.text(10)}});
    }
    http::sendData(res, list);
}

// Validates the body without touching the database; whether the unit exists and is open for visits
// is left to createBooking. Today is a parameter, so the date window does not depend on a clock
// read in here.
BookingRequest readBookingRequest(const Json& body, clock::Date today) {
    std::optional<std::int64_t> unitId;
    const auto pid = body.find("property_id");
    if (pid == body.end() || pid->is_null()) throw ApiError{422, msg::kUnitIdRequired};
    // The id may come as text or as a number. Text that parseId rejects ends in the 404 below, as
    // an unknown unit would, whereas 0, negative numbers, fractions and other types are refused
    // with 422.
    if (pid->is_string())
        unitId = http::parseId(pid->get<std::string>());
    else if (pid->is_number_integer() && pid->get<std::int64_t>() > 0)
        unitId = pid->get<std::int64_t>();
    else
        throw ApiError{422, msg::kUnitIdInvalid};
    if (!unitId) throw ApiError{404, kUnitMissing};

    const auto dateText = http::optText(body, "date", msg::kDateInvalid);
    if (!dateText) throw ApiError{422, msg::kDateRequired};
    const auto date = clock::parseDate(*dateText);
    if (!date) throw ApiError{422, msg::kDateInvalid};
    // Today and the last day of the window are both allowed. With today at 1 March, 31 March is
    // accepted and 1 April is not.
    if (clock::compare(*date, today) < 0 ||
        clock::compare(*date, clock::addDays(today, kMaxDaysAhead)) > 0)
        throw ApiError{422, msg::kDateOutOfRange};

    const auto time = http::optText(body, "time", msg::kTimeInvalid);
    if (!time) throw ApiError{422, msg::kTimeRequired};
    if (!clock::isValidTime(*time)) throw ApiError{422, msg::kTimeInvalid};

    auto notes = http::optText(body, "notes", msg::kNotesNotText);
    if (notes) {
        *notes = http::trim(*notes);
        // Blank notes are treated as no notes, so the reply shows null instead of an empty text.
        // Trimming comes first so that padding does not count towards the limit.
        if (notes->empty())
            notes.reset();
        else if (http::charCount(*notes) > kMaxNotes)
            throw ApiError{422, msg::kNotesTooLong};
    }

    return BookingRequest{*unitId, *date, *time, std::move(notes)};
}

// The body is read before the lock is taken; the state of the unit is checked under it, so the
// unit cannot be blocked between the check and the insert. The new booking adds no row to
// booking_updates, as that feed carries only staff actions.
void Api::createBooking(const http::Request& req, http::Response& res, Connection& c) {
    const AuthUser user = requireUser(req, c);
    const BookingRequest booking = readBookingRequest(http::parseObject(req), clock::today());

    Transaction tx(c, Transaction::Kind::Write);
    {
        auto q = c.prepare("SELECT status, blocked FROM units WHERE id = ?");
        q.bind(1, booking.unitId);
        if (!q.step()) throw ApiError{404, kUnitMissing};
        const std::string status = q.text(0);
        // A reserved unit can still be visited, but a blocked one cannot, whatever its status.
        if (q.integer(1) != 0 || (status != "available" && status != "reserved"))
            throw ApiError{422, msg::kUnitUnavailable};
    }
    // Taken once, so created_at, updated_at and the reply agree to the last digit.
    const std::string now = clock::nowIso();
    c.prepare(
         "INSERT INTO bookings (user_id, unit_id, visit_date, visit_time, notes, status, "
         "created_at, updated_at) "
         "VALUES (?, ?, ?, ?, ?, 'pending', ?, ?)")
        .bind(1, user.id)
        .bind(2, booking.unitId)
        .bind(3, clock::formatDate(booking.date))
        .bind(4, booking.time)
        .bind(5, booking.notes)
        .bind(6, now)
        .bind(7, now)
        .run();
    const std::int64_t id = c.lastInsertId();
    // The reference is built from the id, which exists only after the INSERT, so it takes a second
    // statement. Both share the transaction, and no other connection sees the booking without its
    // reference.
    const std::string ref = reference(id);
    c.prepare("UPDATE bookings SET reference = ? WHERE id = ?").bind(1, ref).bind(2, id).run();
    tx.commit();

    http::sendJson(
        res, 201,
        Json{{"success", true},
             {"message", msg::kBookingSent},
             {"data", Json{{"id", id},
                           {"reference", ref},
                           {"property_id", booking.unitId},
                           {"date", clock::formatDate(booking.date)},
                           {"time", booking.time},
                           {"status", "pending"},
                           {"notes", booking.notes ? Json(*booking.notes) : Json(nullptr)},
                           {"created_at", now},
                           {"updated_at", now}}}});
}

// The checks that need no booking come first, and the write lock is taken only after them. The
// status change and its entry in the change feed are then committed as one.
void Api::bookingAction(const http::Request& req, http::Response& res, Connection& c) {
    requireStaff(req, c);
    const std::string action = req.param(1);
    // An unknown word is a 404 like a wrong address. A known action that does not fit the
    // booking's present status gets 422 further down.
    if (action != "confirm" && action != "complete" && action != "cancel")
        throw ApiError{404, msg::kUnknownAction};
    const auto id = http::parseId(req.param(0));
    if (!id) throw ApiError{404, msg::kBookingMissing};
    http::parseObject(req, true);  // the body is an empty object; reject junk all the same

    Transaction tx(c, Transaction::Kind::Write);
    std::string current;
    {
        // Read under the write lock, so of two staff members acting at once the second sees the
        // status the first one left, and nextStatus judges by that.
        auto q = c.prepare("SELECT status FROM bookings WHERE id = ?");
        q.bind(1, *id);
        if (!q.step()) throw ApiError{404, msg::kBookingMissing};
        current = q.text(0);
    }
    const auto next = nextStatus(action, current);
    if (!next) throw ApiError{422, msg::kActionNotAllowed};
    const std::string now = clock::nowIso();
    c.prepare("UPDATE bookings SET status = ?, updated_at = ? WHERE id = ?")
        .bind(1, *next)
        .bind(2, now)
        .bind(3, *id)
        .run();
    // Must stay in the same transaction as the UPDATE. Without this row, clients that poll would
    // not learn of the change.
    recordBookingUpdate(c, *id, *next);
    tx.commit();
    http::sendJson(res, 200,
                   Json{{"success", true},
                        {"message", msg::kBookingUpdated},
                        {"data", Json{{"id", *id}, {"status", *next}, {"updated_at", now}}}});
}

// Returns the caller's changes after "since" together with a "server_time" to send as the next
// "since". Polling this way neither skips a change nor repeats one, because recordBookingUpdate
// stamps later changes above the stored cursor.
void Api::bookingUpdates(const http::Request& req, http::Response& res, Connection& c) {
    const AuthUser user = requireUser(req, c);
    const Json body = http::parseObject(req, true);
    const auto sinceText = http::optText(body, "since", msg::kSinceInvalid);
    std::int64_t sinceMicros = 0;
    if (sinceText) {
        // Kept in microseconds, so a "since" finer than a millisecond is not rounded. At 123456 a
        // change stamped 123 ms is already behind it (123000) and one at 124 ms is still to come.
        const auto parsed = clock::parseIsoMicros(*sinceText);
        if (!parsed) throw ApiError{422, msg::kSinceInvalid};
        sinceMicros = *parsed;
    } else {
        // Without "since" the caller gets the last 20 minutes, as a first poll would.
        sinceMicros = (clock::nowMs() - 20 * 60 * 1000) * 1000;
    }

    // The write lock keeps every change either fully before "server_time"
    // (and in this answer) or stamped after it (and in the next one).
    Transaction tx(c, Transaction::Kind::Write);
    const std::int64_t cursor = bookingCursor(c);
    // Not simply the clock, which may have stepped back. With the clock at 900, the newest change
    // at 950 and the cursor at 940 this gives 950, so the newest change is in this answer and the
    // time handed out does not go backwards.
    const std::int64_t serverMs = std::max({clock::nowMs(), newestChange(c), cursor});
    auto q = c.prepare(
        "SELECT u.id, b.id, b.reference, u.status, b.visit_date, b.visit_time, u.changed_ms, "
        "un.title "
        "FROM booking_updates u JOIN bookings b ON b.id = u.booking_id "
        "JOIN units un ON un.id = b.unit_id "
        "WHERE b.user_id = ? AND u.changed_ms * 1000 > ? AND u.changed_ms <= ? "
        "ORDER BY u.changed_ms");
    // The lower bound is exclusive and the upper one inclusive. After an answer with server_time
    // 950, the next poll starts with changes stamped 951.
    q.bind(1, user.id).bind(2, sinceMicros).bind(3, serverMs);
    Json updates = Json::array();
    while (q.step()) {
        updates.push_back(Json{{"id", q.integer(0)},
                               {"booking_id", q.integer(1)},
                               {"reference", q.text(2)},
                               {"status", q.text(3)},
                               {"visit_date", q.text(4)},
                               {"visit_time", q.text(5)},
                               {"property_name", q.text(7)},
                               {"changed_at", clock::isoFromMs(q.integer(6))}});
    }
    // Stored before the commit that releases the lock, so the next recordBookingUpdate already
    // sees it. When the value has not grown there is nothing to write.
    if (serverMs > cursor) storeBookingCursor(c, serverMs);
    tx.commit();
    http::sendJson(
        res, 200,
        Json{{"success", true},
             {"data", Json{{"updates", updates}, {"server_time", clock::isoFromMs(serverMs)}}}});
}

}  // namespace zs
