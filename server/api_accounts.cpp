// Accounts: registration, sign-in, profile, sign-out.
#include "api.h"
#include "request_readers.h"

#include "clock.h"
#include "crypto.h"
#include "password_policy.h"

#include <algorithm>

namespace zs {

using http::ApiError;
namespace msg = http::msg;
using Json = http::Json;

namespace {

// Upper bounds for the readers below, all inclusive. The name is measured with http::charCount,
// while email, password and phone are measured with size(), so those three limits count bytes.
constexpr size_t kMaxName = 100;
constexpr size_t kMaxEmail = 254;
constexpr size_t kMaxPassword = 128;
constexpr size_t kMaxPhone = 20;

// Changes only A to Z and works on its own copy. Bytes of multi-byte UTF-8 characters lie outside
// that range and pass through unchanged. Registration, profile update and sign-in must all fold an
// address this way, or a stored address would no longer match the one typed at sign-in.
std::string lower(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

bool plausibleEmail(const std::string& e) {
    const auto at = e.find('@');
    if (at == std::string::npos || at == 0 || e.find('@', at + 1) != std::string::npos)
        return false;
    const std::string domain = e.substr(at + 1);
    const auto dot = domain.find('.');
    // The empty() test has to come first, because back() on an empty string is undefined.
    if (domain.empty() || dot == std::string::npos || dot == 0 || domain.back() == '.')
        return false;
    // Read as unsigned so that bytes from 0x80 up compare as large values. With a signed char they
    // would be negative and be refused as control characters.
    for (unsigned char ch : e)
        if (ch <= ' ' || ch == 0x7f) return false;
    return true;
}

// A missing name and one made of blanks both end up empty and get the "required" message. The
// length checks run on the trimmed text, so padding cannot lift a one-character name to the
// minimum of two.
std::string requireName(const Json& body) {
    auto name = http::optText(body, "name", msg::kNameNotText);
    const std::string v = name ? http::trim(*name) : std::string();
    if (v.empty()) throw ApiError{422, msg::kNameRequired};
    if (http::charCount(v) < 2) throw ApiError{422, msg::kNameTooShort};
    if (http::charCount(v) > kMaxName) throw ApiError{422, msg::kNameTooLong};
    return v;
}

// Trims and lowercases before checking, and returns that normalised form. It is what gets stored
// and what emailTaken compares, so callers must not go back to the raw body text.
std::string requireEmail(const Json& body) {
    auto email = http::optText(body, "email", msg::kEmailNotText);
    const std::string v = email ? lower(http::trim(*email)) : std::string();
    if (v.empty()) throw ApiError{422, msg::kEmailRequired};
    if (v.size() > kMaxEmail || !plausibleEmail(v)) throw ApiError{422, msg::kEmailInvalid};
    return v;
}

// Missing and blank both give nullopt, which is not an error. Otherwise up to 20 bytes of digits,
// '+', spaces and '-' are accepted and kept as typed apart from the trimming, so "+12 34-56" keeps
// its space and dash.
std::optional<std::string> optionalPhone(const Json& body) {
    auto phone = http::optText(body, "phone", msg::kPhoneNotText);
    if (!phone) return std::nullopt;
    const std::string v = http::trim(*phone);
    if (v.empty()) return std::nullopt;
    if (v.size() > kMaxPhone) throw ApiError{422, msg::kPhoneInvalid};
    for (char ch : v)
        if (!((ch >= '0' && ch <= '9') || ch == '+' || ch == ' ' || ch == '-'))
            throw ApiError{422, msg::kPhoneInvalid};
    return v;
}

// The password is deliberately not trimmed: blanks at its ends are part of it. Sign-in shares this
// reader, so it checks only presence and length, and the policy check stays in readAccountFields.
std::string requirePassword(const Json& body) {
    auto password = http::optText(body, "password", msg::kPasswordNotText);
    if (!password || password->empty()) throw ApiError{422, msg::kPasswordRequired};
    if (password->size() > kMaxPassword) throw ApiError{422, msg::kPasswordTooLong};
    return *password;
}

// "after N minutes" with the number word Arabic grammar wants.
std::string minutesText(std::int64_t ms) {
    // Rounds up to whole minutes and gives at least 1, so the caller is not told to come back too
    // early: 60000 ms gives 1, 60001 ms gives 2, and 0 still gives 1.
    const std::int64_t n = std::max<std::int64_t>(1, (ms + 59999) / 60000);
    if (n == 1) return msg::kOneMinute;
    if (n == 2) return msg::kTwoMinutes;
    // From 3 to 10 the number takes one noun form and from 11 on the other, so 600000 ms uses the
    // first and 600001 ms the second.
    if (n <= 10) return std::to_string(n) + msg::kFewMinutes;
    return std::to_string(n) + msg::kManyMinutes;
}

// Sets Retry-After and refuses with MESSAGE followed by the wait in words.
[[noreturn]] void tooMany(http::Response& res, std::int64_t waitMs, const char* message) {
    // Seconds are rounded up as well: 1500 ms becomes 2. The header must be set before the throw,
    // as nothing after it runs.
    res.headers.set("Retry-After", std::to_string((waitMs + 999) / 1000));
    throw ApiError{429, message + minutesText(waitMs)};
}

// exceptId lets a user keep their own address on a profile update, and registration passes 0
// because it has no row yet. Call it inside the write transaction that goes on to store the
// address. Otherwise two requests could both find it free.
bool emailTaken(Connection& c, const std::string& email, std::int64_t exceptId) {
    auto q = c.prepare("SELECT 1 FROM users WHERE email = ? AND id <> ?");
    q.bind(1, email).bind(2, exceptId);
    return q.step();
}

}  // namespace

AccountFields readAccountFields(const Json& body, bool withPassword) {
    // Braced initialisers are evaluated from left to right, so with several bad fields the name is
    // reported first, then the email, then the phone. The password starts empty and stays so when
    // withPassword is false.
    AccountFields fields{requireName(body), requireEmail(body), optionalPhone(body), {}};
    if (withPassword) {
        fields.password = requirePassword(body);
        // The verdict also depends on the name and email, so it can only be asked for once those
        // have been read and normalised.
        const PasswordVerdict verdict = checkPassword(fields.password, fields.name, fields.email);
        if (verdict != PasswordVerdict::Ok) throw ApiError{422, passwordMessage(verdict)};
    }
    return fields;
}

// Reads the row through the caller's connection, so inside a transaction it shows that
// transaction's own changes. The numbers passed to q follow the SELECT order, so a column added in
// the middle shifts the later ones. password_hash is left out of the list and so cannot reach a
// reply.
Json Api::userJson(Connection& c, std::int64_t id) {
    auto q = c.prepare(
        "SELECT id, name, email, phone, avatar_url, role, governorate, city, created_at, "
        "updated_at "
        "FROM users WHERE id = ?");
    q.bind(1, id);
    // An id without a row is answered as not signed in, rather than as not found.
    if (!q.step()) throw ApiError{401, http::msg::kUnauthorized};
    // Turns SQL NULL into JSON null, so these keys are present in the reply even when nothing is
    // stored.
    auto opt = [&](int col) { return q.isNull(col) ? Json(nullptr) : Json(q.text(col)); };
    return Json{{"id", q.integer(0)},     {"name", q.text(1)},    {"email", q.text(2)},
                {"phone", opt(3)},        {"avatar_url", opt(4)}, {"role", q.text(5)},
                {"governorate", opt(6)},  {"city", opt(7)},       {"created_at", q.text(8)},
                {"updated_at", q.text(9)}};
}

// Returns the token itself, while the table gets only its digest, so the plain token cannot be
// read back later. Callers hold a write transaction, because this both deletes and inserts. With a
// lifetime of 1000 and now at 5000, a token last used at 4000 is removed and one at 4001 stays.
std::string Api::issueToken(Connection& c, std::int64_t userId) {
    const std::int64_t now = clock::nowMs();
    // Sign-ins are what adds tokens, so clearing out here keeps the table to
    // about the live ones.
    c.prepare("DELETE FROM tokens WHERE last_used_ms <= ?").bind(1, now - tokenLifetimeMs_).run();
    const std::string token = crypto::newToken();
    const std::string digest = crypto::tokenDigest(token);
    c.prepare("INSERT INTO tokens (hash, user_id, created_at, last_used_ms) VALUES (?, ?, ?, ?)")
        .bindBlob(1, digest.data(), static_cast<int>(digest.size()))
        .bind(2, userId)
        .bind(3, clock::isoFromMs(now))
        .bind(4, now)
        .run();
    return token;
}

// Bad fields are refused before the limiter is asked, and the limiter is asked before the costly
// hash. Whether the address is free is checked last, under the write lock, where the answer holds
// until the insert.
void Api::registerUser(const http::Request& req, http::Response& res, Connection& c) {
    const auto [name, email, phone, password] = readAccountFields(http::parseObject(req), true);
    if (const auto waitMs = registrations_.begin(req.remoteAddress, clock::nowMs()))
        tooMany(res, *waitMs, msg::kTooManyRegistrations);
    // Hash outside the write lock: it takes a noticeable moment.
    const std::string hash = crypto::hashPassword(password);

    // User row and first token are committed together. A throw anywhere below skips commit().
    Transaction tx(c, Transaction::Kind::Write);
    if (emailTaken(c, email, 0)) throw ApiError{422, msg::kEmailTaken};
    const std::string now = clock::nowIso();
    c.prepare(
         "INSERT INTO users (name, email, phone, password_hash, role, created_at, updated_at) "
         "VALUES (?, ?, ?, ?, 'user', ?, ?)")
        .bind(1, name)
        .bind(2, email)
        .bind(3, phone)
        .bind(4, hash)
        .bind(5, now)
        .bind(6, now)
        .run();
    // Taken before issueToken runs its own INSERT on this connection, so that the id is the one of
    // the new user row.
    const std::int64_t id = c.lastInsertId();
    const std::string token = issueToken(c, id);
    Json user = userJson(c, id);
    tx.commit();
    http::sendJson(
        res, 201,
        Json{{"success", true}, {"message", msg::kRegistered}, {"token", token}, {"user", user}});
}

// Looks up the hash, checks the password, then issues a token. The address is normalised as at
// registration but its form is not checked: a malformed one simply finds no row and gets the same
// 401 as a wrong password.
void Api::login(const http::Request& req, http::Response& res, Connection& c) {
    const Json body = http::parseObject(req);
    auto emailText = http::optText(body, "email", msg::kEmailNotText);
    const std::string email = emailText ? lower(http::trim(*emailText)) : std::string();
    if (email.empty()) throw ApiError{422, msg::kEmailRequired};
    const std::string password = requirePassword(body);

    const std::int64_t attemptMs = clock::nowMs();
    if (const auto waitMs = limiter_.begin(email, req.remoteAddress, attemptMs))
        tooMany(res, *waitMs, msg::kTooManySignIns);

    // id 0 stands for "no such user" and goes with dummyHash_. Both are replaced together when a
    // row is found.
    std::int64_t id = 0;
    std::string hash = dummyHash_;
    {
        // The inner block ends the life of q before the slow password check and before the write
        // transaction starts.
        auto q = c.prepare("SELECT id, password_hash FROM users WHERE email = ?");
        q.bind(1, email);
        if (q.step()) {
            id = q.integer(0);
            hash = q.text(1);
        }
    }
    // An unknown address costs a full check too, so the time of the answer
    // does not tell who has an account.
    const bool matches = crypto::verifyPassword(hash, password);
    // The check is computed on its own line above because inside this condition a zero id would
    // skip it. Both failures share one message.
    if (id == 0 || !matches) throw ApiError{401, msg::kWrongCredentials};
    limiter_.succeeded(email, req.remoteAddress);

    Transaction tx(c, Transaction::Kind::Write);
    const std::string token = issueToken(c, id);
    Json user = userJson(c, id);
    tx.commit();
    http::sendJson(res, 200, Json{{"success", true}, {"token", token}, {"user", user}});
}

void Api::forgotPassword(const http::Request& req, http::Response& res, Connection&) {
    const Json body = http::parseObject(req);
    requireEmail(body);
    // Same answer whether or not the address has an account, so the reply
    // does not reveal who is registered.
    http::sendJson(res, 200, Json{{"success", true}, {"message", msg::kResetSent}});
}

// Only the id is taken from AuthUser. The profile itself is read afresh.
void Api::me(const http::Request& req, http::Response& res, Connection& c) {
    const AuthUser user = requireUser(req, c);
    http::sendData(res, userJson(c, user.id));
}

// Replaces name, email and phone as a whole, so a client must send name and email even to change
// just the phone. The password is neither read nor changed here.
void Api::updateProfile(const http::Request& req, http::Response& res, Connection& c) {
    const AuthUser user = requireUser(req, c);
    // The profile form leaves "phone" out when the field is blank: that
    // clears the stored number.
    [[maybe_unused]] const auto [name, email, phone, password] =
        readAccountFields(http::parseObject(req), false);

    Transaction tx(c, Transaction::Kind::Write);
    // Passing the user's own id keeps an unchanged address from counting as taken.
    if (emailTaken(c, email, user.id)) throw ApiError{422, msg::kEmailTaken};
    c.prepare("UPDATE users SET name = ?, email = ?, phone = ?, updated_at = ? WHERE id = ?")
        .bind(1, name)
        .bind(2, email)
        .bind(3, phone)
        .bind(4, clock::nowIso())
        .bind(5, user.id)
        .run();
    // Read after the UPDATE and before the commit, so the reply carries the new values and the new
    // updated_at.
    Json updated = userJson(c, user.id);
    tx.commit();
    http::sendJson(res, 200,
                   Json{{"success", true}, {"message", msg::kProfileUpdated}, {"data", updated}});
}

// Ends only the session whose token came with the request; the user's other tokens stay valid.
void Api::logout(const http::Request& req, http::Response& res, Connection& c) {
    requireUser(req, c);
    // The table is keyed by digest, so the token has to go through the same function that
    // issueToken used.
    const std::string digest = crypto::tokenDigest(http::bearerToken(req));
    Transaction tx(c, Transaction::Kind::Write);
    c.prepare("DELETE FROM tokens WHERE hash = ?")
        .bindBlob(1, digest.data(), static_cast<int>(digest.size()))
        .run();
    tx.commit();
    http::sendJson(res, 200, Json{{"success", true}, {"message", msg::kSignedOut}});
}

}  // namespace zs
