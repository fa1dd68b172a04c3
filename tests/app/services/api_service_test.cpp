// ApiService against loopback servers: the token header from the keyring, the
// URL rule, the error texts, list replies, and TLS trust.
#include "app/services/api_service.h"

#include <QTimer>

#include <gtest/gtest.h>

#include "api_test_support.h"
#include "app/config/language.h"
#include "app/models/record_error.h"
#include "app/models/station.h"

using namespace zarvel::testing;
using zarvel::app::ApiService;
using zarvel::app::Station;
using json = nlohmann::json;

namespace {

// Drives ApiService against loopback servers and checks both ends of the exchange: the request the
// server recorded and the Result the client handed back. Each fixture test gets a fresh server and
// client, and replies come by callback, so a test waits until its result has been filled in. The
// stored token and the language in force live outside the client object, which is why SetUp clears
// the token and why tests that change either put it back. The transport tests at the end build
// their own servers, because they need broken connections, short limits or TLS.
class ApiServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One id is a number and the other is text, so the list test can check that both come out
        // as text.
        server.on("GET", "/api/v1/public/stations", Reply{200, R"([{"id": 1}, {"id": "2"}])"});
        server.on("POST", "/api/v1/push/booking-updates", Reply{200, R"({"success": true})"});
        server.start();
        api = makeApi(server.baseUrl());
        voidSync([&](auto done) { api->clearToken(nullptr, done); });
    }
    // Turns the callback call into one that returns a value. The callback writes into a local by
    // reference, so the function must not return before the wait has seen it filled.
    tk::Result<QList<Station>> stations(const QString& path) {
        std::optional<tk::Result<QList<Station>>> out;
        api->getList<Station>(path, &Station::fromJson, nullptr,
                              [&](auto r) { out = std::move(r); });
        waitUntil([&] { return out.has_value(); });
        return *out;
    }
    LoopbackServer server;
    std::unique_ptr<ApiService> api;
};

TEST_F(ApiServiceTest, TheTokenIsReadAfreshForEveryRequest) {
    ASSERT_TRUE(getSync(*api, "public/stations").ok());
    auto sent = server.requests().back();
    // Without a token the header is left out altogether, rather than sent with an empty value.
    EXPECT_EQ(sent.headers.count("authorization"), 0u);
    EXPECT_EQ(sent.headers.at("accept"), "application/json");
    EXPECT_EQ(sent.headers.at("content-type"), "application/json");

    voidSync([&](auto done) { api->setToken("tok-1", nullptr, done); });
    ASSERT_TRUE(getSync(*api, "public/stations").ok());
    EXPECT_EQ(server.requests().back().headers.at("authorization"), "Bearer tok-1");

    // Written by another client of the same store (as the session does).
    auto other = makeApi(server.baseUrl());
    // The write goes through a second client, so api learns nothing of it from its own setToken. A
    // token remembered inside api would still send tok-1 below.
    voidSync([&](auto done) { other->setToken("tok-2", nullptr, done); });
    ASSERT_TRUE(getSync(*api, "public/stations").ok());
    EXPECT_EQ(server.requests().back().headers.at("authorization"), "Bearer tok-2");

    voidSync([&](auto done) { api->clearToken(nullptr, done); });
    ASSERT_TRUE(getSync(*api, "public/stations").ok());
    EXPECT_EQ(server.requests().back().headers.count("authorization"), 0u);
}

// Every request asks for the language in force, which changes at run time; the
// client's own failure texts follow it too.
TEST_F(ApiServiceTest, RequestsAskForTheLanguageInForce) {
    ASSERT_TRUE(getSync(*api, "public/stations").ok());
    EXPECT_EQ(server.requests().back().headers.at("accept-language"), "ar");
    // The language is process-wide and the client is not told of the change. It goes back to
    // Arabic further down because other tests compare Arabic texts.
    zarvel::app::language::install(QStringLiteral("en"));
    ASSERT_TRUE(getSync(*api, "public/stations").ok());
    EXPECT_EQ(server.requests().back().headers.at("accept-language"), "en");
    // The body is empty, so there is no server message to show and the text has to come from the
    // client itself, in the language now in force.
    server.on("GET", "/api/v1/case", Reply{401, "", "application/json"});
    const auto result = getSync(*api, "case");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(apiMessage(result.error()), QString("Not signed in - please sign in"));
    zarvel::app::language::install(QStringLiteral("ar"));
    ASSERT_TRUE(getSync(*api, "public/stations").ok());
    EXPECT_EQ(server.requests().back().headers.at("accept-language"), "ar");
}

