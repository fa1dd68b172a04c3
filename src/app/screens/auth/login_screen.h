// The sign-in screen ("/auth/login"): e-mail and password, checked on submit,
// sent to the session; the session's error shows in the error box, and the
// screen leaves for the main feed once the session is signed in.
#pragma once

#include "app/screens/auth/auth_widgets.h"

class QBoxLayout;

namespace tk {
class Button;
class TextField;
}  // namespace tk

namespace zarvel::app {

struct AuthState;

class LoginScreen : public AuthPage {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget* parent = nullptr);

    tk::TextField* emailField() const { return email_; }
    tk::TextField* passwordField() const { return password_->field(); }
    tk::Button* submitButton() const { return submit_; }
    ErrorBox* errorBox() const { return errorBox_; }
    bool isPasswordShown() const { return password_->isShown(); }

    // Checks the fields and, when they pass, signs in.
    void submit();
    // The brand beside the form rather than above it: a wide, short window.
    bool isCompact() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool validate();
    void onState(const AuthState& state);

    QBoxLayout* split_;
    QWidget* brand_;
    QWidget* form_;
    ErrorBox* errorBox_;
    tk::TextField* email_;
    PasswordField* password_;
    tk::Button* submit_;
};

}  // namespace zarvel::app
