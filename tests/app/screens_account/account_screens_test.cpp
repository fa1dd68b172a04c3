// Sign-in, registration, password reset, the profile tab and profile editing,
// driven like a user would on the offscreen platform.
#include <QAbstractButton>
#include <QLabel>

#include <functional>
#include "account_fixture.h"
#include "app/screens/auth/forgot_password_screen.h"
#include "app/screens/auth/login_screen.h"
#include "app/screens/auth/register_screen.h"
#include "app/screens/profile/profile_edit_screen.h"
#include "app/screens/profile/profile_tab.h"
#include "app/screens/profile/settings_tile.h"
#include "app/widgets/login_prompt.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/layout/title_bar.h"

using namespace zarvel::testing;
using namespace zarvel::app;
using json = nlohmann::json;

namespace {

// Searches the whole tree under the root, so tiles inside nested sections are found too.
QStringList tileTitles(QWidget* root) {
    QStringList titles;
    for (auto* tile : root->findChildren<SettingsTile*>()) titles << tile->title();
    return titles;
}

// ---- sign-in -------------------------------------------------------------

struct LoginCase {
    // What is typed and the message expected under each field; an empty message means that the
    // field must show no error.
    const char* email;
    const char* password;
    const char* emailError;
    const char* passwordError;
};

// ScreenTest is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LoginValidation : public ScreenTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginValidation, ShowsTheMessagesAndSendsNothing) {
    const auto& c = GetParam();
    auto* screen = openAs<LoginScreen>("/auth/login");
    type(screen->emailField(), QString::fromUtf8(c.email));
    type(screen->passwordField(), QString::fromUtf8(c.password));
    WorkCounter work;
    click(screen->submitButton());
    EXPECT_EQ(screen->emailField()->error(), QString::fromUtf8(c.emailError));
    EXPECT_EQ(screen->passwordField()->error(), QString::fromUtf8(c.passwordError));
    flushEvents();
    EXPECT_EQ(work.started(), 0) << "nothing is sent";
}

// An address needs an at sign but no dot: "ab" is refused and "a@b" passes. Five characters are
// too few for a password and six are enough, Arabic digits included. Each field is judged by
// itself, so two empty fields give two messages.
INSTANTIATE_TEST_SUITE_P(Table, LoginValidation,
                         ::testing::Values(LoginCase{"ab", "123456", "بريد غير صحيح", ""},
                                           LoginCase{"", "", "البريد الإلكتروني مطلوب",
                                                     "كلمة المرور مطلوبة"},
                                           LoginCase{"a@b", "12345", "", "6 أحرف على الأقل"},
                                           LoginCase{"", "١٢٣٤٥٦", "البريد الإلكتروني مطلوب", ""}));

TEST_F(ScreenTest, SignInLeadsBackToWhereThePromptWas) {
    // The arrow, Escape and Alt+Left each leave without signing in.
    const std::function<void(LoginScreen*)> ways[] = {
        [](LoginScreen* s) { click(s->findChild<tk::TitleBar*>()->backButton()); },
        [](LoginScreen* s) { QTest::keyClick(s->emailField(), Qt::Key_Escape); },
        [](LoginScreen* s) { QTest::keyClick(s, Qt::Key_Left, Qt::AltModifier); },
    };
    for (const auto& leave : ways) {
        open("/home/main");
        router->go("/home/profile");
        click(find<QAbstractButton>("loginPromptButton"));
        auto* login = waitForScreen<LoginScreen>();
        ASSERT_NE(login, nullptr);
        leave(login);
        EXPECT_TRUE(waitUntil([&] { return router->location() == "/home/profile"; }))
            << router->location().toStdString();
    }
    // Opened on its own, it leads to the feed; registration opened from it goes back to it.
    auto* login = openAs<LoginScreen>("/auth/login");
    click(login->findChild<QAbstractButton*>("register"));
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/auth/register"; }));
    QTest::keyClick(router->focusWidget() ? router->focusWidget() : router.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/auth/login"; }));
    QTest::keyClick(waitForScreen<LoginScreen>(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return router->location() == "/home/main"; }));
}