TEST_F(ApiServiceTest, RequestUrlRule) {
    EXPECT_EQ(api->requestUrl("public/stations").toString(), server.baseUrl() + "/public/stations");
    // Plain URL resolution would take the leading slash as the root of the host and lose /api/v1.
    // Here both spellings land below the base path.
    EXPECT_EQ(api->requestUrl("/push/booking-updates").toString(),
              server.baseUrl() + "/push/booking-updates");
    ASSERT_TRUE(getSync(*api, "public/stations").ok());
    EXPECT_EQ(server.requests().back().target, "/api/v1/public/stations");
    std::optional<tk::Result<json>> out;
    api->post("/push/booking-updates", json{{"since", "x"}}, nullptr,
              [&](auto r) { out = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return out.has_value(); }));
    EXPECT_EQ(server.requests().back().target, "/api/v1/push/booking-updates");
    EXPECT_EQ(json::parse(server.requests().back().body), (json{{"since", "x"}}));
}

TEST_F(ApiServiceTest, StatusFailuresGetTheirArabicText) {
    struct Case {
        int status;
        const char* body;
        const char* type;
        const char* message;
    };
    // The server's message is used when the content type is JSON, application/problem+json
    // included, and the message is text. An object without a message gets the text of its status,
    // or one naming the number for a status such as 418. A message that is null or an object gives
    // the generic text, and so does JSON that cannot be parsed, even with status 200. Under
    // text/plain the same kind of body is not read, so 503 gives the text with (503).
    const Case cases[] = {
        {401, R"({"message": "كلمة المرور غير صحيحة"})", "application/json",
         "كلمة المرور غير صحيحة"},
        {401, "", "application/json", "غير مصرح - يرجى تسجيل الدخول"},
        {404, "", "application/json", "المورد غير موجود"},
        {404, "<h1>Not Found</h1>", "text/html", "المورد غير موجود"},
        {418, "I'm a teapot", "text/plain", "خطأ غير متوقع (418)"},
        {400, "{}", "application/json", "طلب غير صحيح"},
        {403, "{}", "application/json", "غير مصرح بالوصول"},
        {422, R"({"errors": {}})", "application/json", "بيانات غير صحيحة"},
        {500, "[]", "application/json", "خطأ في الخادم"},
        {500, R"({"message": null})", "application/json", "حدث خطأ غير متوقع"},
        {409, R"({"message": {"text": "x"}})", "application/json", "حدث خطأ غير متوقع"},
        {502, R"({"message": "البوابة معطلة"})", "application/problem+json", "البوابة معطلة"},
        {503, R"({"message": "plain text is not read"})", "text/plain", "خطأ غير متوقع (503)"},
        {500, "{broken", "application/json", "حدث خطأ غير متوقع"},
        {200, "{broken", "application/json", "حدث خطأ غير متوقع"},
    };
    for (const auto& c : cases) {
        // The same path is registered again in each round, so the newest reply has to replace the
        // one before it.
        server.on("GET", "/api/v1/case", Reply{c.status, c.body, c.type});
        const auto result = getSync(*api, "case");
        ASSERT_FALSE(result.ok()) << c.status << " " << c.body;
        EXPECT_EQ(apiMessage(result.error()), QString(c.message)) << c.status << " " << c.body;
    }
}

