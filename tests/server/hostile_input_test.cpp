// Requests no ordinary client sends: oversized headers, lengths that lie,
// control bytes in the path, connections that never finish; and the headers
// every reply carries.
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace zt;

namespace {

// The full path, because RawConnection writes what it is given and adds no prefix.
const char* kStations = "/api/v1/public/stations";

// A GET whose header lines add up to BYTES.
std::string paddedRequest(size_t bytes) {
    // One line is 8009 bytes: 7 for the name, 8000 of padding and 2 for the line end. A 20 MiB
    // request therefore takes 2619 of them.
    std::string line = "X-Pad: " + std::string(8000, 'v') + "\r\n";
    std::string out = std::string("GET ") + kStations + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // The loop can overshoot by up to one line, so the space for it is reserved and the large
    // string is not moved while it grows.
    out.reserve(bytes + line.size() + 64);
    while (out.size() < bytes) out += line;
    // The empty line completes the request. Apart from its size it is an ordinary GET, so size is
    // the only ground for refusing it.
    return out + "\r\n";
}

// Sends REQUEST in pieces and reads the reply as soon as one comes, then
// goes on sending what the server still takes.
Reply sendWhileReading(RawConnection& c, const std::string& request) {
    // A server may refuse early and close while the client is still writing. Unread data can then
    // reset the connection and destroy a reply that was not yet read, so a reply is looked for
    // after each piece.
    constexpr size_t kPiece = 64 * 1024;
    Reply reply;
    for (size_t at = 0; at < request.size(); at += kPiece) {
        // A failed send is no failure of the test here: the server may have closed already, and
        // its reply is still looked for after the loop.
        if (!c.send(std::string_view(request).substr(at, kPiece))) break;
        if (reply.status == 0 && c.readable()) reply = c.read();
    }
    if (reply.status == 0) reply = c.read();
    return reply;
}

// A missing header counts as a mismatch, and the value must be equal as a whole.
bool headerIs(const Reply& r, const char* name, const std::string& value) {
    const auto it = r.headers.find(name);
    return it != r.headers.end() && it->second == value;
}

}  // namespace

