// The API client and the booking check on Windows, against the reference server
// on loopback HTTPS (Schannel, trusting the server's local authority), with the
// token in the Credential Manager.
#include <gtest/gtest.h>

#include <QDate>

#include <optional>

#include "app/services/api_service.h"
#include "app/services/booking_sync_service.h"
#include "qt_printing.h"
#include "qt_wait.h"
#include "reference_backend.h"
#include "store_calls.h"

namespace {

using namespace zarvel::testing;
using zarvel::app::ApiService;
using Json = nlohmann::json;

// The notifications a run shows, kept instead of shown.
class RecordedNotifications : public tk::platform::Notifications {
public:
    struct Shown {
        int id;
        QString title, body;
    };
    void show(int id, const QString& title, const QString& body, QObject* context,
              ShowDone done) override {
        shown.push_back({id, title, body});
        deliverLater(context, std::move(done), tk::Result<void>::success());
    }
    std::vector<Shown> shown;
};

class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto found = ReferenceBackend::fromEnvironment();
        ASSERT_TRUE(found) << "the reference server is not named";
        backend = *found;
        credentials = tk::platform::makeSystemSecureStore(QStringLiteral("zarvel-backend-test"));
        removeSync(*credentials, QString::fromLatin1(ApiService::tokenKey));
        removeSync(*credentials,
                   QString::fromLatin1(zarvel::app::BookingSyncService::lastCheckKey));
    }
    void TearDown() override {
        if (!credentials) return;
        removeSync(*credentials, QString::fromLatin1(ApiService::tokenKey));
        removeSync(*credentials,
                   QString::fromLatin1(zarvel::app::BookingSyncService::lastCheckKey));
    }

    // Signs in through `api` and keeps the token in its store.
    Json signIn(ApiService& api, const QString& email, const QString& password) {
        ApiService::Body body;
        body["email"] = email.toStdString();
        body["password"] = password.toStdString();
        Json reply = postSync(api, QStringLiteral("auth/login"), body).get();
        const QString token = QString::fromStdString(reply.value("token", std::string()));
        EXPECT_FALSE(token.isEmpty());
        bool stored = false;
        api.setToken(token, nullptr, [&](tk::Result<void> r) {
            r.get();
            stored = true;
        });
        EXPECT_TRUE(waitUntil([&] { return stored; }));
        return reply;
    }

    zarvel::app::BookingSyncOptions syncOptions(
        std::shared_ptr<RecordedNotifications> notes) const {
        zarvel::app::BookingSyncOptions options;
        options.baseUrl = backend.apiBaseUrl;
        options.extraAuthorities = backend.authority;
        options.store = credentials;
        options.notifications = std::move(notes);
        return options;
    }

    ReferenceBackend backend;
    std::shared_ptr<tk::platform::SecureStore> credentials;
};

TEST_F(BackendTest, SignsInKeepsTheTokenInTheCredentialManagerAndUsesIt) {
    auto api = backend.client(credentials);
    signIn(*api, backend.visitorEmail, backend.visitorPassword);
    // The token was written to the Credential Manager: a second store over the
    // same entries (another process would be the same) finds it.
    auto again = tk::platform::makeSystemSecureStore(QStringLiteral("zarvel-backend-test"));
    const auto token = readSync(*again, QString::fromLatin1(ApiService::tokenKey)).get();
    ASSERT_TRUE(token && !token->isEmpty());

    // Every request reads it back as its bearer token.
    const Json me = getSync(*api, QStringLiteral("auth/me")).get();
    const Json& user = me.contains("data") ? me["data"] : me.value("user", Json::object());
    EXPECT_EQ(QString::fromStdString(user.value("email", std::string())), backend.visitorEmail)
        << me.dump();
    const Json bookings = getSync(*api, QStringLiteral("bookings")).get();
    EXPECT_TRUE(bookings.is_array() || bookings.contains("data")) << bookings.dump();
}