// A "message" with nothing to read falls back on the status's own text; a real one
// reaches the user unchanged.
TEST_F(ApiServiceTest, AnEmptyServerMessageGivesTheStatusText) {
    struct Case {
        int status;
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {401, R"({"message": ""})", "غير مصرح - يرجى تسجيل الدخول"},
        {401, R"({"message": " \t\n\u00a0"})", "غير مصرح - يرجى تسجيل الدخول"},
        {401, R"({"message": "  انتهت الجلسة "})", "  انتهت الجلسة "},
        {422, R"({"message": ""})", "بيانات غير صحيحة"},
        {422, R"({"message": "   "})", "بيانات غير صحيحة"},
        {422, R"({"message": "البريد مستخدم"})", "البريد مستخدم"},
        {500, R"({"message": ""})", "خطأ في الخادم"},
        {500, R"({"message": "\r\n"})", "خطأ في الخادم"},
        {500, R"({"message": "قاعدة البيانات مشغولة"})", "قاعدة البيانات مشغولة"},
        {418, R"({"message": ""})", "خطأ غير متوقع (418)"},
    };
    for (const auto& c : cases) {
        server.on("GET", "/api/v1/case", Reply{c.status, c.body, "application/json"});
        const auto result = getSync(*api, "case");
        ASSERT_FALSE(result.ok()) << c.status << " " << c.body;
        EXPECT_EQ(apiMessage(result.error()), QString(c.message)) << c.status << " " << c.body;
    }
}

TEST_F(ApiServiceTest, SuccessIsDecidedByStatusAlone) {
    // A message in a 200 reply is ordinary data and does not make the reply a failure.
    server.on("GET", "/api/v1/ok", Reply{200, R"({"message": "تم"})"});
    const auto ok = getSync(*api, "ok");
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.get(), (json{{"message", "تم"}}));

    // A successful body that is not JSON is delivered as a JSON string holding the text.
    server.on("GET", "/api/v1/text", Reply{201, "done", "text/plain"});
    EXPECT_EQ(getSync(*api, "text").get(), "done");

    server.on("PUT", "/api/v1/p", Reply{200, R"({"a": 1})"});
    std::optional<tk::Result<json>> put;
    // The third argument converts the decoded reply before the callback sees it: {"a": 1} arrives
    // as {"wrapped": {"a": 1}}.
    api->put(
        "p", json{{"x", 1}},
        [](const json& o) {
            return json{{"wrapped", o}};
        },
        nullptr, [&](auto r) { put = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return put.has_value(); }));
    EXPECT_EQ(put->get(), (json{{"wrapped", {{"a", 1}}}}));

    // A 204 reply has no body, so del must succeed without trying to parse one.
    server.on("DELETE", "/api/v1/d/7", Reply{204, ""});
    std::optional<tk::Result<void>> deleted;
    api->del("d/7", nullptr, [&](auto r) { deleted = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return deleted.has_value(); }));
    EXPECT_TRUE(deleted->ok());
}

TEST_F(ApiServiceTest, ListRepliesInTheirAcceptedShapes) {
    struct Case {
        const char* body;
        int count;
    };
    // A list may be bare or sit under "data". Other replies, such as an object with "items" or a
    // plain string, count as an empty list and not as an error.
    const Case cases[] = {
        {R"([{"id": 1}, {"id": 2}])", 2}, {R"({"data": [{"id": 1}]})", 1},  {"[]", 0},
        {R"({"data": []})", 0},           {R"({"items": [{"id": 1}]})", 0}, {R"("text")", 0}};
    for (const auto& c : cases) {
        server.on("GET", "/api/v1/list", Reply{200, c.body});
        const auto result = stations("list");
        ASSERT_TRUE(result.ok()) << c.body;
        EXPECT_EQ(result.get().size(), c.count) << c.body;
    }
    // Once a list is expected, its content is strict: an element that is no object, a "data" that
    // is an object, or a fractional review_count fails the whole reply instead of dropping one
    // record.
    for (const char* bad :
         {R"([{"id": 1}, 2])", R"({"data": {"id": 1}})", R"([{"review_count": 1.5}])"}) {
        server.on("GET", "/api/v1/list", Reply{200, bad});
        const auto result = stations("list");
        ASSERT_FALSE(result.ok()) << bad;
        // get() on a failed result throws the stored error, which lets the test check its type.
        EXPECT_THROW(result.get(), zarvel::app::RecordError)
            << "a wrong shape is not a backend failure: " << bad;
    }
    const auto ids = stations("public/stations").get();
    EXPECT_EQ(ids.at(0).id, "1");
    EXPECT_EQ(ids.at(1).id, "2");
}

