// The background check (zarvel-booking-sync, started as the scheduler starts
// it) announces booking changes from the reference server and files them in
// the signed-in user's inbox, while the app marks the inbox read and other
// processes append to it at the same moment; nothing is lost, and the
// notifications screen shows what was announced.
//
// Runs on a private bus with an unlocked keyring and the test notification
// service. Started with "--append-inbox KEY COUNT TAG" the program is one of
// those other writers instead.
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/main.h"
#include "app/providers/notifications_provider.h"
#include "app/screens/notifications/notification_tile.h"
#include "app/screens/notifications/notifications_screen.h"
#include "app/theme/app_theme.h"
#include "screen_fixture.h"
#include "toolkit/net/http_client.h"
#include "toolkit/ui/layout/virtual_list.h"

using namespace zarvel::app;
using namespace zarvel::testing;
using json = nlohmann::json;

namespace {

// Talks to the reference server as an administrator does.
class Backend {
public:
    explicit Backend(const ReferenceServer& server) {
        tk::net::HttpOptions options;
        options.baseUrl = server.baseUrl();
        options.extraAuthorities = testAuthority();
        options.defaultHeaders = {{"Content-Type", "application/json"},
                                  {"Accept", "application/json"}};
        client_ = std::make_unique<tk::net::HttpClient>(std::move(options));
    }

    // Turns the asynchronous send into a blocking call by running events until the reply is in,
    // for up to 30 seconds. A failure or a timeout gives a JSON null, so callers test the result
    // with is_object() before reading it.
    json call(const QByteArray& method, const QString& path, std::optional<json> body,
              const QString& token) {
        // Set anew for each call, so the token of an earlier call is never sent with a later one.
        // An empty token sends no Authorization header, as for the login and the public lists.
        client_->setRequestHook([token](tk::net::HttpRequest request, auto proceed) {
            if (!token.isEmpty()) request.setHeader("Authorization", "Bearer " + token.toUtf8());
            proceed(std::move(request));
        });
        std::optional<tk::Result<tk::net::HttpResponse>> out;
        client_->send(method, path, std::move(body), nullptr, [&](auto r) { out = std::move(r); });
        waitUntil([&] { return out.has_value(); }, 30000);
        if (!out || !out->ok()) return nullptr;
        return out->get().data;
    }

    // Gives an empty string when the login fails or the reply has no token; the test asserts on
    // that before using it.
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

// Starts from this process's environment, so that a child joins the same private bus and keyring,
// and adds the server's addresses. They must match the Config set in the test, or the check would
// talk to another backend.
QProcessEnvironment runnerEnvironment(const ReferenceServer& server) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZARVEL_API_BASE_URL"), server.baseUrl());
    env.insert(QStringLiteral("ZARVEL_SITE_ROOT"), server.siteRoot());
    env.insert(QStringLiteral("ZARVEL_CA_FILE"), server.caFile());
    return env;
}

// The sync program is expected in the same directory as this test.
QString binDir() {
    return QCoreApplication::applicationDirPath();
}

// Counts the announcements by the non-blank lines in the service's log, so a final line break adds
// none. A log that does not exist yet counts as 0.
int shownCount() {
    QFile file(qEnvironmentVariable("ZARVEL_TEST_NOTIFY_LOG"));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    int count = 0;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) ++count;
    return count;
}

// Books the first unit that takes bookings; returns its id and reference.
std::pair<long long, QString> book(Backend& backend, const QString& token, int skip) {
    const json units =
        backend.call("GET", "public/app-properties?type=all&limit=60", std::nullopt, {});
    // Tomorrow, so the appointment lies ahead at whatever hour the test runs. The same day is
    // worked out again for the expected text further down.
    const QString day = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    for (const json& unit : units.value("data", json::array())) {
        const json booking = backend.call(
            "POST", "bookings",
            json{{"property_id", unit["id"]}, {"date", day.toStdString()}, {"time", "10:30"}},
            token);
        // A unit that refuses the booking gives null, and the next one is tried.
        if (!booking.is_object() || !booking["data"].is_object()) continue;
        // Counts successful bookings, not units: with skip at 1 the first booking is made and left
        // in place, and the second is returned.
        if (skip-- > 0) continue;
        return {booking["data"]["id"].get<long long>(),
                QString::fromStdString(booking["data"]["reference"].get<std::string>())};
    }
    // No unit took a booking; callers recognise this by the empty reference.
    return {0, {}};
}

// The reference server for the suite; the session's token goes to the keyring.
class InboxEndToEnd : public ReferenceScreenFixture {
protected:
    static void SetUpTestSuite() { startReference(keyringStore()); }
};

