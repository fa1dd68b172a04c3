// The booking poll against a loopback HTTPS server with fixed replies, a real
// keyring and a real notification service, both on a private session bus.
//
// The same program runs twice: with the test notification service (its log in
// ZARVEL_TEST_NOTIFY_LOG) and on a bus without one.
#include "app/services/booking_sync_service.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <mutex>

#include "app/config/language.h"
#include "loopback_server.h"
#include "qt_wait.h"
#include "toolkit/platform/keychain_secure_store.h"

using namespace zarvel::testing;
using zarvel::app::BookingSyncOptions;
using zarvel::app::BookingSyncService;
using zarvel::app::SyncMessage;
using json = nlohmann::json;

namespace {

// Runs the booking poll from end to end: a test puts a token and a last check time into the
// keyring, sets the server's reply, runs the service once, then looks at the request, the stored
// time, the notifications and the log lines. The keyring and the notification log outlive a single
// test, so SetUp empties both. Whether a log is configured decides which tests run, as some need a
// notification service and others need a bus without one. The tests at the end cover the message
// texts and the desktop notifications without the poll.
const char* kPath = "/api/v1/push/booking-updates";

// The store is created on first use and then shared, so the tests and the service under test work
// on the same entries.
std::shared_ptr<tk::platform::SecureStore> keyring() {
    static auto store =
        std::make_shared<tk::platform::KeychainSecureStore>(QStringLiteral("zarvel"));
    return store;
}

// An empty optional means the key is absent, which differs from a key stored with empty text.
// Tests rely on this to show that a run stored nothing.
std::optional<QString> readKey(const char* key) {
    std::optional<tk::Result<std::optional<QString>>> out;
    keyring()->read(QString::fromLatin1(key), nullptr, [&](auto r) { out = std::move(r); });
    waitUntil([&] { return out.has_value(); });
    return out->get();
}

// Writing is asynchronous, so this waits for the callback; otherwise a sync started right after
// could still read the old value.
void writeKey(const char* key, const QString& value) {
    bool done = false;
    keyring()->write(QString::fromLatin1(key), value, nullptr, [&](auto) { done = true; });
    waitUntil([&] { return done; });
}

void removeKey(const char* key) {
    bool done = false;
    keyring()->remove(QString::fromLatin1(key), nullptr, [&](auto) { done = true; });
    waitUntil([&] { return done; });
}

// Empty when the variable is not set, which also serves as the sign that this run has no
// notification service.
QString notifyLog() {
    return qEnvironmentVariable("ZARVEL_TEST_NOTIFY_LOG");
}

// Every Notify call the test service received, in order.
std::vector<json> shown() {
    std::vector<json> calls;
    QFile file(notifyLog());
    if (!file.open(QIODevice::ReadOnly)) return calls;
    // The log holds one JSON object on a line. Splitting leaves an empty piece after the last
    // newline, and it is skipped because parsing empty text would throw.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) calls.push_back(json::parse(line.toStdString()));
    return calls;
}

// Passes shows on to the real service and keeps the ids it was asked for.
class RecordingNotifications : public tk::platform::Notifications {
public:
    explicit RecordingNotifications(std::shared_ptr<Notifications> real) : real_(std::move(real)) {}
    void show(int id, const QString& title, const QString& body, QObject* context,
              ShowDone done) override {
        // The id is noted before the call is passed on, so a show that then fails is counted as
        // well.
        ids.push_back(id);
        real_->show(id, title, body, context, std::move(done));
    }
    std::vector<int> ids;

private:
    std::shared_ptr<Notifications> real_;
};

class BookingSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler reads the reply when a request arrives, not when it is registered, so
        // answer() can change it on a running server. Both sides take the lock because they may be
        // on different threads.
        server.on("POST", kPath, [this](const Recorded&) {
            std::lock_guard lock(mutex);
            return reply;
        });
        server.start();
        removeKey(BookingSyncService::tokenKey);
        removeKey(BookingSyncService::lastCheckKey);
        // Emptying the log makes calls[0] the first notification of the current test.
        if (!notifyLog().isEmpty()) QFile(notifyLog()).resize(0);
    }

    // Has to be called before runSync, which returns only when the poll is over.
    void answer(int status, std::string body) {
        std::lock_guard lock(mutex);
        reply = Reply{status, std::move(body)};
    }

    // Builds a new service for each run, so what carries over from one run to the next is what the
    // keyring holds. The recorder is new as well, so its ids belong to the latest run, while the
    // log lines add up until a test clears them.
    bool runSync() {
        BookingSyncOptions options;
        options.baseUrl = server.baseUrl();
        options.extraAuthorities = testAuthority();
        options.connectTimeout = options.receiveTimeout = std::chrono::seconds(30);
        options.store = keyring();
        notifications = std::make_shared<RecordingNotifications>(
            std::make_shared<tk::platform::DesktopNotifications>(
                tk::platform::DesktopNotificationOptions{.appName = "Zarvel", .icon = "zarvel"}));
        options.notifications = notifications;
        options.log = [this](const QString& line) { lines << line; };
        return BookingSyncService(std::move(options)).run();
    }

    bool hasService() const { return !notifyLog().isEmpty(); }

    LoopbackServer server{LoopbackServer::Mode::https};
    std::mutex mutex;
    Reply reply{200, R"({"success": true, "data": {"updates": [], "server_time": "T"}})"};
    std::shared_ptr<RecordingNotifications> notifications;
    QStringList lines;
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave the helper and the test would go on.
#define REQUIRE_SERVICE() \
    if (!hasService()) GTEST_SKIP() << "runs with the test notification service"

