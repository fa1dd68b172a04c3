// The HTTP facility against real servers on loopback: URL joining, decoding by
// Content-Type, hooks, time-out versus cancel, refused connections, TLS trust,
// redirects that are never followed, credentials kept to the base origin,
// replies cut short, and conditional requests with entity tags.
#include "toolkit/net/http_client.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include "loopback_server.h"
#include "qt_wait.h"

using namespace tk::net;
using zarvel::testing::LoopbackServer;
using zarvel::testing::RawReplyPort;
using zarvel::testing::Reply;
using zarvel::testing::waitUntil;

namespace {

// Sends one request and waits for its outcome.
tk::Result<HttpResponse> call(HttpClient& client, const QByteArray& method, const QString& path,
                              std::optional<nlohmann::json> body = std::nullopt) {
    // Empty until the callback runs, which lets the wait tell "no answer yet" from a failed
    // answer.
    std::optional<tk::Result<HttpResponse>> outcome;
    client.send(method, path, std::move(body), nullptr,
                [&](tk::Result<HttpResponse> r) { outcome = std::move(r); });
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    // After a timed-out wait there is no outcome to move from. A failure without a cause is
    // returned in its place, so the test goes on to report instead of reading an empty optional.
    return outcome ? std::move(*outcome) : tk::Result<HttpResponse>::failure(nullptr);
}

// get() throws the stored error when the request failed, and the kind is read from that. A request
// that succeeded marks the test as failed and gives `unknown`, which keeps the caller's comparison
// from passing by accident.
FailureKind kindOf(const tk::Result<HttpResponse>& result) {
    try {
        result.get();
    } catch (const HttpError& e) {
        return e.kind;
    }
    ADD_FAILURE() << "expected a failure";
    return FailureKind::unknown;
}

TEST(HttpUrl, JoinsBaseAndPathWithOneSlash) {
    struct Case {
        const char* base;
        const char* path;
        const char* url;
    };
    // Slashes at the joint are reduced to one, and so are doubled ones inside the path: "//x//y"
    // after a base ending in "/" gives "/x/y". The query stays as written, and an encoded %2F is
    // not turned back into a separator, so "a%2Fb" remains one segment.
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
    // Text outside ASCII is encoded byte by byte from its UTF-8 form: four letters of two bytes
    // each give eight escapes.
    EXPECT_EQ(encodePathSegment("مكتب"), "%D9%85%D9%83%D8%AA%D8%A8");
    EXPECT_EQ(encodeQueryValue("coming_soon"), "coming_soon");
    // A space becomes %20 and a plus sign %2B. Left bare, the plus could be read as a space by a
    // server that decodes queries as form data.
    EXPECT_EQ(encodeQueryValue("a&b=c d+#"), "a%26b%3Dc%20d%2B%23");
}

TEST(HttpDecode, ByContentType) {
    struct Case {
        const char* type;
        const char* body;
        nlohmann::json data;
        bool json;
    };
    // The type decides, not the look of the body: {"a":1} sent as text/plain stays a string. Types
    // ending in "+json" and those with a charset count as JSON, and an empty JSON body decodes to
    // null. In the expected values, a list of pairs that start with a string builds an object,
    // while {1, 2} builds an array.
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
    // A body declared as JSON that does not parse is an error, not a fallback to text.
    EXPECT_THROW(HttpClient::decode(200, "application/json", "{nope"), HttpError);
}

// Each test gets a fixture and server of its own, so recorded requests and counts start from
// nothing. Tests may add routes to the running server.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.on("GET", "/api/v1/items", Reply{200, R"({"items":[1,2]})"});
        // Sends the request body back unchanged, which lets a test see what the client put on the
        // wire.
        server.on("POST", "/api/v1/echo", [](const zarvel::testing::Recorded& r) {
            return Reply{201, r.body};
        });
        server.on("GET", "/api/v1/missing", Reply{404, "", "text/plain"});
        server.on("GET", "/api/v1/broken", Reply{200, "{not json", "application/json"});
        server.start();
    }
    // To be called after SetUp() has started the server, since the base URL contains its port.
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
    // The extra parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(items.get().data["items"], (nlohmann::json{1, 2}));

    const auto echo = call(client, "POST", "echo", nlohmann::json{{"k", "ق"}});
    ASSERT_TRUE(echo.ok());
    EXPECT_EQ(echo.get().status, 201);
    EXPECT_EQ(echo.get().data, (nlohmann::json{{"k", "ق"}}));
    // The latest recorded request, here the POST. Header names are looked up in lower case.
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
        // A failure caused by a status still carries the reply, so a caller can read the code and
        // the body. The assertion guards the pointer used on the next line.
        ASSERT_TRUE(e.response);
        EXPECT_EQ(e.response->status, 404);
    }
    // The status here is 200; the failure comes from the body "{not json" alone.
    EXPECT_EQ(kindOf(call(client, "GET", "broken")), FailureKind::badJson);
}