TEST_F(InboxEndToEnd, TheCheckFillsTheInboxWhileOthersWriteAndTheScreenShowsIt) {
    if (qEnvironmentVariableIsEmpty("ZARVEL_TEST_NOTIFY_LOG"))
        GTEST_SKIP() << "needs the test notification service";
    const ReferenceServer& reference = *server;
    auto& notifier = NotificationsNotifier::instance();
    notifier.start();

    // The visitor signs in in the app: the token goes to the keyring and the
    // session record names their inbox.
    ASSERT_NO_FATAL_FAILURE(signInAs(ReferenceServer::visitorAccount()));
    const QString token = authProvider().state().token.value_or(QString());
    const QString key = notifier.userKey();
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(notifier.inbox().userForToken(token), key);

    Backend backend(reference);
    const auto [firstId, firstRef] = book(backend, token, 0);
    const auto [secondId, secondRef] = book(backend, token, 0);
    ASSERT_FALSE(firstRef.isEmpty());
    ASSERT_FALSE(secondRef.isEmpty());

    // A first run takes in what changed in the last 20 minutes, so the main
    // run below announces only the two changes made after it.
    QProcess baseline;
    baseline.setProcessEnvironment(runnerEnvironment(reference));
    baseline.start(binDir() + QStringLiteral("/zarvel-booking-sync"), {});
    ASSERT_TRUE(baseline.waitForFinished(60000));
    ASSERT_EQ(baseline.exitCode(), 0) << baseline.readAllStandardError().toStdString();
    const int before = notifier.inbox().load(key).size();
    const int shownBefore = shownCount();

    const QString admin = backend.login(ReferenceServer::adminAccount());
    ASSERT_FALSE(admin.isEmpty());
    ASSERT_TRUE(
        backend
            .call("POST", QStringLiteral("bookings/%1/confirm").arg(firstId), json::object(), admin)
            .is_object());
    ASSERT_TRUE(
        backend
            .call("POST", QStringLiteral("bookings/%1/cancel").arg(secondId), json::object(), admin)
            .is_object());

    // The check, two other writers and the app, all at once.
    constexpr int kPerWriter = 40;
    std::vector<std::unique_ptr<QProcess>> processes;
    auto launch = [&](const QString& program, const QStringList& args) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(runnerEnvironment(reference));
        process->start(program, args);
        processes.push_back(std::move(process));
    };
    launch(binDir() + QStringLiteral("/zarvel-booking-sync"), {});
    for (const char* tag : {"w1", "w2"})
        launch(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--append-inbox"), key, QString::number(kPerWriter),
                QString::fromLatin1(tag)});
    auto running = [&] {
        for (const auto& p : processes)
            if (p->state() != QProcess::NotRunning) return true;
        return false;
    };
    auto stored = [&] { return notifier.inbox().load(key).size(); };
    // The app marks the inbox read each time it has grown, between the others'
    // writes, for as long as they write.
    int marks = 0;
    for (auto seen = stored(); running();) {
        waitUntil([&] { return !running() || stored() > seen; });
        if (!running()) break;
        seen = stored();
        if (notifier.markAllRead()) ++marks;
    }
    for (const auto& p : processes) {
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_GT(marks, 0);

    const auto entries = notifier.inbox().load(key);
    ASSERT_EQ(entries.size(), before + 2 + 2 * kPerWriter);
    QStringList bodies;
    int fromWriters = 0;
    for (const auto& entry : entries) {
        if (entry.notification.title.startsWith(QLatin1String("w"))) ++fromWriters;
        bodies << entry.notification.body;
    }
    EXPECT_EQ(fromWriters, 2 * kPerWriter);
    EXPECT_TRUE(bodies.contains(
        QStringLiteral("حجز ") + firstRef + QStringLiteral(" • موعد المعاينة ") +
        QDate::currentDate().addDays(1).toString(Qt::ISODate) + QStringLiteral(" 10:30")));
    EXPECT_TRUE(bodies.contains(QStringLiteral("حجز ") + secondRef +
                                QStringLiteral(" • تواصل معنا لأي استفسار")));
    EXPECT_EQ(shownCount() - shownBefore, 2);

    // The screen lists the inbox; the two booking changes carry their status colours.
    open("/home/main");
    router->push("/notifications");
    auto* screen = qobject_cast<NotificationsScreen*>(router->currentPage());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->list()->count() == entries.size(); }));
    QList<QColor> accents;
    for (int i = 0; i < screen->list()->count(); ++i)
        if (auto* tile = qobject_cast<NotificationTile*>(screen->list()->scrollToIndex(i));
            tile && (tile->notification().body.contains(firstRef) ||
                     tile->notification().body.contains(secondRef)))
            accents << tile->accent();
    EXPECT_TRUE(accents.contains(AppTheme::success));
    EXPECT_TRUE(accents.contains(AppTheme::danger));
}

// One of the other writers: appends COUNT entries one write at a time.
int appendInbox(const QStringList& args) {
    // Needs exactly KEY, COUNT and TAG; the exit code 2 sets a wrong call apart from a failed
    // write, which gives 1.
    if (args.size() != 3) return 2;
    NotificationInbox inbox;
    for (int i = 0; i < args[1].toInt(); ++i) {
        try {
            // Each round is a complete append of one entry, numbered after the tag as in w10, w11,
            // w12. This gives the other processes many chances to write in between.
            inbox.append(args[0], {NotificationInbox::bookingEntry(args[2] + QString::number(i),
                                                                   QStringLiteral("writer"),
                                                                   QStringLiteral("confirmed"))});
        } catch (const std::exception& error) {
            // The test prints this text when the exit code is not 0, so the reason for a failed
            // append is not lost in the child.
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    return 0;
}

}  // namespace

// The writer mode is decided before the test framework starts, so a child never runs the tests
// itself. It needs no window, hence the QCoreApplication. mid(2) drops the program name and the
// flag, leaving the three arguments that appendInbox() expects.
int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--append-inbox") {
        QCoreApplication app(argc, argv);
        return appendInbox(app.arguments().mid(2));
    }
    QApplication app(argc, argv);
    prepareApplication(QStringLiteral(ZARVEL_DATA_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
