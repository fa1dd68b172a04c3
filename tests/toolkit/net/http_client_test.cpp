// The HTTP facility against real servers on loopback: URL joining, decoding by
// Content-Type, hooks, time-out versus cancel, refused connections and TLS trust.
#include "toolkit/net/http_client.h"

#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include "loopback_server.h"
#include "qt_wait.h"

using namespace tk::net;
using zarvel::testing::LoopbackServer;
using zarvel::testing::Reply;
using zarvel::testing::waitUntil;

namespace {

// Sends one request and waits for its outcome.
tk::Result<HttpResponse> call(HttpClient& client, const QByteArray& method, const QString& path,
                              std::optional<nlohmann::json> body = std::nullopt) {
    std::optional<tk::Result<HttpResponse>> outcome;
    client.send(method, path, std::move(body), nullptr,
                [&](tk::Result<HttpResponse> r) { outcome = std::move(r); });
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    return outcome ? std::move(*outcome) : tk::Result<HttpResponse>::failure(nullptr);
}

FailureKind kindOf(const tk::Result<HttpResponse>& result) {
    try {
        result.get();
    } catch (const HttpError& e) {
        return e.kind;
    }
    ADD_FAILURE() << "expected a failure";
    return FailureKind::unknown;
}

QList<QSslCertificate> testAuthority() {
    QFile file(QString::fromStdString(zarvel::testing::TestCertificates::get().caPem));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QSslCertificate::fromData(file.readAll());
}

TEST(HttpUrl, JoinsBaseAndPathWithOneSlash) {
    struct Case {
        const char* base;
        const char* path;
        const char* url;
    };
    const Case cases[] = {
        {"https://h.test/api/v1", "public/stations", "https://h.test/api/v1/public/stations"},
        {"https://h.test/api/v1", "/push/booking-updates",
         "https://h.test/api/v1/push/booking-updates"},
        {"https://h.test/api/v1/", "public/stations", "https://h.test/api/v1/public/stations"},
        {"https://h.test/api/v1/", "//x//y", "https://h.test/api/v1/x/y"},
        {"https://h.test/api/v1", "public/app-properties?type=all&limit=60",
         "https://h.test/api/v1/public/app-properties?type=all&limit=60"},
        {"https://h.test/api/v1", "public/properties/a%2Fb",
         "https://h.test/api/v1/public/properties/a%2Fb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpClient::resolve(c.base, c.path).toString(QUrl::FullyEncoded), QString(c.url))
            << c.path;
}

TEST(HttpUrl, PercentEncodesSegmentsAndQueryValues) {
    EXPECT_EQ(encodePathSegment("42"), "42");
    EXPECT_EQ(encodePathSegment("a/b?c"), "a%2Fb%3Fc");
    EXPECT_EQ(encodePathSegment("مكتب"), "%D9%85%D9%83%D8%AA%D8%A8");
    EXPECT_EQ(encodeQueryValue("coming_soon"), "coming_soon");
    EXPECT_EQ(encodeQueryValue("a&b=c d+#"), "a%26b%3Dc%20d%2B%23");
}

TEST(HttpDecode, ByContentType) {
    struct Case {
        const char* type;
        const char* body;
        nlohmann::json data;
        bool json;
    };
    const Case cases[] = {
        {"application/json", R"({"a":1})", {{"a", 1}}, true},
        {"application/json; charset=utf-8", "[1,2]", {1, 2}, true},
        {"text/json", "\"x\"", "x", true},
        {"application/problem+json", R"({"message":"m"})", {{"message", "m"}}, true},
        {"application/json", "", nullptr, true},
        {"text/plain", R"({"a":1})", R"({"a":1})", false},
        {"text/html", "<p>\xff</p>", "<p>\xef\xbf\xbd</p>", false},  // bad bytes replaced
        {"", "", "", false},
    };
    for (const auto& c : cases) {
        const auto r = HttpClient::decode(200, c.type, c.body);
        EXPECT_EQ(r.data, c.data) << c.type << " " << c.body;
        EXPECT_EQ(r.isJson, c.json) << c.type;
    }
    EXPECT_THROW(HttpClient::decode(200, "application/json", "{nope"), HttpError);
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.on("GET", "/api/v1/items", Reply{200, R"({"items":[1,2]})"});
        server.on("POST", "/api/v1/echo", [](const zarvel::testing::Recorded& r) {
            return Reply{201, r.body};
        });
        server.on("GET", "/api/v1/missing", Reply{404, "", "text/plain"});
        server.on("GET", "/api/v1/broken", Reply{200, "{not json", "application/json"});
        server.start();
    }
    HttpOptions options() {
        HttpOptions o;
        o.baseUrl = server.baseUrl();
        o.defaultHeaders = {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
        return o;
    }
    LoopbackServer server;
};

TEST_F(HttpClientTest, SendsDefaultHeadersBodyAndDecodesTheReply) {
    HttpClient client(options());
    const auto items = call(client, "GET", "items");
    ASSERT_TRUE(items.ok());
    EXPECT_EQ(items.get().data["items"], (nlohmann::json{1, 2}));

    const auto echo = call(client, "POST", "echo", nlohmann::json{{"k", "ق"}});
    ASSERT_TRUE(echo.ok());
    EXPECT_EQ(echo.get().status, 201);
    EXPECT_EQ(echo.get().data, (nlohmann::json{{"k", "ق"}}));
    const auto sent = server.requests().back();
    EXPECT_EQ(sent.headers.at("accept"), "application/json");
    EXPECT_EQ(sent.headers.at("content-type"), "application/json");
}

TEST_F(HttpClientTest, StatusAndMalformedJsonAreFailuresWithTheirReply) {
    HttpClient client(options());
    const auto missing = call(client, "GET", "missing");
    EXPECT_EQ(kindOf(missing), FailureKind::badStatus);
    try {
        missing.get();
    } catch (const HttpError& e) {
        ASSERT_TRUE(e.response);
        EXPECT_EQ(e.response->status, 404);
    }
    EXPECT_EQ(kindOf(call(client, "GET", "broken")), FailureKind::badJson);
}

TEST_F(HttpClientTest, AnAsynchronousRequestHookCanAddHeadersAndTheErrorHookAMessage) {
    HttpClient client(options());
    client.setRequestHook([](HttpRequest request, std::function<void(HttpRequest)> proceed) {
        QTimer::singleShot(0, [request, proceed]() mutable {
            request.setHeader("X-Token", "late");
            proceed(request);
        });
    });
    client.setErrorHook([](HttpError& error) { error.message = "mapped"; });
    ASSERT_TRUE(call(client, "GET", "items").ok());
    EXPECT_EQ(server.requests().back().headers.at("x-token"), "late");
    const auto failed = call(client, "GET", "missing");
    try {
        failed.get();
        FAIL();
    } catch (const HttpError& e) {
        EXPECT_EQ(e.message, "mapped");
        EXPECT_STREQ(e.what(), "mapped");
    }
}

TEST_F(HttpClientTest, ARequestWhoseContextIsGoneStillGoesOutButReportsToNobody) {
    HttpClient client(options());
    bool called = false;
    {
        QObject context;
        client.send("GET", "items", std::nullopt, &context, [&](auto) { called = true; });
    }
    ASSERT_TRUE(waitUntil([&] { return server.count("GET", "/api/v1/items") == 1; }));
    ASSERT_TRUE(zarvel::testing::waitForLoads()) << "the reply has arrived";
    EXPECT_FALSE(called);
}

TEST(HttpFailures, TimeOutCancelAndRefusedAreToldApart) {
    zarvel::testing::SilentPort silent;
    HttpOptions o;
    o.baseUrl = QStringLiteral("http://127.0.0.1:%1/api/v1").arg(silent.port());
    o.connectTimeout = std::chrono::milliseconds(300);
    o.receiveTimeout = std::chrono::milliseconds(300);
    HttpClient client(o);
    const auto timedOut = call(client, "GET", "x");
    const FailureKind kind = kindOf(timedOut);
    EXPECT_TRUE(kind == FailureKind::receiveTimeout || kind == FailureKind::connectTimeout);

    // Cancelled while the server holds the request, and before it was sent.
    LoopbackServer holding;
    holding.hold("GET", "/api/v1/x");
    holding.start();
    HttpOptions holdingOptions;
    holdingOptions.baseUrl = holding.baseUrl();
    HttpClient waiting(holdingOptions);
    std::optional<tk::Result<HttpResponse>> cancelled;
    auto id =
        waiting.send("GET", "x", std::nullopt, nullptr, [&](auto r) { cancelled = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return holding.held() == 1; }));
    waiting.cancel(id);
    ASSERT_TRUE(waitUntil([&] { return cancelled.has_value(); }));
    EXPECT_EQ(kindOf(*cancelled), FailureKind::cancelled);
    cancelled.reset();
    id = waiting.send("GET", "x", std::nullopt, nullptr, [&](auto r) { cancelled = std::move(r); });
    waiting.cancel(id);
    ASSERT_TRUE(waitUntil([&] { return cancelled.has_value(); }));
    EXPECT_EQ(kindOf(*cancelled), FailureKind::cancelled);

    HttpOptions refusedOptions;
    refusedOptions.baseUrl =
        QStringLiteral("http://127.0.0.1:%1/api/v1").arg(zarvel::testing::closedPort());
    HttpClient refused(refusedOptions);
    EXPECT_EQ(kindOf(call(refused, "GET", "x")), FailureKind::connection);
}

TEST(HttpTls, TrustsTheAddedAuthorityAndRefusesAnUnknownOne) {
    LoopbackServer server(LoopbackServer::Mode::https);
    server.on("GET", "/api/v1/items", Reply{200, "[]"});
    server.start();

    HttpOptions untrusted;
    untrusted.baseUrl = server.baseUrl();
    HttpClient plain(untrusted);
    EXPECT_EQ(kindOf(call(plain, "GET", "items")), FailureKind::badCertificate);

    HttpOptions trusted = untrusted;
    trusted.extraAuthorities = testAuthority();
    ASSERT_FALSE(trusted.extraAuthorities.isEmpty());
    HttpClient withAuthority(trusted);
    const auto ok = call(withAuthority, "GET", "items");
    ASSERT_TRUE(ok.ok()) << ok.errorMessage().toStdString();
    EXPECT_EQ(ok.get().data, nlohmann::json::array());
}

}  // namespace