// A caller with a parser of its own gets a successful JSON body undecoded; every
// other reply, and every failure, comes as send gives it.
TEST_F(HttpClientTest, DeferredRepliesLeaveOnlyASuccessfulJsonBodyUndecoded) {
    server.on("GET", "/api/v1/page", Reply{200, "<p>hi</p>", "text/html"});
    server.on("GET", "/api/v1/refused", Reply{422, R"({"message":"no"})"});
    HttpClient client(options());
    // Works like call() but goes through sendDeferred(), with the same substitute failure when no
    // answer comes.
    const auto deferred = [&](const QString& path) {
        std::optional<tk::Result<HttpResponse>> outcome;
        client.sendDeferred("GET", path, std::nullopt, nullptr,
                            [&](tk::Result<HttpResponse> r) { outcome = std::move(r); });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        return outcome ? std::move(*outcome) : tk::Result<HttpResponse>::failure(nullptr);
    };

    const auto items = deferred("items");
    ASSERT_TRUE(items.ok());
    EXPECT_TRUE(items.get().jsonDeferred);
    EXPECT_TRUE(items.get().data.is_null());
    EXPECT_EQ(items.get().body, QByteArray(R"({"items":[1,2]})"));
    // Not checked until the caller parses it.
    ASSERT_TRUE(deferred("broken").ok());
    // The same reply makes call() fail with badJson in the test above. Here it succeeds, because
    // parsing is left to the caller.
    EXPECT_TRUE(deferred("broken").get().jsonDeferred);

    const auto page = deferred("page");
    ASSERT_TRUE(page.ok());
    EXPECT_FALSE(page.get().jsonDeferred);
    EXPECT_EQ(page.get().data, "<p>hi</p>");

    const auto refused = deferred("refused");
    EXPECT_EQ(kindOf(refused), FailureKind::badStatus);
    try {
        refused.get();
    } catch (const HttpError& e) {
        ASSERT_TRUE(e.response);
        // An error reply is decoded even on the deferred path, so its message can be read without
        // a parser.
        EXPECT_EQ(e.response->data, (nlohmann::json{{"message", "no"}}));
    }
    // Deferring belongs to one request: the same client still decodes what send() fetches.
    EXPECT_FALSE(call(client, "GET", "items").get().jsonDeferred);
}