TEST_F(ApiServiceTest, ARedirectIsAFailureAndTheTokenStaysWithTheBackend) {
    LoopbackServer elsewhere(LoopbackServer::Mode::http, "127.0.0.2");
    elsewhere.on("GET", "/api/v1/public/stations", Reply{200, "[]"});
    elsewhere.start();
    server.on("GET", "/api/v1/moved",
              Reply{302,
                    "",
                    "text/plain",
                    {{"Location", elsewhere.baseUrl().toStdString() + "/public/stations"}}});
    voidSync([&](auto done) { api->setToken("tok-1", nullptr, done); });

    const auto moved = getSync(*api, "moved");
    ASSERT_FALSE(moved.ok());
    EXPECT_EQ(apiMessage(moved.error()), "خطأ غير متوقع (302)");
    // The token did go out with the first request, so the empty record of the other server is not
    // just the result of a missing token.
    EXPECT_EQ(server.requests().back().headers.at("authorization"), "Bearer tok-1");
    EXPECT_TRUE(elsewhere.requests().empty());
    voidSync([&](auto done) { api->clearToken(nullptr, done); });
}

TEST(ApiServiceTransport, AReplyCutShortIsANetworkErrorWhateverItsStatus) {
    for (const char* status : {"200 OK", "404 Not Found"}) {
        // The header promises 100 bytes and the body has 12. Those 12 are valid JSON on their own,
        // so parsing alone would not reveal that the reply was cut short.
        RawReplyPort port(std::string("HTTP/1.1 ") + status +
                          "\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n"
                          R"({"data": []})");
        auto api = makeApi(port.baseUrl());
        EXPECT_EQ(apiMessage(getSync(*api, "public/stations").error()), "خطأ في الاتصال بالشبكة")
            << status;
    }
}

TEST(ApiServiceTransport, TimeOutRefusedCancelledAndCertificates) {
    SilentPort silent;
    // The short limit of 300 ms makes the client give up long before the test's own wait would.
    auto slow = makeApi(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(silent.port()), 300);
    EXPECT_EQ(apiMessage(getSync(*slow, "x").error()), "انتهت مهلة الاتصال بالخادم");

    // Cancelled while the server holds the request.
    LoopbackServer holding;
    holding.hold("GET", "/api/v1/x");
    holding.start();
    auto waiting = makeApi(holding.baseUrl());
    std::optional<tk::Result<json>> cancelled;
    waiting->get("x", nullptr, [&](auto r) { cancelled = std::move(r); });
    // Cancelling waits until the server holds the request, so that it hits a request in flight and
    // not one still unsent.
    ASSERT_TRUE(waitUntil([&] { return holding.held() == 1; }));
    waiting->http().cancelAll();
    ASSERT_TRUE(waitUntil([&] { return cancelled.has_value(); }));
    EXPECT_EQ(apiMessage(cancelled->error()), "تم إلغاء الطلب");

    // A closed port refuses at once, which is a network error; the silent port above ran into the
    // time limit and has its own text.
    auto refused = makeApi(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(closedPort()));
    EXPECT_EQ(apiMessage(getSync(*refused, "x").error()), "خطأ في الاتصال بالشبكة");

    LoopbackServer tls(LoopbackServer::Mode::https);
    tls.on("GET", "/api/v1/public/stations", Reply{200, "[]"});
    tls.start();
    auto untrusted = makeApi(tls.baseUrl());
    EXPECT_EQ(apiMessage(getSync(*untrusted, "public/stations").error()), "حدث خطأ غير متوقع");
    EXPECT_EQ(tls.count("GET", "/api/v1/public/stations"), 0)
        << "nothing is sent over an untrusted connection";
    // The same server with the test authority added succeeds, which ties the failure above to the
    // certificate and not to the server.
    auto trusted = makeApi(tls.baseUrl(), kWaitLimitMs, testAuthority());
    const auto ok = getSync(*trusted, "public/stations");
    ASSERT_TRUE(ok.ok()) << apiMessage(ok.error()).toStdString();
    EXPECT_EQ(ok.get(), json::array());
}

}  // namespace
