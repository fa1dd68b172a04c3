// Accounts: registration, sign-in, profile, sign-out.
#include "api.h"
#include "request_readers.h"

#include "clock.h"
#include "crypto.h"

#include <algorithm>

namespace zs {

using http::ApiError;
using Json = http::Json;

namespace {

// Measured with charCount, like the password minimum; the other limits here compare size(), which
// is bytes.
constexpr size_t kMaxName = 100;
constexpr size_t kMaxEmail = 254;
constexpr size_t kMinPassword = 6;
// In bytes, so it bounds the work of hashing: 128 bytes hold 64 Arabic letters of two bytes each.
constexpr size_t kMaxPassword = 128;
constexpr size_t kMaxPhone = 20;

// Changes only A to Z, whatever the locale, and leaves the bytes of multi-byte characters alone.
// Registration, profile changes and sign-in all use it, so a stored address and a typed one
// compare equal.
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
    if (domain.empty() || dot == std::string::npos || dot == 0 || domain.back() == '.')
        return false;
    // The unsigned type matters: as negative chars, UTF-8 bytes from 0x80 up could fall below the
    // space and be refused.
    for (unsigned char ch : e)
        if (ch <= ' ' || ch == 0x7f) return false;
    return true;
}

// Trimming comes first, so a name of spaces counts as missing and the stored name has no outer
// blanks.
std::string requireName(const Json& body) {
    auto name = http::optText(body, "name", "الاسم يجب أن يكون نصاً");
    const std::string v = name ? http::trim(*name) : std::string();
    if (v.empty()) throw ApiError{422, "الاسم مطلوب"};
    // Characters, not bytes: a single Arabic letter takes two bytes but is still too short.
    if (http::charCount(v) < 2) throw ApiError{422, "الاسم قصير جداً"};
    if (http::charCount(v) > kMaxName) throw ApiError{422, "الاسم طويل جداً"};
    return v;
}

// Returns the trimmed, lower-case form, which is what emailTaken and the users table are given.
std::string requireEmail(const Json& body) {
    auto email = http::optText(body, "email", "البريد الإلكتروني يجب أن يكون نصاً");
    const std::string v = email ? lower(http::trim(*email)) : std::string();
    if (v.empty()) throw ApiError{422, "البريد الإلكتروني مطلوب"};
    if (v.size() > kMaxEmail || !plausibleEmail(v)) throw ApiError{422, "بريد غير صحيح"};
    return v;
}

// A missing phone and a blank one both give nothing, so callers handle one case. Anything else
// must fit the byte limit and use only digits, "+", "-" and spaces.
std::optional<std::string> optionalPhone(const Json& body) {
    auto phone = http::optText(body, "phone", "رقم الهاتف يجب أن يكون نصاً");
    if (!phone) return std::nullopt;
    const std::string v = http::trim(*phone);
    if (v.empty()) return std::nullopt;
    if (v.size() > kMaxPhone) throw ApiError{422, "رقم الهاتف غير صحيح"};
    for (char ch : v)
        if (!((ch >= '0' && ch <= '9') || ch == '+' || ch == ' ' || ch == '-'))
            throw ApiError{422, "رقم الهاتف غير صحيح"};
    return v;
}

// The password is not trimmed, since spaces may belong to it. Sign-in passes false, so a too short
// password is answered like any wrong one; the upper limit holds either way.
std::string requirePassword(const Json& body, bool checkLength) {
    auto password = http::optText(body, "password", "كلمة المرور يجب أن تكون نصاً");
    if (!password || password->empty()) throw ApiError{422, "كلمة المرور مطلوبة"};
    if (checkLength && http::charCount(*password) < kMinPassword)
        throw ApiError{422, "كلمة المرور 6 أحرف على الأقل"};
    if (password->size() > kMaxPassword) throw ApiError{422, "كلمة المرور طويلة جداً"};
    return *password;
}

// "after N minutes" with the number word Arabic grammar wants.
std::string minutesText(std::int64_t ms) {
    // Rounds up to whole minutes, with one as the least: 60000 ms gives 1, 60001 ms gives 2, and 0
    // still gives 1.
    const std::int64_t n = std::max<std::int64_t>(1, (ms + 59999) / 60000);
    // One and two are said by the word alone. From 3 to 10 the plural follows the number, and from
    // 11 on the singular does.
    if (n == 1) return "دقيقة";
    if (n == 2) return "دقيقتين";
    if (n <= 10) return std::to_string(n) + " دقائق";
    return std::to_string(n) + " دقيقة";
}

// Expects the address already in lower case. Callers ask inside their write transaction, so no
// other writer can take the address between this check and their own write. Registration passes 0
// to leave no account out.
bool emailTaken(Connection& c, const std::string& email, std::int64_t exceptId) {
    auto q = c.prepare("SELECT 1 FROM users WHERE email = ? AND id <> ?");
    q.bind(1, email).bind(2, exceptId);
    return q.step();
}

}  // namespace