TEST_F(ScreenTest, SignInShowsEveryActionInAShortDesktopWindow) {
    // As drawn on a phone-sized window; the brand beside the form on a short,
    // wide one, where the stacked form would run below the window's edge.
    struct Case {
        QSize size;
        bool compact;
    };
    for (const Case c :
         {Case{kPhoneWindow, false}, Case{kDesktopWindow, true}, Case{{1920, 1080}, false}}) {
        SCOPED_TRACE(c.size.width());
        auto* screen = openAs<LoginScreen>("/auth/login", c.size);
        flushEvents();
        EXPECT_EQ(screen->isCompact(), c.compact);
        if (c.size == kPhoneWindow) continue;  // it scrolls there, as drawn
        for (const char* name : {"email", "password", "forgot", "submit", "phone", "register"}) {
            auto* control = screen->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(control, nullptr) << name;
            EXPECT_EQ(control->visibleRegion().boundingRect(), control->rect())
                << name << " shows whole, without scrolling";
            const QRect inWindow(control->mapTo(screen, QPoint()), control->size());
            EXPECT_TRUE(screen->rect().contains(inWindow)) << name;
        }
    }
}

TEST_F(ScreenTest, LoginMessagesGoOnceTheFieldIsValid) {
    auto* screen = openAs<LoginScreen>("/auth/login");
    click(screen->submitButton());
    EXPECT_EQ(screen->emailField()->error(), "البريد الإلكتروني مطلوب");
    EXPECT_EQ(screen->window()->focusWidget(), screen->emailField()->editor())
        << "the first field in error";
    type(screen->emailField(), "a@b.c");
    EXPECT_TRUE(screen->emailField()->error().isEmpty()) << "a valid address clears the message";
    EXPECT_TRUE(screen->emailField()->editor()->accessibleDescription().isEmpty());
    type(screen->passwordField(), "abcdef");
    server.on("POST", "/api/v1/auth/login", Reply{401, R"({"message": "x"})"});
    click(screen->submitButton());
    EXPECT_FALSE(screen->emailField()->hasError());
    EXPECT_FALSE(screen->passwordField()->hasError());
}

TEST_F(ScreenTest, LoginSendsTrimmedEmailAndRawPasswordThenGoesHome) {
    server.on("POST", "/api/v1/auth/login",
              Reply{200, R"({"token": "t", "user": {"id": 1, "name": "Ali"}})"});
    auto* screen = openAs<LoginScreen>("/auth/login");
    type(screen->emailField(), "  ali@x.eg \t");
    type(screen->passwordField(), " pass word ");
    click(screen->submitButton());
    EXPECT_TRUE(screen->submitButton()->isBusy());
    EXPECT_FALSE(screen->submitButton()->isEnabled());
    click(screen->submitButton());  // ignored while authenticating
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/home/main"; }));
    const auto sent = bodies("POST", "/api/v1/auth/login");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (json{{"email", "ali@x.eg"}, {"password", " pass word "}}));
}

TEST_F(ScreenTest, LoginFailureShowsTheServerMessageInTheErrorBox) {
    server.on("POST", "/api/v1/auth/login",
              Reply{401, R"({"message": "بيانات الدخول غير صحيحة"})"});
    auto* screen = openAs<LoginScreen>("/auth/login");
    EXPECT_TRUE(screen->errorBox()->isHidden());
    type(screen->emailField(), "a@b.c");
    type(screen->passwordField(), "wrong-password");
    QTest::keyClick(screen->passwordField()->editor(),
                    Qt::Key_Return);  // Enter in the last field submits
    ASSERT_TRUE(waitUntil([&] { return !screen->errorBox()->message().isEmpty(); }));
    EXPECT_EQ(screen->errorBox()->message(), "بيانات الدخول غير صحيحة");
    saveShot(router.get(), "login-error");
    EXPECT_FALSE(screen->submitButton()->isBusy());
    EXPECT_EQ(router->location(), "/auth/login");
}