TEST_F(BookingSyncTest, NoTokenAndNoLastCheckSendsNothing) {
    // Having nothing to poll for counts as success, not as a failed run.
    EXPECT_TRUE(runSync());
    EXPECT_EQ(server.count("POST", kPath), 0);
    EXPECT_FALSE(readKey(BookingSyncService::lastCheckKey));

    // An empty token counts as none.
    writeKey(BookingSyncService::tokenKey, "");
    EXPECT_TRUE(runSync());
    EXPECT_EQ(server.count("POST", kPath), 0);
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(BookingSyncTest, EmptyTokenWithALastCheckPollsWithoutAuthorization) {
    // The last check time alone is enough to make a poll due, even though the token counts as
    // missing.
    writeKey(BookingSyncService::tokenKey, "");
    writeKey(BookingSyncService::lastCheckKey, "2025-03-05T09:40:12.345+02:00");
    answer(
        200,
        R"({"success": true, "data": {"updates": [], "server_time": "2025-03-05T09:45:00.000+02:00"}})");
    EXPECT_TRUE(runSync());
    ASSERT_EQ(server.count("POST", kPath), 1);
    const Recorded sent = server.requests().back();
    EXPECT_EQ(sent.headers.count("authorization"), 0u);
    EXPECT_EQ(sent.headers.at("content-type"), "application/json");
    // The stored time goes out exactly as it was kept, offset included, and the server's own time
    // then replaces it without being reformatted.
    EXPECT_EQ(json::parse(sent.body), (json{{"since", "2025-03-05T09:40:12.345+02:00"}}));
    EXPECT_EQ(readKey(BookingSyncService::lastCheckKey), "2025-03-05T09:45:00.000+02:00");
}

TEST_F(BookingSyncTest, FirstRunAsksForTheLastTwentyMinutesInLocalTimeWithoutZone) {
    writeKey(BookingSyncService::tokenKey, "tok-secret");
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_TRUE(runSync());
    ASSERT_EQ(server.count("POST", kPath), 1);
    const Recorded sent = server.requests().back();
    EXPECT_EQ(sent.headers.at("authorization"), "Bearer tok-secret");
    const QString since =
        QString::fromStdString(json::parse(sent.body).at("since").get<std::string>());
    // Three digits of milliseconds are required, three more for microseconds may follow, and
    // nothing may stand after them, so an offset or a Z would fail.
    static const QRegularExpression shape(
        QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(\d{3})?$)"));
    EXPECT_TRUE(shape.match(since).hasMatch()) << since.toStdString();
    // The first 23 characters run up to the milliseconds. Any microseconds are cut off because
    // QDateTime does not hold them.
    const QDateTime asked =
        QDateTime::fromString(since.left(23), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    ASSERT_TRUE(asked.isValid());
    // The 30 seconds of slack cover the time between reading the clock here and the service
    // reading it.
    EXPECT_LE(std::abs(asked.secsTo(before.addSecs(-20 * 60))), 30) << since.toStdString();
}

TEST_F(BookingSyncTest, LocalTimeTextHasMillisecondsAndMicrosecondsOnlyWhenNotZero) {
    // TZ is Africa/Cairo for this program (UTC+2 in March 2025).
    using namespace std::chrono;
    // This is 09:40:12 UTC on 5 March 2025, so 11:40:12 in the program's time zone.
    const system_clock::time_point base{seconds(1741167612)};
    EXPECT_EQ(BookingSyncService::localIsoTime(base + microseconds(345678)),
              "2025-03-05T11:40:12.345678");
    EXPECT_EQ(BookingSyncService::localIsoTime(base + microseconds(345000)),
              "2025-03-05T11:40:12.345");
    EXPECT_EQ(BookingSyncService::localIsoTime(base), "2025-03-05T11:40:12.000");
    EXPECT_EQ(BookingSyncService::localIsoTime(base + microseconds(7)),
              "2025-03-05T11:40:12.000007");
    // firstSince goes back twenty minutes, so starting twenty minutes after base lands on base
    // again.
    EXPECT_EQ(BookingSyncService::firstSince(base + minutes(20)), "2025-03-05T11:40:12.000");
}

// Reply shapes: the result, what is stored afterwards (the old value is "old")
// and how many notifications are asked for.
TEST_F(BookingSyncTest, ReplyShapes) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool result;
        const char* stored;
        int notes;
    };
    const char* update = R"({"reference": "ZR-1", "status": "completed"})";
    // Ends after the list's closing bracket, leaving data and the reply open. Each case adds its
    // own server_time, or none, and the two closing braces.
    const std::string withUpdate =
        std::string(R"({"success": true, "data": {"updates": [)") + update + "]";
    // A poll succeeds only if success is the boolean true and data is an object; otherwise nothing
    // is shown and the old time stays. A list of updates that is missing or no list counts as
    // empty. If server_time is missing, empty or not text, the updates are still shown and the run
    // succeeds, but "old" is kept, so the next poll asks from the same point again.
    const Case cases[] = {
        {"empty updates", 200,
         R"({"success": true, "data": {"updates": [], "server_time": "new"}})", true, "new", 0},
        {"no updates key", 200, R"({"success": true, "data": {"server_time": "new"}})", true, "new",
         0},
        {"updates not a list", 200,
         R"({"success": true, "data": {"updates": "x", "server_time": "new"}})", true, "new", 0},
        {"success false", 200,
         R"({"success": false, "data": {"updates": [], "server_time": "new"}})", false, "old", 0},
        {"success not a boolean", 200, R"({"success": "true", "data": {"server_time": "new"}})",
         false, "old", 0},
        {"data not an object", 200, R"({"success": true, "data": []})", false, "old", 0},
        {"reply not an object", 200, R"([{"success": true}])", false, "old", 0},
        {"server_time missing", 200, withUpdate + "}}", true, "old", 1},
        {"server_time empty", 200, withUpdate + R"(, "server_time": ""}})", true, "old", 1},
        {"server_time not text", 200, withUpdate + R"(, "server_time": 5}})", true, "old", 1},
        {"updates and time", 200, withUpdate + R"(, "server_time": "new"}})", true, "new", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys are written anew in each round, because a case before may have stored "new".
        writeKey(BookingSyncService::tokenKey, "tok");
        writeKey(BookingSyncService::lastCheckKey, "old");
        answer(c.status, c.body);
        lines.clear();
        EXPECT_EQ(runSync(), c.result);
        EXPECT_EQ(readKey(BookingSyncService::lastCheckKey), QString::fromLatin1(c.stored));
        EXPECT_EQ(int(notifications->ids.size()), c.notes);
        // A reply refused for its content makes the run fail without a log line, unlike a bad HTTP
        // status.
        EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
    }
}

TEST_F(BookingSyncTest, BadStatusIsARequestFailureWithoutSecrets) {
    for (int status : {401, 500}) {
        SCOPED_TRACE(status);
        writeKey(BookingSyncService::tokenKey, "tok-secret");
        writeKey(BookingSyncService::lastCheckKey, "old");
        // The body alone would pass as a good reply with a new time, so the result shows that the
        // status is checked first.
        answer(status, R"({"success": true, "message": "no", "data": {"server_time": "new"}})");
        lines.clear();
        EXPECT_FALSE(runSync());
        EXPECT_EQ(readKey(BookingSyncService::lastCheckKey), "old");
        ASSERT_EQ(lines.size(), 1);
        // Comparing the whole line also proves that neither the token nor the server's message
        // gets into the log.
        EXPECT_EQ(lines[0],
                  QStringLiteral("BookingSyncService: request failed (HTTP %1)").arg(status));
    }
}

TEST_F(BookingSyncTest, ARedirectIsARequestFailureAndTheOtherAddressHearsNothing) {
    LoopbackServer elsewhere(LoopbackServer::Mode::https, "127.0.0.2");
    // Were the redirect followed, this reply would store "new", and the check of the old time
    // below would catch it.
    elsewhere.on("POST", kPath, Reply{200, R"({"success": true, "data": {"server_time": "new"}})"});
    elsewhere.start();
    server.on("POST", kPath,
              Reply{302,
                    "",
                    "text/plain",
                    {{"Location", elsewhere.baseUrl().toStdString() + "/push/booking-updates"}}});
    writeKey(BookingSyncService::tokenKey, "tok-secret");
    writeKey(BookingSyncService::lastCheckKey, "old");

    EXPECT_FALSE(runSync());
    EXPECT_EQ(server.requests().back().headers.at("authorization"), "Bearer tok-secret");
    EXPECT_TRUE(elsewhere.requests().empty());
    EXPECT_EQ(readKey(BookingSyncService::lastCheckKey), "old");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], "BookingSyncService: request failed (HTTP 302)");
}

