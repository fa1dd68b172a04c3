// zarvel-booking-sync started as the scheduler starts it, on a private session bus
// with an unlocked keyring and the test notification service.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "qt_wait.h"
#include "reference_server.h"
#include "toolkit/net/http_client.h"
#include "toolkit/platform/keychain_secure_store.h"

using namespace zarvel::testing;
using json = nlohmann::json;

namespace {

// A code of -1 stands for a run that crashed or did not finish, which keeps it apart from the 0
// and 1 the tests expect.
struct RunResult {
    int code = -1;
    QString out;
    QString err;
};

QString runnerPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/zarvel-booking-sync");
}

// Waits up to 60 seconds for the program to end. One that is still running is killed and reported
// with code -1 and empty texts, so a hanging runner fails its test and does not block the suite.
RunResult runRunner(const QString& program, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, {});
    RunResult result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// One store serves every test in this program, and the runner sees the same entries, so keys
// written by one test remain for the next unless overwritten.
tk::platform::KeychainSecureStore& keyring() {
    static tk::platform::KeychainSecureStore store(QStringLiteral("zarvel"));
    return store;
}

// The store answers through a callback, so the write is waited for here; a runner started straight
// afterwards then finds the value.
void writeKey(const QString& key, const QString& value) {
    bool done = false;
    keyring().write(key, value, nullptr, [&](auto) { done = true; });
    waitUntil([&] { return done; });
}

// The outer optional tells whether the answer has come, the inner one whether the key exists. A
// key that was not stored comes back as nullopt, which differs from a stored empty text.
std::optional<QString> readKey(const QString& key) {
    std::optional<tk::Result<std::optional<QString>>> out;
    keyring().read(key, nullptr, [&](auto r) { out = std::move(r); });
    waitUntil([&] { return out.has_value(); });
    return out->get();
}

// Each line of the log that is not blank is one notification as a JSON object, in the order
// written. A log that cannot be opened counts as no notifications.
std::vector<json> shown() {
    std::vector<json> calls;
    QFile file(qEnvironmentVariable("ZARVEL_TEST_NOTIFY_LOG"));
    if (!file.open(QIODevice::ReadOnly)) return calls;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) calls.push_back(json::parse(line.toStdString()));
    return calls;
}

// Talks to the reference server the way the app and its administrators do.
class Backend {
public:
    // The server must be started first, because its address holds the port. Its authority is added
    // to the client's trust, without which the https connection would be refused.
    explicit Backend(const ReferenceServer& server) {
        tk::net::HttpOptions options;
        options.baseUrl = server.baseUrl();
        QFile ca(server.caFile());
        ca.open(QIODevice::ReadOnly);
        options.extraAuthorities = QSslCertificate::fromData(ca.readAll());
        options.defaultHeaders = {{"Content-Type", "application/json"},
                                  {"Accept", "application/json"}};
        client_ = std::make_unique<tk::net::HttpClient>(std::move(options));
    }

    // The decoded reply, or null with the failure in `error` when the call failed.
    json call(const QByteArray& method, const QString& path, std::optional<json> body,
              const QString& token, QString* error = nullptr) {
        // The hook is replaced on each call, so a call made as the administrator does not carry
        // the visitor's token from the call before. An empty token sends no Authorization header.
        client_->setRequestHook([token](tk::net::HttpRequest request, auto proceed) {
            if (!token.isEmpty()) request.setHeader("Authorization", "Bearer " + token.toUtf8());
            proceed(std::move(request));
        });
        std::optional<tk::Result<tk::net::HttpResponse>> out;
        client_->send(method, path, std::move(body), nullptr, [&](auto r) { out = std::move(r); });
        waitUntil([&] { return out.has_value(); }, 30000);
        if (!out || !out->ok()) {
            if (error) *error = out ? out->errorMessage() : QStringLiteral("no answer");
            // This becomes a JSON null, so callers can check is_object() and need not handle an
            // exception.
            return nullptr;
        }
        return out->get().data;
    }

    // Gives the token, or an empty string when the login failed or the reply had none.
    QString login(const ReferenceServer::Account& account) {
        const json reply = call("POST", "auth/login",
                                json{{"email", account.email.toStdString()},
                                     {"password", account.password.toStdString()}},
                                {});
        return reply.is_object() && reply.contains("token")
                   ? QString::fromStdString(reply["token"].get<std::string>())
                   : QString();
    }

private:
    std::unique_ptr<tk::net::HttpClient> client_;
};