TEST_F(ScreenTest, EyeButtonFlipsThePasswordVisibility) {
    auto* screen = openAs<LoginScreen>("/auth/login");
    auto* eye = qobject_cast<QAbstractButton*>(screen->passwordField()->trailingWidget());
    ASSERT_NE(eye, nullptr);
    EXPECT_TRUE(screen->passwordField()->isPasswordMode());
    click(eye);
    EXPECT_TRUE(screen->isPasswordShown());
    EXPECT_FALSE(screen->passwordField()->isPasswordMode());
    click(eye);
    EXPECT_TRUE(screen->passwordField()->isPasswordMode());
}

// ---- registration --------------------------------------------------------

struct RegisterCase {
    const char* name;
    const char* email;
    const char* password;
    const char* confirmation;
    // Compared with the object name of each text field and also used in the name of the
    // screenshot, so it must match the name the screen gives the field.
    const char* field;  // the one field expected to fail
    const char* message;
};

class RegisterValidation : public ScreenTest, public ::testing::WithParamInterface<RegisterCase> {};

TEST_P(RegisterValidation, RefusesWithItsOwnWording) {
    const auto& c = GetParam();
    auto* screen = openAs<RegisterScreen>("/auth/register");
    type(screen->nameField(), QString::fromUtf8(c.name));
    type(screen->emailField(), QString::fromUtf8(c.email));
    type(screen->passwordField(), QString::fromUtf8(c.password));
    type(screen->confirmationField(), QString::fromUtf8(c.confirmation));
    WorkCounter work;
    click(screen->submitButton());
    saveShot(router.get(), QStringLiteral("register-%1").arg(c.field));
    for (auto* field : screen->findChildren<tk::TextField*>()) {
        const QString expected =
            field->objectName() == c.field ? QString::fromUtf8(c.message) : QString();
        EXPECT_EQ(field->error(), expected) << field->objectName().toStdString();
    }
    flushEvents();
    EXPECT_EQ(work.started(), 0) << "nothing is sent";
}

// Each row breaks one rule and keeps the others. "secret" has exactly six characters, the shortest
// password accepted, and "secret " with a trailing blank does not match it, so the two are
// compared without trimming.
INSTANTIATE_TEST_SUITE_P(
    Table, RegisterValidation,
    ::testing::Values(RegisterCase{"A", "a@b.c", "secret", "secret", "name", "الاسم قصير جداً"},
                      RegisterCase{"", "a@b.c", "secret", "secret", "name", "الاسم مطلوب"},
                      RegisterCase{"Ali", "", "secret", "secret", "email", "البريد مطلوب"},
                      RegisterCase{"Ali", "ab", "secret", "secret", "email", "بريد غير صحيح"},
                      RegisterCase{"Ali", "a@b.c", "12345", "12345", "password",
                                   "6 أحرف على الأقل"},
                      RegisterCase{"Ali", "a@b.c", "secret", "secret ", "confirmation",
                                   "كلمة المرور غير متطابقة"}));

TEST_F(ScreenTest, RegisterSendsTrimmedFieldsAndNoBlankPhone) {
    server.on("POST", "/api/v1/auth/register",
              Reply{200, R"({"token": "t", "user": {"id": 2, "name": "x"}})"});
    struct Case {
        QString name, phone;
        json expected;
    };
    const std::vector<Case> cases{
        {" Ali Hassan ",
         "   ",
         {{"name", "Ali Hassan"}, {"email", "ali@x.eg"}, {"password", " secret"}}},
        {"  ",
         " 0100 ",
         {{"name", ""}, {"email", "ali@x.eg"}, {"password", " secret"}, {"phone", "0100"}}},
    };
    for (const auto& c : cases) {
        AuthNotifier::setInstance(std::make_unique<AuthNotifier>());
        server.clearRecords();
        auto* screen = openAs<RegisterScreen>("/auth/register");
        type(screen->nameField(), c.name);
        type(screen->emailField(), " ali@x.eg ");
        type(screen->phoneField(), c.phone);
        type(screen->passwordField(), " secret");
        type(screen->confirmationField(), " secret");
        click(screen->submitButton());
        EXPECT_TRUE(screen->submitButton()->isBusy());
        ASSERT_TRUE(waitUntil([&] { return router->location() == "/home/main"; }));
        const auto sent = bodies("POST", "/api/v1/auth/register");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.expected);
    }
}