TEST_F(BookingSyncTest, UnreachableServerIsARequestFailure) {
    // The options are filled in by hand because runSync would point the service at the running
    // server.
    BookingSyncOptions options;
    options.baseUrl = QStringLiteral("https://127.0.0.1:%1/api/v1").arg(closedPort());
    options.store = keyring();
    options.notifications = std::make_shared<tk::platform::NoNotifications>();
    options.log = [this](const QString& line) { lines << line; };
    writeKey(BookingSyncService::tokenKey, "tok-secret");
    EXPECT_FALSE(BookingSyncService(options).run());
    ASSERT_EQ(lines.size(), 1);
    // Only the start and the end of the line are fixed, since the detail between them describes
    // the connection error.
    EXPECT_TRUE(lines[0].startsWith("BookingSyncService: request failed (connection error"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(")"));
    EXPECT_FALSE(lines[0].contains("tok-secret"));
    // A failed first poll stores no time, so the next run again counts as a first one.
    EXPECT_FALSE(readKey(BookingSyncService::lastCheckKey));
}

TEST_F(BookingSyncTest, UnusableSettingsAreATaskErrorOnlyWhenAPollIsDue) {
    BookingSyncOptions options;
    options.store = keyring();
    options.notifications = std::make_shared<tk::platform::NoNotifications>();
    options.settingsError = QStringLiteral("api_base_url must be an https:// address: http://x");
    options.log = [this](const QString& line) { lines << line; };
    // With neither a token nor a last check no poll is due, and the settings error is not
    // reported.
    EXPECT_TRUE(BookingSyncService(options).run());
    EXPECT_TRUE(lines.isEmpty());
    // The last check time makes a poll due, and now the same settings error fails the run and is
    // logged.
    writeKey(BookingSyncService::lastCheckKey, "old");
    EXPECT_FALSE(BookingSyncService(options).run());
    EXPECT_EQ(
        lines,
        QStringList{
            "BookingSyncService: task error (api_base_url must be an https:// address: http://x)"});
}

TEST_F(BookingSyncTest, NonObjectUpdatesUseNoIdAndEveryObjectIsShown) {
    REQUIRE_SERVICE();
    writeKey(BookingSyncService::tokenKey, "tok");
    // The piece of text between the two objects is skipped and uses up no id, so the ids of the
    // two notifications follow each other directly.
    answer(200, R"({"success": true, "data": {"server_time": "new", "updates": [
        {"reference": "ZR-1", "status": "confirmed", "visit_date": "2025-03-05", "visit_time": "10:30"},
        "not an object",
        {"reference": "ZR-2", "status": "cancelled"}]}})");
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    EXPECT_TRUE(runSync());
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    ASSERT_EQ(notifications->ids.size(), 2u);
    EXPECT_EQ(notifications->ids[1], notifications->ids[0] + 1);
    EXPECT_GE(notifications->ids[0], 0);
    EXPECT_LT(notifications->ids[0], 100000);
    // From the clock at the start of the notifications.
    const int first = notifications->ids[0];
    // Ids start from the clock in milliseconds modulo 100000, so the difference must allow for a
    // wrap. If before ends in 99998 and the first id is 3, then 3 - 99998 + 100000 gives 5 ms,
    // which must not exceed the time the run took.
    EXPECT_LE((first - before % 100000 + 100000) % 100000, after - before);

    const auto calls = shown();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["summary"], "✅ تم تأكيد حجزك");
    // The date and the time of the visit are joined by a space into one appointment text.
    EXPECT_EQ(calls[0]["body"], "حجز ZR-1 • موعد المعاينة 2025-03-05 10:30");
    EXPECT_EQ(calls[1]["summary"], "❌ تم إلغاء الحجز");
    EXPECT_EQ(calls[1]["body"], "حجز ZR-2 • تواصل معنا لأي استفسار");
    for (const json& call : calls) {
        EXPECT_EQ(call["app_name"], "Zarvel");
        EXPECT_EQ(call["app_icon"], "zarvel");
        // Never the caller's id as the service's id: that could replace another program's
        // notification.
        EXPECT_EQ(call["replaces_id"], 0);
    }
    // The entry that was no object does not hold back the new time.
    EXPECT_EQ(readKey(BookingSyncService::lastCheckKey), "new");
}

