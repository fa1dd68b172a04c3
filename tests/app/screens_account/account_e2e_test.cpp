// A new visitor registers, signs in, books a unit and follows the booking while
// an administrator confirms it, all against the reference server over HTTPS.
#include <QAbstractButton>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include "app/providers/auth_provider.h"
#include "app/providers/bookings_provider.h"
#include "app/router/app_router.h"
#include "app/screens/auth/login_screen.h"
#include "app/screens/auth/register_screen.h"
#include "app/screens/book_visit/book_visit_screen.h"
#include "app/screens/bookings/bookings_tab.h"
#include "app/services/api_service.h"
#include "qt_wait.h"
#include "reference_server.h"
#include "shots.h"
#include "toolkit/platform/keychain_secure_store.h"
#include "toolkit/state/provider.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/controls/text_field.h"

using namespace zarvel::app;
using zarvel::testing::waitUntil;
using json = nlohmann::json;

namespace {

std::unique_ptr<ApiService> apiFor(const ReferenceServer& server,
                                   std::shared_ptr<tk::platform::SecureStore> store) {
    QFile ca(server.caFile());
    EXPECT_TRUE(ca.open(QIODevice::ReadOnly));
    ApiOptions options;
    options.baseUrl = server.baseUrl();
    options.extraAuthorities = QSslCertificate::fromData(ca.readAll());
    options.store = std::move(store);
    return std::make_unique<ApiService>(std::move(options));
}

json call(ApiService& api, const char* method, const QString& path,
          std::optional<json> body = std::nullopt) {
    std::optional<tk::Result<json>> out;
    auto done = [&](tk::Result<json> r) { out = std::move(r); };
    if (QByteArray(method) == "GET")
        api.get(path, nullptr, done);
    else
        api.post(path, body, nullptr, done);
    EXPECT_TRUE(waitUntil([&] { return out.has_value(); }, 20000));
    try {
        return out->get();
    } catch (const ApiException& e) {
        ADD_FAILURE() << method << " " << path.toStdString() << ": " << e.message.toStdString();
    }
    return {};
}

template <class Screen>
Screen* current(tk::Router& router) {
    Screen* screen = nullptr;
    waitUntil([&] {
        QWidget* page =
            router.currentInnerPage() ? router.currentInnerPage() : router.currentPage();
        screen = qobject_cast<Screen*>(page);
        return screen != nullptr;
    });
    return screen;
}

void press(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(AccountEndToEnd, RegisterSignInBookAndSeeTheBookingConfirmed) {
    ReferenceServer server;
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    auto keyring = std::make_shared<tk::platform::KeychainSecureStore>(QStringLiteral("zarvel"));
    ApiService::setInstance(apiFor(server, keyring));
    AuthNotifier::setInstance(std::make_unique<AuthNotifier>());

    std::unique_ptr<tk::Router> router(createRouter("/auth/login"));
    router->resize(420, 900);
    router->show();

    // Register from the sign-in screen.
    auto* login = current<LoginScreen>(*router);
    ASSERT_NE(login, nullptr);
    press(login->findChild<QAbstractButton*>("register"));
    auto* reg = current<RegisterScreen>(*router);
    ASSERT_NE(reg, nullptr);
    const QString email =
        QStringLiteral("visitor.%1@example.eg").arg(QDateTime::currentMSecsSinceEpoch());
    reg->nameField()->setText(" سارة محمود ");
    reg->emailField()->setText(email);
    reg->phoneField()->setText("  ");
    reg->passwordField()->setText("visit-pass-1");
    reg->confirmationField()->setText("visit-pass-1");
    zarvel::testing::saveShot(router.get(), "e2e-register");
    press(reg->submitButton());
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/home/main"; }, 20000))
        << authProvider().state().error.value_or("").toStdString();
    EXPECT_EQ(authProvider().state().user->name, "سارة محمود");

    // Sign out and back in through the sign-in screen.
    bool out = false;
    authProvider().logout(nullptr, [&] { out = true; });
    // The client sends this body-less POST without a length, and the server waits
    // for a body until its read time-out (15 s) before answering.
    ASSERT_TRUE(waitUntil([&] { return out; }, 40000)) << "logout";
    router->go("/auth/login");
    login = current<LoginScreen>(*router);
    ASSERT_NE(login, nullptr);
    login->emailField()->setText(" " + email + " ");
    login->passwordField()->setText("visit-pass-1");
    press(login->submitButton());
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/home/main"; }, 20000))
        << authProvider().state().error.value_or("").toStdString();

    // Book the first unit that can be visited.
    const json feed =
        call(ApiService::instance(), "GET", "public/app-properties?type=all&limit=60");
    QString unitId;
    for (const auto& unit : feed.value("data", json::array()))
        if (unit.value("status", "") == "available") {
            unitId = QString::number(unit["id"].get<long long>());
            break;
        }
    ASSERT_FALSE(unitId.isEmpty());
    router->push("/book-visit/" + unitId);
    auto* form = current<BookVisitScreen>(*router);
    ASSERT_NE(form, nullptr);
    form->notesField()->setText("  أفضّل الصباح\nمن فضلك  ");
    zarvel::testing::saveShot(router.get(), "e2e-book-visit");
    press(form->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return form->isBooked(); }, 20000));
    zarvel::testing::saveShot(router.get(), "e2e-book-visit-confirmed");
    press(form->findChild<QAbstractButton*>("showBookings"));

    auto* tab = current<BookingsTab>(*router);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(router->location(), "/home/bookings");
    ASSERT_TRUE(waitUntil(
        [&] { return tab->bodyState() == "pages" && tab->page(0)->rows().size() == 1; }, 20000));
    EXPECT_EQ(tab->page(0)->rows()[0]->status(), BookingStatus::pending);
    EXPECT_TRUE(tab->page(1)->isEmptyShown());

    // An administrator confirms it through the server's API.
    const json mine = call(ApiService::instance(), "GET", "bookings");
    ASSERT_EQ(mine["data"].size(), 1u);
    EXPECT_EQ(mine["data"][0]["notes"], "أفضّل الصباح\nمن فضلك");
    const auto bookingId = mine["data"][0]["id"].get<long long>();
    auto admin = apiFor(server, std::make_shared<tk::platform::MemorySecureStore>());
    const auto account = ReferenceServer::adminAccount();
    const json signedIn = call(
        *admin, "POST", "auth/login",
        json{{"email", account.email.toStdString()}, {"password", account.password.toStdString()}});
    bool stored = false;
    admin->setToken(QString::fromStdString(signedIn.value("token", "")), nullptr,
                    [&](auto) { stored = true; });
    ASSERT_TRUE(waitUntil([&] { return stored; }));
    call(*admin, "POST", QStringLiteral("bookings/%1/confirm").arg(bookingId), json::object());

    // After a refresh it moves to the confirmed page.
    bookingsProvider().refresh();
    ASSERT_TRUE(waitUntil([&] { return tab->page(1)->rows().size() == 1; }, 20000));
    EXPECT_EQ(BookingRow::statusLabel(tab->page(1)->rows()[0]->status()), "مؤكد");
    EXPECT_TRUE(tab->page(0)->isEmptyShown());
    tab->tabs()->setCurrentIndex(1);
    zarvel::testing::saveShot(router.get(), "e2e-bookings-confirmed");

    router.reset();
    tk::clearAllSources();
}

}  // namespace