// ---- password reset ------------------------------------------------------

TEST_F(ScreenTest, ResetWithoutAnAtSignDoesNothing) {
    server.on("POST", "/api/v1/auth/forgot-password", Reply{200, "{}"});
    auto* screen = openAs<ForgotPasswordScreen>("/auth/forgot-password");
    WorkCounter work;
    for (const char* email : {"abc", "   "}) {
        type(screen->emailField(), email);
        click(screen->submitButton());
    }
    flushEvents();
    EXPECT_EQ(work.started(), 0) << "nothing is sent";
    EXPECT_FALSE(screen->isLinkSent());
    EXPECT_TRUE(screen->errorBox()->isHidden());
    EXPECT_FALSE(screen->emailField()->hasError());
}

TEST_F(ScreenTest, ResetShowsTheConfirmationOrTheServerMessage) {
    server.on("POST", "/api/v1/auth/forgot-password",
              Reply{422, R"({"message": "البريد غير مسجل"})"});
    auto* screen = openAs<ForgotPasswordScreen>("/auth/forgot-password");
    type(screen->emailField(), " who@x.eg ");
    click(screen->submitButton());
    EXPECT_TRUE(screen->submitButton()->isEnabled()) << "the reset does not disable its button";
    ASSERT_TRUE(waitUntil([&] { return !screen->errorBox()->message().isEmpty(); }));
    EXPECT_EQ(screen->errorBox()->message(), "البريد غير مسجل");
    saveShot(router.get(), "reset-error");
    EXPECT_FALSE(screen->isLinkSent());

    server.on("POST", "/api/v1/auth/forgot-password", Reply{200, "{}"});
    click(screen->submitButton());
    ASSERT_TRUE(waitUntil([&] { return screen->isLinkSent(); }));
    saveShot(router.get(), "reset-sent");
    EXPECT_EQ(bodies("POST", "/api/v1/auth/forgot-password").back(), (json{{"email", "who@x.eg"}}));
    auto* back = screen->findChild<QAbstractButton*>("backToLogin");
    ASSERT_TRUE(back && back->isVisible());
    click(back);
    EXPECT_TRUE(waitUntil([&] { return router->location() == "/auth/login"; }));
}

// ---- profile tab ---------------------------------------------------------

TEST_F(ScreenTest, AppPanelOnlyForAdminAndManagerExactly) {
    struct Case {
        std::string role;
        bool panel;
    };
    for (const auto& c :
         std::vector<Case>{{"manager", true}, {"admin", true}, {"Admin", false}, {"user", false}}) {
        signIn(c.role);
        auto* tab = openAs<ProfileTab>("/home/profile");
        const QStringList titles = tileTitles(tab);
        EXPECT_EQ(titles.contains("لوحة التطبيق"), c.panel) << c.role;
        EXPECT_TRUE(titles.contains("تسجيل الخروج"));
    }
}