TEST_F(BookingSyncTest, ConfirmedWithReferenceNumberAndOnlyADay) {
    REQUIRE_SERVICE();
    writeKey(BookingSyncService::tokenKey, "tok");
    // A reference may be a number, and 17 is shown as plain text. Without a visit_time the
    // appointment is the date alone, with no space after it. The status is matched by exact case,
    // so "Confirmed" falls to the general message, which quotes the status and leaves out the
    // visit.
    answer(200, R"({"success": true, "data": {"server_time": "new", "updates": [
        {"reference": 17, "status": "confirmed", "visit_date": "2025-03-05"},
        {"reference": "ZR-9", "status": "Confirmed", "visit_date": "2025-03-05", "visit_time": "09:00"}]}})");
    EXPECT_TRUE(runSync());
    const auto calls = shown();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["summary"], "✅ تم تأكيد حجزك");
    EXPECT_EQ(calls[0]["body"], "حجز 17 • موعد المعاينة 2025-03-05");
    EXPECT_EQ(calls[1]["summary"], "📋 تحديث على حجزك");
    EXPECT_EQ(calls[1]["body"], "حجز ZR-9 • الحالة: Confirmed");
}

TEST_F(BookingSyncTest, OutsideTextIsNotReadAsMarkup) {
    REQUIRE_SERVICE();  // the test service reads markup in bodies
    writeKey(BookingSyncService::tokenKey, "tok");
    answer(200, R"({"success": true, "data": {"server_time": "new", "updates": [
        {"reference": "<a href=\"http://x\">1</a>", "status": "completed"}]}})");
    EXPECT_TRUE(runSync());
    const auto calls = shown();
    ASSERT_EQ(calls.size(), 1u);
    // The reference comes from the server, and a notification service may read markup in a body.
    // Escaping the angle brackets and quotes shows the link as text.
    EXPECT_EQ(calls[0]["body"],
              "حجز &lt;a href=&quot;http://x&quot;&gt;1&lt;/a&gt; • شكراً لثقتك في زارفل");
}