// A long body arrives in many pieces, read as they come: it is handed over
// whole, with room after its end for readers that read a little past it.
TEST_F(HttpClientTest, ALongDeferredBodyComesWholeWithRoomAfterIt) {
    std::string list = "[";
    // Builds "[0,1,...,199999]", with a comma after each number but the last, which gets the
    // bracket. That makes 1,288,891 bytes, enough to arrive in many reads.
    for (int i = 0; i < 200000; ++i) list += std::to_string(i) + (i + 1 < 200000 ? "," : "]");
    // A JSON type that the loopback server sends uncompressed, as ours are.
    server.on("GET", "/api/v1/long", Reply{200, list, "application/vnd.zarvel.long+json"});
    HttpClient client(options());
    std::optional<tk::Result<HttpResponse>> outcome;
    client.sendDeferred("GET", "long", std::nullopt, nullptr,
                        [&](tk::Result<HttpResponse> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->ok());
    const HttpResponse& response = outcome->get();
    EXPECT_TRUE(response.jsonDeferred);
    EXPECT_EQ(response.body, QByteArray::fromStdString(list));
    // Capacity less size is the spare room behind the text. A parser that reads in blocks past the
    // end needs at least kBodyPadding bytes there.
    EXPECT_GE(response.body.capacity() - response.body.size(), HttpResponse::kBodyPadding);
    // The same body decoded by send.
    const auto decoded = call(client, "GET", "long");
    ASSERT_TRUE(decoded.ok());
    // Counting the elements shows that no piece was lost on the decoding path either.
    EXPECT_EQ(decoded.get().data.size(), 200000u);
}

// A server that tags its reply: a request naming the tag gets a 304.
TEST_F(HttpClientTest, AConditionalRequestNamesTheTagAndA304KeepsTheCallersValue) {
    // The quotes are part of the tag, both in the header and in the comparison.
    const std::string tag = R"("v1-abc")";
    server.on("GET", "/api/v1/list", [tag](const zarvel::testing::Recorded& r) {
        const auto held = r.headers.find("if-none-match");
        if (held != r.headers.end() && held->second == tag) return Reply{304, "", ""};
        return Reply{200, R"([1,2,3])", "application/json", {{"ETag", tag}}};
    });
    server.on("GET", "/api/v1/odd-tag",
              Reply{200, "[]", "application/json", {{"ETag", "unquoted"}}});
    HttpClient client(options());
    // The tag travels as the last argument of sendDeferred(); an empty one makes an ordinary
    // request without If-None-Match.
    const auto deferred = [&](const QString& path, const QByteArray& ifNoneMatch) {
        std::optional<tk::Result<HttpResponse>> outcome;
        client.sendDeferred(
            "GET", path, std::nullopt, nullptr,
            [&](tk::Result<HttpResponse> r) { outcome = std::move(r); }, ifNoneMatch);
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        return outcome ? std::move(*outcome) : tk::Result<HttpResponse>::failure(nullptr);
    };

    const auto first = deferred("list", {});
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.get().entityTag, QByteArray::fromStdString(tag));
    EXPECT_FALSE(first.get().notModified);
    EXPECT_EQ(server.requests().back().headers.count("if-none-match"), 0u);

    const auto again = deferred("list", first.get().entityTag);
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again.get().notModified);
    EXPECT_EQ(again.get().status, 304);
    EXPECT_TRUE(again.get().body.isEmpty());
    // The 304 above carries no ETag header, so the tag reported here is the one the request named.
    // A caller can store it again without a special case.
    EXPECT_EQ(again.get().entityTag, QByteArray::fromStdString(tag));

    // A stale tag gets the new reply; a 304 nobody asked for stays a failure.
    const auto stale = deferred("list", R"("v0")");
    ASSERT_TRUE(stale.ok());
    // The server compares "v0" with its own tag, finds them different and sends the full list with
    // status 200.
    EXPECT_FALSE(stale.get().notModified);
    EXPECT_EQ(stale.get().body, QByteArray("[1,2,3]"));
    server.on("GET", "/api/v1/unasked", Reply{304, "", ""});
    // Without a tag in the request the caller holds no earlier value to fall back on, so a 304
    // cannot count as success.
    EXPECT_EQ(kindOf(deferred("unasked", {})), FailureKind::badStatus);

    // What is not an entity tag is neither kept nor sent.
    const auto odd = deferred("odd-tag", {});
    ASSERT_TRUE(odd.ok());
    // The reply itself is accepted; just the unquoted tag is dropped, so it cannot be sent back
    // later.
    EXPECT_TRUE(odd.get().entityTag.isEmpty());
    // A line break in the value would begin another header. It fails the tag check, so
    // If-None-Match is left out altogether.
    deferred("list", "a\r\nX-Injected: 1");
    EXPECT_EQ(server.requests().back().headers.count("if-none-match"), 0u);
    // bodyTag() makes a tag from the body for the caller's own use. It does not have the form of
    // an entity tag, so the client keeps it off the wire.
    deferred("list", bodyTag("[1,2,3]"));
    EXPECT_EQ(server.requests().back().headers.count("if-none-match"), 0u);
}