TEST(HostileInput, OversizedHeadersAre431AndLeaveNoMemoryBehind) {
    // A process of its own, so that its memory can be measured by pid, apart from the 20 MiB
    // request held by the test program.
    ServerLauncher server;
    // Under AddressSanitizer freed memory is held back in quarantine: that
    // would count the sanitizer's memory, not the server's.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already set for the test run are kept, and the two quarantine settings are appended
    // to them.
    ASSERT_TRUE(
        server.start({.env = {{"ASAN_OPTIONS",
                               std::string(asan ? asan : "") +
                                   ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0"}}}));
    const std::string flood = paddedRequest(20 * 1024 * 1024);
    auto once = [&] {
        RawConnection c(server.port(), server.caFile());
        EXPECT_TRUE(c.ok());
        Reply r = sendWhileReading(c, flood);
        EXPECT_EQ(r.status, 431);
        EXPECT_TRUE(r.hasArabicMessage()) << r.body;
        EXPECT_TRUE(headerIs(r, "Connection", "close"));
    };
    once();  // the first one sets up what every connection shares
    const long before = residentKiB(server.pid());
    for (int i = 0; i < 20; ++i) once();
    const long after = residentKiB(server.pid());
    // The twenty floods send 400 MiB in all, and the limit is 10 MiB of growth. Holding on to even
    // one of them whole would fail the test.
    EXPECT_LT(after - before, 10 * 1024) << before << " KiB before, " << after << " KiB after";

    // As many header fields as one would like, each small, are capped too.
    std::string many = std::string("GET ") + kStations + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // These 150 lines come to about 2.3 KB, far less than one padding line above, so it is their
    // number that must bring the 431.
    for (int i = 0; i < 150; ++i) many += "X-Field-" + std::to_string(i) + ": 1\r\n";
    RawConnection c(server.port(), server.caFile());
    EXPECT_EQ(sendWhileReading(c, many + "\r\n").status, 431);

    // And the server still answers.
    RawConnection after20(server.port(), server.caFile());
    EXPECT_EQ(after20.request("GET", kStations).status, 200);
}

TEST(HostileInput, ABodyTooLargeIsRefusedFromItsLengthAndEndsTheConnection) {
    ServerLauncher& server = Shared::server();
    struct Case {
        const char* what;
        std::string extra;
    } cases[] = {
        {"plain", ""},
        {"asking to continue", "Expect: 100-continue\r\n"},
    };
    for (const auto& tc : cases) {
        RawConnection c(server.port(), server.caFile());
        // No body follows: the answer cannot wait for it. The GET behind the
        // claimed body must not be read as a request of its own.
        ASSERT_TRUE(
            c.send("POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                   "application/json\r\n" +
                   tc.extra + "Content-Length: 99999999999\r\n\r\nGET " + kStations +
                   " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        Reply r = c.read();
        // read() returns the first reply it finds, so in the second case an interim 100 Continue
        // would appear here as status 100.
        EXPECT_EQ(r.status, 413) << tc.what;
        EXPECT_TRUE(r.hasArabicMessage()) << tc.what;
        EXPECT_TRUE(headerIs(r, "Connection", "close")) << tc.what;
        // closedByServer() is false as soon as further bytes arrive, so an answer to the GET
        // behind the claimed body fails here.
        EXPECT_TRUE(c.closedByServer()) << tc.what << ": a second reply came";
    }
}

// %00, %0A and %7F decode to control bytes and %zz is no escape at all; these give 400, while
// well-formed names that are not served give 404. In 1-1.png%00.html the part before the zero byte
// names a real picture, so a name cut short there would wrongly answer 200.
TEST(HostileInput, ControlBytesInThePathAre400AndPicturesHaveFixedTypes) {
    Client c = Shared::client();
    struct Case {
        const char* path;
        int status;
        const char* type;
    } cases[] = {
        {"/media/units/1-1.png%00.html", 400, "application/json; charset=utf-8"},
        {"/media/units/1-1.png%00.js", 400, "application/json; charset=utf-8"},
        {"/api/v1/public/stations/1%00", 400, "application/json; charset=utf-8"},
        {"/api/v1/public/stations/%0A1", 400, "application/json; charset=utf-8"},
        {"/media/units/1-1.png%7F", 400, "application/json; charset=utf-8"},
        {"/media/units/1-1.png%zz", 400, "application/json; charset=utf-8"},
        {"/media/units/1-1.html", 404, "application/json; charset=utf-8"},
        {"/media/units/.hidden.png", 404, "application/json; charset=utf-8"},
        {"/media/units/1-1.png", 200, "image/png"},
    };
    for (const auto& tc : cases) {
        Reply r = c.site(tc.path);
        EXPECT_EQ(r.status, tc.status) << tc.path;
        EXPECT_EQ(r.contentType, tc.type) << tc.path;
        // Checked on the error replies as well as on the picture.
        EXPECT_TRUE(headerIs(r, "X-Content-Type-Options", "nosniff")) << tc.path;
        if (tc.status != 200) {
            EXPECT_TRUE(r.hasArabicMessage()) << tc.path;
        }
    }
}

TEST(HostileInput, EveryReplyCarriesTheSecurityHeaders) {
    Client c = Shared::client();
    const std::string user = Shared::visitorToken(), admin = Shared::adminToken();
    struct Case {
        const char* what;
        // Held as a call so that sign-ins, reads and posts fit into one table and run one after
        // another in the loop.
        std::function<Reply()> call;
        bool noStore;
    } cases[] = {
        {"station list", [&] { return c.get("public/stations"); }, false},
        {"unit detail", [&] { return c.get("public/properties/2"); }, false},
        {"unknown route", [&] { return c.get("public/nothing-here"); }, false},
        {"sign-in", [&] { return c.login(kVisitorEmail, kVisitorPassword); }, true},
        {"failed sign-in", [&] { return c.login(kVisitorEmail, "not-the-password"); }, true},
        {"profile", [&] { return c.get("auth/me", user); }, true},
        {"profile without token", [&] { return c.get("auth/me"); }, true},
        {"own bookings", [&] { return c.get("bookings", user); }, true},
        {"figures", [&] { return c.get("admin/app-stats", admin); }, true},
        {"figures for a visitor", [&] { return c.get("admin/app-stats", user); }, true},
        {"booking updates",
         [&] {
             return c.post("push/booking-updates", Json{{"since", "2020-01-01T00:00:00"}}, user);
         },
         true},
    };
    for (const auto& tc : cases) {
        Reply r = tc.call();
        // Status 0 means no reply, and the header checks after it would then say nothing about the
        // server.
        ASSERT_NE(r.status, 0) << tc.what;
        EXPECT_TRUE(headerIs(r, "Strict-Transport-Security", "max-age=31536000")) << tc.what;
        EXPECT_TRUE(headerIs(r, "X-Content-Type-Options", "nosniff")) << tc.what;
        // Checked in both directions: private replies must forbid storing, and public ones must
        // not carry no-store.
        EXPECT_EQ(headerIs(r, "Cache-Control", "no-store"), tc.noStore) << tc.what;
    }
}

TEST(HostileInput, SlowAndSilentClientsDoNotStopOthers) {
    ServerLauncher server;
    ASSERT_TRUE(server.start({}));
    // Connections that never send a ClientHello, and requests that trickle
    // in and never end, far more of them than the server has threads.
    std::vector<std::unique_ptr<RawConnection>> idle;
    // The last argument leaves out the TLS handshake, so the server sees a connection on which
    // nothing arrives. The vector keeps these connections open until the end of the test, as
    // destroying one closes its socket.
    for (int i = 0; i < 50; ++i)
        idle.push_back(
            std::make_unique<RawConnection>(server.port(), server.caFile(), "127.0.0.1", false));
    for (int i = 0; i < 200; ++i) {
        auto c = std::make_unique<RawConnection>(server.port(), server.caFile());
        ASSERT_TRUE(c->ok()) << i;
        // The empty line that ends the headers is left out, so the server cannot take this request
        // as complete.
        c->send(std::string("GET ") + kStations + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: 1\r\n");
        idle.push_back(std::move(c));
    }
    Client c(server.port(), server.caFile());
    // Each get opens a new connection, so the server has to accept and handshake twenty times
    // while the 250 others stay open.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(c.get("public/stations").status, 200) << i;
}

TEST(HostileInput, OneConnectionServesAThousandRequests) {
    ServerLauncher& server = Shared::server();
    RawConnection c(server.port(), server.caFile());
    // Several requests written at once are answered in order.
    const std::string get =
        std::string("GET ") + kStations + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_TRUE(
        c.send(get + "GET /api/v1/public/nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + get));
    // The unknown path stands in the middle, so 200, 404, 200 shows that the replies come in the
    // order of the requests. read() keeps the bytes beyond the first reply for the next call.
    EXPECT_EQ(c.read().status, 200);
    EXPECT_EQ(c.read().status, 404);
    EXPECT_EQ(c.read().status, 200);
    // Three requests were already answered above, so this loop makes numbers 4 to 999 and the one
    // after it is the thousandth.
    for (int i = 4; i < 1000; ++i) {
        Reply r = c.request("GET", kStations);
        ASSERT_EQ(r.status, 200) << "request " << i;
        ASSERT_FALSE(headerIs(r, "Connection", "close")) << "request " << i;
    }
    // The thousandth is the last.
    Reply last = c.request("GET", kStations);
    EXPECT_EQ(last.status, 200);
    EXPECT_TRUE(headerIs(last, "Connection", "close"));
    EXPECT_TRUE(c.closedByServer());
}

TEST(HostileInput, RequestsThatCouldBeReadTwoWaysAre400AndEndTheConnection) {
    ServerLauncher& server = Shared::server();
    // An ordinary GET sent right behind each doubtful request. A server that went on reading would
    // answer it, and that second reply is what the last check looks for.
    const std::string next =
        std::string("GET ") + kStations + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // In the first case a length of 4 ends the body one byte before the chunked reading does,
    // leaving a stray line feed. In the second, 2 bytes end the body at {} while 40 would swallow
    // the start of the next request.
    struct Case {
        const char* what;
        std::string request;
    } cases[] = {
        {"a length and chunks",
         "POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4\r\n"
         "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n"},
        {"two lengths",
         "POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n"
         "Content-Length: 40\r\n\r\n{}"},
        {"a space in the target",
         "GET /api/v1/public/stations HTTP/1.1 x\r\nHost: 127.0.0.1\r\n\r\n"},
        {"no version", "GET /api/v1/public/stations\r\nHost: 127.0.0.1\r\n\r\n"},
    };
    for (const auto& tc : cases) {
        RawConnection c(server.port(), server.caFile());
        ASSERT_TRUE(c.send(tc.request + next)) << tc.what;
        Reply r = c.read();
        EXPECT_EQ(r.status, 400) << tc.what;
        EXPECT_TRUE(r.hasArabicMessage()) << tc.what;
        EXPECT_TRUE(c.closedByServer()) << tc.what << ": a second reply came";
    }
}