TEST_F(BookingSyncTest, WithoutANotificationServiceTheRunStillSucceeds) {
    if (hasService()) GTEST_SKIP() << "runs on a bus without a notification service";
    writeKey(BookingSyncService::tokenKey, "tok");
    answer(200, R"({"success": true, "data": {"server_time": "new", "updates": [
        {"reference": "ZR-1", "status": "confirmed"}, {"reference": "ZR-2", "status": "completed"}]}})");
    // A show that fails does not fail the run and is not logged. Both updates are still attempted
    // and the new time is stored, so they are not asked for again.
    EXPECT_TRUE(runSync());
    EXPECT_EQ(notifications->ids.size(), 2u);
    EXPECT_EQ(readKey(BookingSyncService::lastCheckKey), "new");
    EXPECT_TRUE(lines.isEmpty());
}

TEST(BookingSyncMessage, Table) {
    struct Case {
        const char* status;
        const char* reference;
        const char* appointment;
        SyncMessage expected;
    };
    // The appointment appears only in the confirmed message, so the "x" in the other rows must not
    // show up. Empty parts are not tidied away: an empty appointment leaves a space at the end and
    // an empty reference leaves two spaces in a row. An unknown status, or a known one in
    // capitals, gets the general message.
    const Case cases[] = {
        {"confirmed",
         "ZR-1",
         "2025-03-05 10:30",
         {"✅ تم تأكيد حجزك", "حجز ZR-1 • موعد المعاينة 2025-03-05 10:30"}},
        {"confirmed", "ZR-1", "", {"✅ تم تأكيد حجزك", "حجز ZR-1 • موعد المعاينة "}},
        {"completed", "ZR-2", "x", {"🏁 انتهت زيارتك", "حجز ZR-2 • شكراً لثقتك في زارفل"}},
        {"cancelled", "ZR-3", "x", {"❌ تم إلغاء الحجز", "حجز ZR-3 • تواصل معنا لأي استفسار"}},
        {"pending", "ZR-4", "x", {"📋 تحديث على حجزك", "حجز ZR-4 • الحالة: pending"}},
        {"CANCELLED", "", "", {"📋 تحديث على حجزك", "حجز  • الحالة: CANCELLED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(BookingSyncService::_message(c.status, c.reference, c.appointment), c.expected);
    }
}

// In English, the settings' language, the same messages read as English.
TEST(BookingSyncMessage, InEnglish) {
    struct Case {
        const char* status;
        SyncMessage expected;
    };
    const Case cases[] = {
        {"confirmed", {"✅ Your booking is confirmed", "Booking ZR-1 • Visit on 2025-03-05 10:30"}},
        {"completed", {"🏁 Your visit is over", "Booking ZR-1 • Thank you for choosing Zarvel"}},
        {"cancelled",
         {"❌ Your booking was cancelled", "Booking ZR-1 • Contact us with any questions"}},
        {"pending", {"📋 Your booking was updated", "Booking ZR-1 • Status: pending"}},
    };
    // The language is process-wide, so it has to be put back afterwards for the tests that expect
    // Arabic.
    zarvel::app::language::install(QStringLiteral("en"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(BookingSyncService::_message(c.status, "ZR-1", "2025-03-05 10:30"), c.expected);
    }
    zarvel::app::language::install(QStringLiteral("ar"));
    // Shows that the texts are looked up at the time of the call and not kept from the first use.
    EXPECT_EQ(BookingSyncService::_message("pending", "ZR-1", "").title, "📋 تحديث على حجزك");
}

}  // namespace

namespace {

// Waits for the callback of a single show. If none comes in time, the result is a failure that
// carries no error, so the caller's check fails instead of reading an empty optional.
tk::Result<void> showOnce(tk::platform::Notifications& notes, int id, const QString& title) {
    std::optional<tk::Result<void>> out;
    notes.show(id, title, QStringLiteral("body"), nullptr, [&](auto r) { out = std::move(r); });
    waitUntil([&] { return out.has_value(); });
    return out ? *out : tk::Result<void>::failure(nullptr);
}

// The caller's ids are its own: showing one again replaces that notification,
// never one the service numbered for another program.
TEST(DesktopNotifications, ReshowingAnIdReplacesOnlyOwnNotification) {
    if (notifyLog().isEmpty()) GTEST_SKIP() << "runs with the test notification service";
    // These tests do not use the fixture, so the log has to be emptied here before calls are
    // counted.
    QFile(notifyLog()).resize(0);
    tk::platform::DesktopNotifications notes({.appName = "Test", .desktopEntry = "test-app"});
    ASSERT_TRUE(showOnce(notes, 500, "first").ok());
    ASSERT_TRUE(showOnce(notes, 501, "second").ok());
    ASSERT_TRUE(showOnce(notes, 500, "first again").ok());
    const auto calls = shown();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]["replaces_id"], 0);
    EXPECT_EQ(calls[1]["replaces_id"], 0);
    // The replaced id is the one the service itself gave to the first notification, not the
    // caller's 500. So the class has to remember which service id belongs to which of its own.
    EXPECT_EQ(calls[2]["replaces_id"], calls[0]["id"]);
    EXPECT_EQ(calls[2]["summary"], "first again");
    EXPECT_EQ(calls[0]["hints"]["desktop-entry"], "test-app");
    EXPECT_EQ(calls[0]["app_name"], "Test");
}

TEST(DesktopNotifications, EveryShowFailsWithoutAService) {
    if (!notifyLog().isEmpty()) GTEST_SKIP() << "runs on a bus without a notification service";
    tk::platform::DesktopNotifications notes({.appName = "Test"});
    EXPECT_FALSE(showOnce(notes, 1, "a").ok());
    // A second show with another id checks that the failure is reported again and not just the
    // first time.
    EXPECT_FALSE(showOnce(notes, 2, "b").ok());
    // No bus at all fails the same way.
    tk::platform::DesktopNotifications unconnected(
        {.appName = "Test"}, QDBusConnection(QStringLiteral("not-connected")));
    // A QDBusConnection made from a name that was never opened is not connected, and the failure
    // must still arrive through the callback.
    EXPECT_FALSE(showOnce(unconnected, 1, "a").ok());
}

}  // namespace
