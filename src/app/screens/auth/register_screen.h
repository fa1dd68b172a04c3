// The registration screen ("/auth/register"): name, e-mail, optional phone,
// password and its confirmation, checked on submit and sent to the session; the
// screen leaves for the main feed once the session is signed in.
#pragma once

#include "app/screens/auth/auth_widgets.h"

namespace tk {
class Button;
class TextField;
}  // namespace tk

namespace zarvel::app {

struct AuthState;

class RegisterScreen : public AuthPage {
    Q_OBJECT
public:
    explicit RegisterScreen(QWidget* parent = nullptr);

    tk::TextField* nameField() const { return name_; }
    tk::TextField* emailField() const { return email_; }
    tk::TextField* phoneField() const { return phone_; }
    tk::TextField* passwordField() const { return password_->field(); }
    tk::TextField* confirmationField() const { return confirmation_->field(); }
    tk::Button* submitButton() const { return submit_; }
    ErrorBox* errorBox() const { return errorBox_; }
    bool isPasswordShown() const { return password_->isShown(); }
    bool isConfirmationShown() const { return confirmation_->isShown(); }

    void submit();

private:
    bool validate();
    void onState(const AuthState& state);

    ErrorBox* errorBox_;
    tk::TextField* name_;
    tk::TextField* email_;
    tk::TextField* phone_;
    PasswordField* password_;
    PasswordField* confirmation_;
    tk::Button* submit_;
};

}  // namespace zarvel::app