TEST_F(ScreenTest, ProfileShowsThePromptWhenSignedOutAndSignsOutAtOnce) {
    auto* tab = openAs<ProfileTab>("/home/profile");
    EXPECT_NE(tab->findChild<LoginPrompt*>(), nullptr);
    // A visitor's only row is the language.
    EXPECT_EQ(tileTitles(tab), QStringList{"اللغة"});

    signIn("user", R"(, "phone": "0100 200")");
    ASSERT_TRUE(waitUntil([&] { return tileTitles(tab).contains("تعديل الملف"); }));
    QStringList texts;
    for (auto* label : tab->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Mona Adel"));
    EXPECT_TRUE(texts.contains("0100 200"));
    saveShot(router.get(), "profile-tab");

    SettingsTile* signOut = nullptr;
    for (auto* tile : tab->findChildren<SettingsTile*>())
        if (tile->title() == "تسجيل الخروج") signOut = tile;
    ASSERT_NE(signOut, nullptr);
    click(signOut);
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/home/main"; }));
    EXPECT_FALSE(authProvider().state().isAuthenticated());
    EXPECT_EQ(server.count("POST", "/api/v1/auth/logout"), 1);
}

// ---- profile editing -----------------------------------------------------

TEST_F(ScreenTest, ProfileBodyLeavesOutABlankPhoneAndSendsAnEmptyEmail) {
    signIn();
    auto* screen = openAs<ProfileEditScreen>("/profile/edit");
    EXPECT_EQ(screen->nameField()->text(), "Mona Adel");
    EXPECT_EQ(screen->emailField()->text(), "mona@x.eg");
    saveShot(router.get(), "profile-edit");
    type(screen->nameField(), "  ");
    type(screen->emailField(), "   ");
    type(screen->phoneField(), " \t ");
    EXPECT_EQ(screen->body(), (nlohmann::ordered_json{{"name", ""}, {"email", ""}}));
    type(screen->phoneField(), " 0111 ");
    EXPECT_EQ(screen->body(),
              (nlohmann::ordered_json{{"name", ""}, {"email", ""}, {"phone", "0111"}}));
}

TEST_F(ScreenTest, ProfileSaveSucceedsThenGoesBack) {
    signIn();
    server.on("PUT", "/api/v1/auth/profile",
              Reply{200, R"({"data": {"id": 9, "name": "Mona A", "email": "m@x.eg"}})"});
    openAs<QWidget>("/home/profile");
    router->push("/profile/edit");
    ASSERT_TRUE(waitUntil(
        [&] { return qobject_cast<ProfileEditScreen*>(router->currentPage()) != nullptr; }));
    auto* screen = qobject_cast<ProfileEditScreen*>(router->currentPage());
    type(screen->nameField(), "");
    click(screen->titleSaveButton());
    EXPECT_EQ(screen->nameField()->error(), "الاسم مطلوب");
    type(screen->nameField(), " Mona A ");
    click(screen->saveButton());
    EXPECT_TRUE(screen->isSubmitting());
    EXPECT_TRUE(screen->titleSaveButton()->isBusy());
    EXPECT_TRUE(screen->saveButton()->isBusy());
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/home/profile"; }));
    EXPECT_EQ(tk::MessageBar::currentText(router.get()), "تم تحديث الملف الشخصي");
    EXPECT_EQ(authProvider().state().user->name, "Mona A");
    EXPECT_EQ(bodies("PUT", "/api/v1/auth/profile").at(0),
              (json{{"name", "Mona A"}, {"email", "mona@x.eg"}}));
}

TEST_F(ScreenTest, ProfileSaveFailureStaysWithTheServerMessage) {
    signIn();
    server.on("PUT", "/api/v1/auth/profile", Reply{422, R"({"message": "البريد مستخدم"})"});
    auto* screen = openAs<ProfileEditScreen>("/profile/edit");
    type(screen->phoneField(), "0100");
    click(screen->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !screen->isSubmitting(); }));
    EXPECT_EQ(router->location(), "/profile/edit");
    EXPECT_EQ(tk::MessageBar::currentText(screen), "البريد مستخدم");
    EXPECT_EQ(screen->phoneField()->text(), "0100");
    EXPECT_TRUE(screen->saveButton()->isEnabled());
}

TEST_F(ScreenTest, ProfileEditWithoutAUserStartsEmpty) {
    auto* screen = openAs<ProfileEditScreen>("/profile/edit");
    EXPECT_EQ(screen->nameField()->text(), "");
    auto* avatar = screen->findChild<QWidget*>("avatar");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->accessibleName(), "?");
}

}  // namespace