AccountFields readAccountFields(const Json& body, bool withPassword) {
    // Braced initializers run left to right, so with several bad fields the refusal names the name
    // first, then the email, then the phone. The password is checked last and stays empty when not
    // asked for.
    AccountFields fields{requireName(body), requireEmail(body), optionalPhone(body), {}};
    if (withPassword) fields.password = requirePassword(body, true);
    return fields;
}

Json Api::userJson(Connection& c, std::int64_t id) {
    auto q = c.prepare(
        "SELECT id, name, email, phone, avatar_url, role, governorate, city, created_at, "
        "updated_at "
        "FROM users WHERE id = ?");
    q.bind(1, id);
    // A missing row means the account is gone although the caller had its id, so the request is
    // treated as not signed in.
    if (!q.step()) throw ApiError{401, http::msg::kUnauthorized};
    // A column without a value becomes a JSON null, so every key is present in the reply.
    auto opt = [&](int col) { return q.isNull(col) ? Json(nullptr) : Json(q.text(col)); };
    return Json{{"id", q.integer(0)},     {"name", q.text(1)},    {"email", q.text(2)},
                {"phone", opt(3)},        {"avatar_url", opt(4)}, {"role", q.text(5)},
                {"governorate", opt(6)},  {"city", opt(7)},       {"created_at", q.text(8)},
                {"updated_at", q.text(9)}};
}