TEST(HttpEntityTags, AreQuotedVisibleTextOfBoundedLength) {
    struct Case {
        QByteArray value;
        bool tag;
    };
    // The limit counts the quotes: 254 characters and two quotes make 256 and pass, 255 make 257
    // and fail. The weak prefix has to be a capital W, an empty quoted tag is allowed, and spaces,
    // inner quotes and the 0x7f control character are not.
    const Case cases[] = {
        {R"("abc")", true},
        {R"(W/"abc")", true},
        {R"("")", true},
        {"abc", false},
        {R"("a"b")", false},
        {"\"a b\"", false},
        {"\"a\x7f\"", false},
        {R"(w/"abc")", false},
        {"\"", false},
        {"", false},
        {'"' + QByteArray(254, 'x') + '"', true},
        {'"' + QByteArray(255, 'x') + '"', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpClient::isEntityTag(c.value), c.tag) << c.value.toStdString();
    EXPECT_FALSE(HttpClient::isEntityTag(bodyTag("x")));
    // Equal bodies must give equal tags for a comparison to work, and a change of one letter's
    // case must show.
    EXPECT_EQ(bodyTag("same"), bodyTag("same"));
    EXPECT_NE(bodyTag("same"), bodyTag("Same"));
}

TEST_F(HttpClientTest, AnAsynchronousRequestHookCanAddHeadersAndTheErrorHookAMessage) {
    HttpClient client(options());
    client.setRequestHook([](HttpRequest request, std::function<void(HttpRequest)> proceed) {
        // Proceeds from a later turn of the event loop, so the client has to hold the request back
        // until then. The lambda is mutable because it changes its captured copy.
        QTimer::singleShot(0, [request, proceed]() mutable {
            request.setHeader("X-Token", "late");
            proceed(request);
        });
    });
    // Runs before the failure reaches the caller. The what() check below shows that the exception
    // text follows the changed message.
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
        // Destroyed at the closing brace, before the event loop has run and so before a reply can
        // be delivered.
        QObject context;
        client.send("GET", "items", std::nullopt, &context, [&](auto) { called = true; });
    }
    ASSERT_TRUE(waitUntil([&] { return server.count("GET", "/api/v1/items") == 1; }));
    // Without this wait the check below could pass simply because the reply was still on its way.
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
    // Both limits are 300 ms, so either may be the one that expires. What matters is that the kind
    // is a time-out and neither `cancelled` nor `connection`.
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
    // Cancelling before the server holds the request would test the other case, the one further
    // down.
    ASSERT_TRUE(waitUntil([&] { return holding.held() == 1; }));
    waiting.cancel(id);
    ASSERT_TRUE(waitUntil([&] { return cancelled.has_value(); }));
    EXPECT_EQ(kindOf(*cancelled), FailureKind::cancelled);
    // The variable is used again. With the old outcome left in place, the next wait would end at
    // once.
    cancelled.reset();
    id = waiting.send("GET", "x", std::nullopt, nullptr, [&](auto r) { cancelled = std::move(r); });
    // Cancelled in the same turn of the event loop as send(). The callback must still run, with
    // the same kind as before.
    waiting.cancel(id);
    ASSERT_TRUE(waitUntil([&] { return cancelled.has_value(); }));
    EXPECT_EQ(kindOf(*cancelled), FailureKind::cancelled);

    HttpOptions refusedOptions;
    refusedOptions.baseUrl =
        QStringLiteral("http://127.0.0.1:%1/api/v1").arg(zarvel::testing::closedPort());
    HttpClient refused(refusedOptions);
    EXPECT_EQ(kindOf(call(refused, "GET", "x")), FailureKind::connection);
}

// Two clients call the same server and differ in the added authority alone, so the different
// results come from that setting.
TEST(HttpTls, TrustsTheAddedAuthorityAndRefusesAnUnknownOne) {
    LoopbackServer server(LoopbackServer::Mode::https);
    server.on("GET", "/api/v1/items", Reply{200, "[]"});
    server.start();

    HttpOptions untrusted;
    untrusted.baseUrl = server.baseUrl();
    HttpClient plain(untrusted);
    EXPECT_EQ(kindOf(call(plain, "GET", "items")), FailureKind::badCertificate);

    HttpOptions trusted = untrusted;
    trusted.extraAuthorities = zarvel::testing::testAuthority();
    // testAuthority() gives an empty list when its file cannot be read. Stopping here names that
    // cause, where the request would just report a bad certificate.
    ASSERT_FALSE(trusted.extraAuthorities.isEmpty());
    HttpClient withAuthority(trusted);
    const auto ok = call(withAuthority, "GET", "items");
    ASSERT_TRUE(ok.ok()) << ok.errorMessage().toStdString();
    EXPECT_EQ(ok.get().data, nlohmann::json::array());
}

TEST(HttpTls, APreconnectIsVerifiedAsStrictlyAsARequest) {
    LoopbackServer untrustedServer(LoopbackServer::Mode::https);
    untrustedServer.on("GET", "/api/v1/items", Reply{200, "[]"});
    untrustedServer.start();
    HttpOptions untrusted;
    untrusted.baseUrl = untrustedServer.baseUrl();
    HttpClient plain(untrusted);
    // Opens the connection ahead of the request. An unverified connection kept for reuse would let
    // the request below through.
    plain.preconnect();
    EXPECT_EQ(kindOf(call(plain, "GET", "items")), FailureKind::badCertificate);
    // The request must fail before it is sent, so the server has recorded none.
    EXPECT_EQ(untrustedServer.count("GET", "/api/v1/items"), 0);

    LoopbackServer server(LoopbackServer::Mode::https);
    server.on("GET", "/api/v1/items", Reply{200, "[]"});
    server.start();
    HttpOptions trusted;
    trusted.baseUrl = server.baseUrl();
    trusted.extraAuthorities = zarvel::testing::testAuthority();
    HttpClient client(trusted);
    client.preconnect();
    const auto ok = call(client, "GET", "items");
    ASSERT_TRUE(ok.ok()) << ok.errorMessage().toStdString();
    // The preconnect is not itself a request: one call leads to one recorded GET.
    EXPECT_EQ(server.count("GET", "/api/v1/items"), 1);
}

}  // namespace