QProcessEnvironment runnerEnvironment(const QString& baseUrl, const QString& siteRoot,
                                      const QString& caFile) {
    // Starts from this process's environment, so that the session bus address and the notification
    // log setting reach the runner too.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZARVEL_API_BASE_URL"), baseUrl);
    env.insert(QStringLiteral("ZARVEL_SITE_ROOT"), siteRoot);
    env.insert(QStringLiteral("ZARVEL_CA_FILE"), caFile);
    return env;
}

// The steps depend on one another: book, run once for a baseline, confirm, run twice, cancel, run
// in English, then log out and run again. The stored booking_last_check carries over from run to
// run and decides what counts as new.
TEST(BookingSyncRunner, AConfirmedBookingIsAnnouncedOnceEndToEnd) {
    if (qEnvironmentVariableIsEmpty("ZARVEL_TEST_NOTIFY_LOG"))
        GTEST_SKIP() << "needs the test notification service";
    ReferenceServer server;
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    Backend backend(server);

    const QString visitor = backend.login(ReferenceServer::visitorAccount());
    ASSERT_FALSE(visitor.isEmpty());
    const json units =
        backend.call("GET", "public/app-properties?type=all&limit=60", std::nullopt, {});
    ASSERT_TRUE(units.is_object() && units["data"].is_array());

    // Book the first unit that takes bookings, tomorrow at 10:30.
    const QString day = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    // Stays null until a booking succeeds, so an empty list of units fails the assertion after the
    // loop as well.
    json booking;
    for (const json& unit : units["data"]) {
        booking = backend.call(
            "POST", "bookings",
            json{{"property_id", unit["id"]}, {"date", day.toStdString()}, {"time", "10:30"}},
            visitor);
        // A unit that refuses the booking leaves a null here, and the next one is tried.
        if (booking.is_object()) break;
    }
    ASSERT_TRUE(booking.is_object() && booking["data"].is_object()) << "no unit could be booked";
    const std::string id = std::to_string(booking["data"]["id"].get<long long>());
    const QString reference =
        QString::fromStdString(booking["data"]["reference"].get<std::string>());

    // The app signed the visitor in on this machine. The first run ever asks for
    // the last 20 minutes, which hold the demo data's own changes.
    writeKey(QStringLiteral("auth_token"), visitor);
    // Makes sure the baseline really is a first run; a time left in the keyring would change the
    // period it asks for.
    ASSERT_FALSE(readKey(QStringLiteral("booking_last_check")));
    const auto env = runnerEnvironment(server.baseUrl(), server.siteRoot(), server.caFile());
    const RunResult baseline = runRunner(runnerPath(), env);
    ASSERT_EQ(baseline.code, 0) << baseline.err.toStdString();
    ASSERT_TRUE(readKey(QStringLiteral("booking_last_check")));
    // Drops whatever the baseline announced from the demo data, so the counts below start from
    // zero.
    QFile(qEnvironmentVariable("ZARVEL_TEST_NOTIFY_LOG")).resize(0);

    const QString admin = backend.login(ReferenceServer::adminAccount());
    ASSERT_FALSE(admin.isEmpty());
    QString error;
    ASSERT_TRUE(backend
                    .call("POST", QString::fromStdString("bookings/" + id + "/confirm"),
                          json::object(), admin, &error)
                    .is_object())
        << error.toStdString();

    const RunResult first = runRunner(runnerPath(), env);
    EXPECT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(first.err.isEmpty()) << first.err.toStdString();
    auto calls = shown();
    // The confirmation is the one change since the baseline, so exactly one notification is due.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["summary"], "✅ تم تأكيد حجزك");
    EXPECT_EQ(QString::fromStdString(calls[0]["body"].get<std::string>()),
              QStringLiteral("حجز %1 • موعد المعاينة %2 10:30").arg(reference, day));
    EXPECT_EQ(calls[0]["app_name"], "Zarvel");
    const auto stored = readKey(QStringLiteral("booking_last_check"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_FALSE(stored->isEmpty());
    EXPECT_EQ(first.out, QString());

    const RunResult second = runRunner(runnerPath(), env);
    EXPECT_EQ(second.code, 0) << second.err.toStdString();
    // Nothing changed between the two runs. A count still at 1 shows that the confirmation was not
    // announced again.
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_NE(readKey(QStringLiteral("booking_last_check")), std::nullopt);

    // With English chosen, the next change is announced in English.
    ASSERT_TRUE(backend
                    .call("POST", QString::fromStdString("bookings/" + id + "/cancel"),
                          json::object(), admin, &error)
                    .is_object())
        << error.toStdString();
    auto english = env;
    english.insert(QStringLiteral("ZARVEL_LANGUAGE"), QStringLiteral("en"));
    const RunResult cancelled = runRunner(runnerPath(), english);
    EXPECT_EQ(cancelled.code, 0) << cancelled.err.toStdString();
    calls = shown();
    // The log was not emptied this time: entry 0 is still the confirmation and entry 1 is the
    // cancellation.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1]["summary"], "❌ Your booking was cancelled");
    EXPECT_EQ(QString::fromStdString(calls[1]["body"].get<std::string>()),
              QStringLiteral("Booking %1 • Contact us with any questions").arg(reference));

    // A revoked token: the poll is refused, the run fails, the stored time stays.
    const QString before = *readKey(QStringLiteral("booking_last_check"));
    // call() writes `error` on failure and leaves it alone on success, so it has to be empty
    // beforehand for the check below to mean anything.
    error.clear();
    backend.call("POST", "auth/logout", json::object(), visitor, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const RunResult refused = runRunner(runnerPath(), env);
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err.trimmed(),
              QStringLiteral("BookingSyncService: request failed (HTTP 401)"));
    // The token must not turn up in the output, which may end in a log.
    EXPECT_FALSE(refused.err.contains(visitor));
    EXPECT_EQ(readKey(QStringLiteral("booking_last_check")), before);
}

// The base URL uses plain http, which the runner rejects by its scheme. A token is stored first,
// so the last check can show that it is not printed with the error.
TEST(BookingSyncRunner, UnusableSettingsFailTheRunWithOneLine) {
    writeKey(QStringLiteral("auth_token"), QStringLiteral("tok-secret"));
    auto env = runnerEnvironment(QStringLiteral("http://127.0.0.1:1/api/v1"),
                                 QStringLiteral("https://127.0.0.1:1/"), QString());
    const RunResult result = runRunner(runnerPath(), env);
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(result.err.startsWith(
        QStringLiteral("BookingSyncService: task error (api_base_url must be an https")))
        << result.err.toStdString();
    // One newline means the message is a single line.
    EXPECT_EQ(result.err.count('\n'), 1);
    EXPECT_FALSE(result.err.contains(QStringLiteral("tok-secret")));
}

// Copies the runner into an empty folder, where it looks for data/app_background.so beside itself.
// The three stages are no module at all, a loadable module without the entry point, and a file
// that is not a library; each must exit with 1 and one line of its own.
TEST(BookingSyncRunner, MissingModuleOrEntryPointIsOneClearLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString runner = dir.filePath(QStringLiteral("zarvel-booking-sync"));
    ASSERT_TRUE(QFile::copy(runnerPath(), runner));

    const RunResult noModule = runRunner(runner, QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(noModule.code, 1);
    EXPECT_EQ(noModule.err.count('\n'), 1);
    EXPECT_TRUE(noModule.err.startsWith(QStringLiteral("zarvel-booking-sync: module not found: ")))
        << noModule.err.toStdString();

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("data")));
    // NO_DISPATCHER_MODULE is a path set by the build. The module loads properly, so the run gets
    // as far as looking up the symbol.
    ASSERT_TRUE(QFile::copy(QStringLiteral(NO_DISPATCHER_MODULE),
                            dir.filePath(QStringLiteral("data/app_background.so"))));
    const RunResult noSymbol = runRunner(runner, QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(noSymbol.code, 1);
    EXPECT_EQ(noSymbol.err.count('\n'), 1);
    EXPECT_TRUE(noSymbol.err.contains(QStringLiteral("has no callbackDispatcher")))
        << noSymbol.err.toStdString();

    QFile broken(dir.filePath(QStringLiteral("data/app_background.so")));
    ASSERT_TRUE(broken.remove());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    // Closing writes out the buffered bytes before the runner opens the file.
    broken.close();
    const RunResult notLoadable = runRunner(runner, QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(notLoadable.code, 1);
    EXPECT_EQ(notLoadable.err.count('\n'), 1);
    EXPECT_TRUE(
        notLoadable.err.startsWith(QStringLiteral("zarvel-booking-sync: cannot load module ")))
        << notLoadable.err.toStdString();
}

}  // namespace