TEST_F(BackendTest, FailuresGetTheirArabicTexts) {
    auto api = backend.client(credentials);
    ApiService::Body body;
    body["email"] = backend.visitorEmail.toStdString();
    body["password"] = "not the password";
    const auto refused = postSync(*api, QStringLiteral("auth/login"), body);
    const QString message = apiMessage(refused.error());
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.startsWith(QLatin1Char('<'))) << message.toStdString();
    EXPECT_TRUE(message.contains(QChar(0x0627)) || message.contains(QChar(0x0644)))
        << message.toStdString();

    // A server whose authority is not trusted is refused, with the client's own text.
    auto untrusting = backend.client(std::make_shared<tk::platform::MemorySecureStore>(), false);
    const auto untrusted = getSync(*untrusting, QStringLiteral("public/stations"));
    const QString tlsMessage = apiMessage(untrusted.error());
    EXPECT_FALSE(tlsMessage.startsWith(QLatin1Char('<'))) << tlsMessage.toStdString();
    // The trusted authority lets the same request through.
    EXPECT_NO_THROW(getSync(*backend.client(credentials), QStringLiteral("public/stations")).get());
}

TEST_F(BackendTest, TheBookingCheckAnnouncesAConfirmationOnce) {
    auto visitor = backend.client(credentials);
    signIn(*visitor, backend.visitorEmail, backend.visitorPassword);

    // A booking of the first unit of the feed, for tomorrow.
    const Json feed = getSync(*visitor, QStringLiteral("public/app-properties")).get();
    const Json& units = feed.is_array() ? feed : feed.at("data");
    ASSERT_FALSE(units.empty()) << feed.dump();
    const Json& unitId = units.at(0).at("id");
    ApiService::Body booking;
    booking["property_id"] = unitId.is_string() ? unitId.get<std::string>() : unitId.dump();
    booking["date"] = QDate::currentDate().addDays(1).toString(Qt::ISODate).toStdString();
    booking["time"] = "10:30";
    const Json created = postSync(*visitor, QStringLiteral("bookings"), booking).get();
    const Json& record = created.contains("data") ? created["data"] : created;
    const Json& bookingId = record.at("id");
    const QString reference = QString::fromStdString(record.value("reference", std::string()));
    ASSERT_FALSE(reference.isEmpty()) << created.dump();

    // Staff confirm it.
    auto admin = backend.client(std::make_shared<tk::platform::MemorySecureStore>());
    signIn(*admin, backend.adminEmail, backend.adminPassword);
    const QString id = bookingId.is_string() ? QString::fromStdString(bookingId.get<std::string>())
                                             : QString::fromStdString(bookingId.dump());
    postSync(*admin, QStringLiteral("bookings/%1/confirm").arg(id), ApiService::Body::object())
        .get();

    // The first run asks for the last 20 minutes and announces the confirmation.
    auto notes = std::make_shared<RecordedNotifications>();
    EXPECT_TRUE(zarvel::app::BookingSyncService(syncOptions(notes)).run());
    const auto announced = std::find_if(notes->shown.begin(), notes->shown.end(),
                                        [&](auto& s) { return s.body.contains(reference); });
    ASSERT_NE(announced, notes->shown.end()) << notes->shown.size() << " shown";
    EXPECT_EQ(announced->title, QStringLiteral("✅ تم تأكيد حجزك"));
    EXPECT_TRUE(announced->body.startsWith(QStringLiteral("حجز ") + reference))
        << announced->body.toStdString();
    const auto lastCheck =
        readSync(*credentials, QString::fromLatin1(zarvel::app::BookingSyncService::lastCheckKey))
            .get();
    ASSERT_TRUE(lastCheck.has_value()) << "the server's time is kept in the Credential Manager";

    // The next run asks from the server's time and has nothing to announce.
    auto next = std::make_shared<RecordedNotifications>();
    EXPECT_TRUE(zarvel::app::BookingSyncService(syncOptions(next)).run());
    EXPECT_TRUE(next->shown.empty()) << next->shown.size() << " shown again";
}

}  // namespace