namespace {

TEST(HttpRedirects, AreFailuresWithTheirStatusAndTheNewAddressHearsNothing) {
    // A second loopback address makes this another host. It would answer with 200, so a followed
    // redirect would show up as a success.
    LoopbackServer elsewhere(LoopbackServer::Mode::http, "127.0.0.2");
    elsewhere.on("GET", "/api/v1/items", Reply{200, "[]"});
    elsewhere.start();
    LoopbackServer server;
    for (const int status : {301, 302, 303, 307, 308})
        server.on("GET", "/api/v1/moved" + std::to_string(status),
                  Reply{status,
                        "",
                        "text/plain",
                        {{"Location", elsewhere.baseUrl().toStdString() + "/items"}}});
    server.start();

    HttpOptions o;
    o.baseUrl = server.baseUrl();
    HttpClient client(o);
    for (const int status : {301, 302, 303, 307, 308}) {
        const auto moved = call(client, "GET", QStringLiteral("moved%1").arg(status));
        // Checked first with ASSERT, because get() below would not throw for a successful result
        // and the status check would be skipped.
        ASSERT_EQ(kindOf(moved), FailureKind::badStatus) << status;
        try {
            moved.get();
        } catch (const HttpError& e) {
            ASSERT_TRUE(e.response);
            EXPECT_EQ(e.response->status, status);
        }
    }
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST(HttpCredentials, AnAuthorizationHeaderNeverLeavesTheBaseOrigin) {
    LoopbackServer home;
    home.on("GET", "/api/v1/items", Reply{200, "[]"});
    home.start();
    LoopbackServer elsewhere(LoopbackServer::Mode::http, "127.0.0.2");
    elsewhere.on("GET", "/api/v1/items", Reply{200, "[]"});
    elsewhere.start();

    HttpOptions o;
    o.baseUrl = home.baseUrl();
    HttpClient client(o);
    // An origin is scheme, host and port together. The checks below change the host, then the
    // scheme, then the port, and each change must be enough to make it foreign.
    EXPECT_TRUE(client.isBaseOrigin(client.resolve("items")));
    EXPECT_FALSE(client.isBaseOrigin(QUrl(elsewhere.baseUrl())));
    EXPECT_FALSE(
        client.isBaseOrigin(QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(home.port()))));
    EXPECT_FALSE(
        client.isBaseOrigin(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(home.port() + 1))));

    // A hook that points a request elsewhere cannot take the token along.
    QUrl target;
    // `target` is captured by reference: setting it later redirects the next request without
    // installing a new hook.
    client.setRequestHook([&](HttpRequest request, std::function<void(HttpRequest)> proceed) {
        request.setHeader("Authorization", "Bearer secret");
        if (!target.isEmpty()) request.url = target;
        proceed(std::move(request));
    });
    ASSERT_TRUE(call(client, "GET", "items").ok());
    EXPECT_EQ(home.requests().back().headers.at("authorization"), "Bearer secret");
    target = QUrl(elsewhere.baseUrl() + "/items");
    ASSERT_TRUE(call(client, "GET", "items").ok());
    // Shows that the request did arrive, so the missing header below means it was removed and not
    // that nothing was sent.
    ASSERT_EQ(elsewhere.requests().size(), 1u);
    EXPECT_EQ(elsewhere.requests().back().headers.count("authorization"), 0u);
}

