// A new visitor registers, signs in, books a unit and follows the booking while
// an administrator confirms it, all against the reference server over HTTPS.
#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/providers/bookings_provider.h"
#include "app/screens/auth/login_screen.h"
#include "app/screens/auth/register_screen.h"
#include "app/screens/book_visit/book_visit_screen.h"
#include "app/screens/bookings/bookings_tab.h"
#include "screen_fixture.h"
#include "shots.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/controls/text_field.h"

using namespace zarvel::app;
using namespace zarvel::testing;
using json = nlohmann::json;

namespace {

// Turns an asynchronous request into a blocking one by running events until the callback has
// filled the result. A failed request is recorded as a test failure and the caller receives a null
// json.
json call(ApiService& api, const char* method, const QString& path,
          std::optional<json> body = std::nullopt) {
    std::optional<tk::Result<json>> out;
    auto done = [&](tk::Result<json> r) { out = std::move(r); };
    // Only GET and POST are told apart: any other method name is sent as a POST.
    if (QByteArray(method) == "GET")
        api.get(path, nullptr, done);
    else
        api.post(path, body, nullptr, done);
    EXPECT_TRUE(waitUntil([&] { return out.has_value(); }, 20000));
    try {
        // get() throws the ApiException of a failed request, which is caught here so that the
        // failure names the method and the path.
        return out->get();
    } catch (const ApiException& e) {
        ADD_FAILURE() << method << " " << path.toStdString() << ": " << e.message.toStdString();
    }
    return {};
}

// The reference server for the suite; the session's token goes to the keyring.
class AccountEndToEnd : public ReferenceScreenFixture {
protected:
    static void SetUpTestSuite() { startReference(keyringStore()); }
};

TEST_F(AccountEndToEnd, RegisterSignInBookAndSeeTheBookingConfirmed) {
    open("/auth/login");

    // Register from the sign-in screen.
    auto* login = waitForScreen<LoginScreen>();
    ASSERT_NE(login, nullptr);
    click(login->findChild<QAbstractButton*>("register"));
    auto* reg = waitForScreen<RegisterScreen>();
    ASSERT_NE(reg, nullptr);
    const QString email =
        QStringLiteral("visitor.%1@example.eg").arg(QDateTime::currentMSecsSinceEpoch());
    reg->nameField()->setText(" سارة محمود ");
    reg->emailField()->setText(email);
    reg->phoneField()->setText("  ");
    reg->passwordField()->setText("visit-pass-1");
    reg->confirmationField()->setText("visit-pass-1");
    saveShot(router.get(), "e2e-register");
    click(reg->submitButton());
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
    login = waitForScreen<LoginScreen>();
    ASSERT_NE(login, nullptr);
    login->emailField()->setText(" " + email + " ");
    login->passwordField()->setText("visit-pass-1");
    click(login->submitButton());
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
    auto* form = waitForScreen<BookVisitScreen>();
    ASSERT_NE(form, nullptr);
    form->notesField()->setText("  أفضّل الصباح\nمن فضلك  ");
    saveShot(router.get(), "e2e-book-visit");
    click(form->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return form->isBooked(); }, 20000));
    saveShot(router.get(), "e2e-book-visit-confirmed");
    click(form->findChild<QAbstractButton*>("showBookings"));

    auto* tab = waitForScreen<BookingsTab>();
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
    auto admin = makeApi(server->baseUrl(), kWaitLimitMs, testAuthority(), memoryStore());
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
    saveShot(router.get(), "e2e-bookings-confirmed");
}

}  // namespace
