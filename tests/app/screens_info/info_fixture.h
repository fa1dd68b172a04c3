// The information screens against a loopback backend that signs a user in, on
// a manual clock, with a recording URL launcher; the notifications inbox lives
// in a folder of the fixture's own.
#pragma once

#include <QTemporaryDir>

#include <memory>

#include "app/providers/notifications_provider.h"
#include "screen_fixture.h"
#include "toolkit/core/clock.h"
#include "toolkit/platform/url_launcher.h"

namespace zarvel::testing {

// 10 March 2026, 12:00 in Cairo.
inline QDateTime fixedNow() {
    // Cairo is two hours ahead of UTC on this date. Keeping the value in UTC makes it the same
    // moment whatever zone the machine is in.
    return QDateTime(QDate(2026, 3, 10), QTime(10, 0), Qt::UTC);
}

class InfoTest : public LoopbackScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", "/api/v1/auth/logout", Reply{200, "{}"});
        startBackend();
        app::Config config;
        config.apiBaseUrl = server.baseUrl();
        config.supportPhone = QStringLiteral("+20 100 123 4567");
        config.supportWhatsapp = QStringLiteral("201001234567");
        config.supportEmail = QStringLiteral("help@zarvel.test");
        app::Config::setCurrent(config);
        app::AuthNotifier::setInstance(std::make_unique<app::AuthNotifier>());
        inbox = std::make_shared<app::NotificationInbox>(folder.path());
        app::NotificationsNotifier::instance().setInbox(inbox);
        app::NotificationsNotifier::instance().start();
        launcher = std::make_shared<tk::platform::RecordingUrlLauncher>();
        tk::platform::UrlLauncher::setInstance(launcher);
    }
    void TearDown() override {
        LoopbackScreenFixture::TearDown();
        app::AuthNotifier::setInstance(std::make_unique<app::AuthNotifier>());
        tk::platform::UrlLauncher::setInstance(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Signs in through the session as user `id`.
    void signIn(const std::string& id, const std::string& name = "Mona Adel") {
        signInAs(R"({"id": )" + id + R"(, "name": ")" + name + R"(", "email": "u)" + id +
                     R"(@x.eg", "role": "user"})",
                 "tok-" + id);
    }
    void signOut() {
        bool done = false;
        app::authProvider().logout(nullptr, [&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }
    QString userKey() const { return app::NotificationsNotifier::instance().userKey(); }

    QTemporaryDir folder;
    std::shared_ptr<app::NotificationInbox> inbox;
    std::shared_ptr<tk::platform::RecordingUrlLauncher> launcher;
};

}  // namespace zarvel::testing