// Raw replies: complete ones, then replies cut in the ways a transfer can break.
// A cut that a declared length shows is a connection failure whatever the status.
TEST(HttpCutReplies, AreConnectionFailuresWhateverTheirStatus) {
    const std::string json = "Content-Type: application/json\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        RawReplyPort::End end;
        bool complete;
    };
    // In the complete cases {"a":1} is 7 bytes, sent whole or as chunks of 3 and 4. The gzip case
    // shows that the declared length must not be compared with the inflated text. The cut cases
    // declare more than they send: {"data":[]} is 11 bytes of 40 and valid JSON, so the length
    // alone gives it away, and the last sends 7 of 8.
    const Case cases[] = {
        {"complete with length",
         "HTTP/1.1 200 OK\r\n" + json + "Content-Length: 7\r\n\r\n{\"a\":1}",
         RawReplyPort::End::close, true},
        {"complete, ended by close",
         "HTTP/1.1 200 OK\r\n" + json + "Connection: close\r\n\r\n{\"a\":1}",
         RawReplyPort::End::close, true},
        {"complete chunked",
         "HTTP/1.1 200 OK\r\n" + json +
             "Transfer-Encoding: chunked\r\n\r\n3\r\n{\"a\r\n4\r\n\":1}\r\n0\r\n\r\n",
         RawReplyPort::End::close, true},
        // Qt inflates a gzip body itself; its declared length is the packed one.
        {"complete gzip, inflated shorter than its length",
         "HTTP/1.1 200 OK\r\n" + json + "Content-Encoding: gzip\r\nContent-Length: 27\r\n\r\n" +
             std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xab\x56\x4a\x54\xb2\x32\xac"
                         "\x05\x00\xaf\xac\x1b\x56\x07\x00\x00\x00",
                         27),
         RawReplyPort::End::close, true},
        {"10 of 100 bytes",
         "HTTP/1.1 200 OK\r\n" + json + "Content-Length: 100\r\n\r\n{\"a\":1}   ",
         RawReplyPort::End::close, false},
        {"a whole object, then cut",
         "HTTP/1.1 200 OK\r\n" + json + "Content-Length: 40\r\n\r\n{\"data\":[]}",
         RawReplyPort::End::close, false},
        {"cut error reply", "HTTP/1.1 404 Not Found\r\n" + json + "Content-Length: 100\r\n\r\n{}",
         RawReplyPort::End::close, false},
        {"cut redirect", "HTTP/1.1 302 Found\r\nLocation: /x\r\nContent-Length: 50\r\n\r\nab",
         RawReplyPort::End::close, false},
        {"reset after the head",
         "HTTP/1.1 200 OK\r\n" + json + "Content-Length: 100\r\n\r\n{\"a\":",
         RawReplyPort::End::reset, false},
        {"reset with the body's last byte missing",
         "HTTP/1.1 500 Internal Server Error\r\n" + json + "Content-Length: 8\r\n\r\n{\"a\":1}",
         RawReplyPort::End::reset, false},
    };
    for (const Case& c : cases) {
        RawReplyPort port(c.bytes, c.end);
        HttpOptions o;
        o.baseUrl = port.baseUrl();
        HttpClient client(o);
        const auto result = call(client, "GET", "items");
        if (c.complete) {
            ASSERT_TRUE(result.ok()) << c.name << ": " << result.errorMessage().toStdString();
            EXPECT_EQ(result.get().data, (nlohmann::json{{"a", 1}})) << c.name;
        } else {
            // A cut 404 or 302 must not come out as badStatus, since its body cannot be relied on.
            EXPECT_EQ(kindOf(result), FailureKind::connection) << c.name;
        }
    }
}

// Qt 6.4 may end a chunked transfer that the server closes or resets mid-body
// as if it were complete (it does so in some runs and not in others), so such a
// cut cannot always be told as a connection failure. What holds every time: the
// part that arrived is never taken for the whole reply.
TEST(HttpCutReplies, AChunkedBodyCutShortNeverPasses) {
    const std::string head = "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (const char* status : {"200 OK", "500 Internal Server Error"}) {
        for (const auto end : {RawReplyPort::End::close, RawReplyPort::End::reset}) {
            // Sends one full chunk of 5 bytes, {"a":, and leaves out the zero-length chunk that
            // ends a chunked body.
            RawReplyPort port(
                std::string("HTTP/1.1 ") + status + "\r\n" + head + "5\r\n{\"a\":\r\n", end);
            HttpOptions o;
            o.baseUrl = port.baseUrl();
            HttpClient client(o);
            const FailureKind kind = kindOf(call(client, "GET", "items"));
            // If Qt reports the cut, the kind is `connection`. If it takes the transfer as
            // finished, the half object does not parse and gives badJson, for status 500 as well.
            EXPECT_TRUE(kind == FailureKind::connection || kind == FailureKind::badJson)
                << status << " " << int(kind);
        }
    }
}

}  // namespace