std::string Api::issueToken(Connection& c, std::int64_t userId) {
    const std::int64_t now = clock::nowMs();
    // Sign-ins are what adds tokens, so clearing out here keeps the table to
    // about the live ones.
    c.prepare("DELETE FROM tokens WHERE last_used_ms <= ?").bind(1, now - tokenLifetimeMs_).run();
    // The caller gets the token itself while the table gets only its digest, so this return value
    // is the one chance to hand it out.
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

void Api::registerUser(const httplib::Request& req, httplib::Response& res, Connection& c) {
    // All fields are checked before the costly hash, so a malformed request is refused cheaply.
    const auto [name, email, phone, password] = readAccountFields(http::parseObject(req), true);
    // Hash outside the write lock: it takes a noticeable moment.
    const std::string hash = crypto::hashPassword(password);

    // The address check, the account, its first token and the user data for the reply share one
    // transaction; the reply goes out only after the commit.
    Transaction tx(c, Transaction::Kind::Write);
    if (emailTaken(c, email, 0)) throw ApiError{422, "البريد الإلكتروني مستخدم بالفعل"};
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
    // Read before issueToken, which inserts a row of its own and could change the last id.
    const std::int64_t id = c.lastInsertId();
    const std::string token = issueToken(c, id);
    Json user = userJson(c, id);
    tx.commit();
    http::sendJson(
        res, 201,
        Json{{"success", true}, {"message", "تم إنشاء الحساب"}, {"token", token}, {"user", user}});
}

void Api::login(const httplib::Request& req, httplib::Response& res, Connection& c) {
    const Json body = http::parseObject(req);
    auto emailText = http::optText(body, "email", "البريد الإلكتروني يجب أن يكون نصاً");
    // Only an empty address is refused here. A malformed one goes on to the lookup and gets the
    // same 401 as an unknown one.
    const std::string email = emailText ? lower(http::trim(*emailText)) : std::string();
    if (email.empty()) throw ApiError{422, "البريد الإلكتروني مطلوب"};
    const std::string password = requirePassword(body, false);

    // One clock reading serves both limiter calls, so begin and succeeded speak of the same
    // attempt.
    const std::int64_t attemptMs = clock::nowMs();
    // Asked before the password check, so a blocked attempt costs no hashing.
    if (const auto waitMs = limiter_.begin(email, req.remote_addr, attemptMs)) {
        // Whole seconds, rounded up: 1500 ms gives 2, so a client that waits as told is not early.
        // It is set before the throw because the wrapper passes on only status and message.
        res.set_header("Retry-After", std::to_string((*waitMs + 999) / 1000));
        throw ApiError{429, "محاولات دخول فاشلة كثيرة. حاول مرة أخرى بعد " + minutesText(*waitMs)};
    }

    // Zero marks "no account", and the dummy hash stays in place unless a row replaces it.
    std::int64_t id = 0;
    std::string hash = dummyHash_;
    {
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
    // Both causes share one status and text. The id test is needed besides the match, because
    // without an account the check ran against the dummy hash.
    if (id == 0 || !matches) throw ApiError{401, "البريد الإلكتروني أو كلمة المرور غير صحيحة"};
    limiter_.succeeded(email, req.remote_addr, attemptMs);

    // Opened only after the slow password check, so the write lock is held briefly.
    Transaction tx(c, Transaction::Kind::Write);
    const std::string token = issueToken(c, id);
    Json user = userJson(c, id);
    tx.commit();
    http::sendJson(res, 200, Json{{"success", true}, {"token", token}, {"user", user}});
}

void Api::forgotPassword(const httplib::Request& req, httplib::Response& res, Connection&) {
    const Json body = http::parseObject(req);
    // Called for its checks alone: a missing or malformed address gives 422, which depends on the
    // text sent and not on any account.
    requireEmail(body);
    // Same answer whether or not the address has an account, so the reply
    // does not reveal who is registered.
    http::sendJson(
        res, 200,
        Json{{"success", true},
             {"message", "إذا كان البريد مسجلاً لدينا فستصلك رسالة بها رابط إعادة التعيين"}});
}

void Api::me(const httplib::Request& req, httplib::Response& res, Connection& c) {
    // The sign-in yields only id and role, so the full record is read in a second query.
    const AuthUser user = requireUser(req, c);
    http::sendData(res, userJson(c, user.id));
}

void Api::updateProfile(const httplib::Request& req, httplib::Response& res, Connection& c) {
    // Comes before the body is parsed, so a request without a valid token gets 401 even when its
    // body is bad too.
    const AuthUser user = requireUser(req, c);
    // The profile form leaves "phone" out when the field is blank: that
    // clears the stored number.
    [[maybe_unused]] const auto [name, email, phone, password] =
        readAccountFields(http::parseObject(req), false);

    Transaction tx(c, Transaction::Kind::Write);
    // Leaving out the user's own id lets the form send the unchanged address back.
    if (emailTaken(c, email, user.id)) throw ApiError{422, "البريد الإلكتروني مستخدم بالفعل"};
    c.prepare("UPDATE users SET name = ?, email = ?, phone = ?, updated_at = ? WHERE id = ?")
        .bind(1, name)
        .bind(2, email)
        .bind(3, phone)
        .bind(4, clock::nowIso())
        .bind(5, user.id)
        .run();
    // Read inside the transaction, so the reply shows exactly the row about to be committed.
    Json updated = userJson(c, user.id);
    tx.commit();
    http::sendJson(
        res, 200, Json{{"success", true}, {"message", "تم تحديث الملف الشخصي"}, {"data", updated}});
}

void Api::logout(const httplib::Request& req, httplib::Response& res, Connection& c) {
    // Called for its refusal only; a token that is unknown or expired gives 401 here instead of a
    // success.
    requireUser(req, c);
    // Deletes by the digest of the presented token, so the user's sign-ins under other tokens stay
    // alive.
    const std::string digest = crypto::tokenDigest(http::bearerToken(req));
    Transaction tx(c, Transaction::Kind::Write);
    c.prepare("DELETE FROM tokens WHERE hash = ?")
        .bindBlob(1, digest.data(), static_cast<int>(digest.size()))
        .run();
    tx.commit();
    http::sendJson(res, 200, Json{{"success", true}, {"message", "تم تسجيل الخروج"}});
}

}  // namespace zs
