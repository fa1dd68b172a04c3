// The profile tab ("/home/profile"): who is signed in and the account menu, or
// the sign-in prompt for a visitor; the language row for both. Rebuilt whenever
// the session changes.
#pragma once

#include <QWidget>

namespace tk {
class PageScaffold;
}

namespace zarvel::app {

struct AuthState;
struct User;
class SettingsTile;

class ProfileTab : public QWidget {
    Q_OBJECT
public:
    explicit ProfileTab(QWidget* parent = nullptr);

    // "admin" and "manager", exactly, may open the app panel.
    static bool isAdministrator(const User* user);

private:
    void rebuild(const AuthState& state);
    QWidget* buildSignedIn(const User& user);
    QWidget* buildSignedOut();
    // The "اللغة" row: opens the choice of language, which applies at once.
    SettingsTile* languageTile();
    void chooseLanguage();
    void signOut();

    tk::PageScaffold* page_;
};

}  // namespace zarvel::app
