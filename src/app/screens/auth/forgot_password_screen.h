// The password reset screen ("/auth/forgot-password"): one e-mail field that asks
// the backend to send a reset link, then a confirmation view for the rest of the
// screen's life.
#pragma once

#include "app/screens/auth/auth_widgets.h"

namespace tk {
class StateStack;
class Button;
class TextField;
}  // namespace tk

namespace zarvel::app {

class ForgotPasswordScreen : public AuthPage {
    Q_OBJECT
public:
    explicit ForgotPasswordScreen(QWidget* parent = nullptr);

    tk::TextField* emailField() const { return email_; }
    tk::Button* submitButton() const { return submit_; }
    ErrorBox* errorBox() const { return errorBox_; }
    bool isLinkSent() const { return isLinkSent_; }

    // Sends the link when the trimmed e-mail holds an "@"; otherwise does nothing.
    void submit();

private:
    QWidget* buildForm();
    QWidget* buildConfirmation();

    tk::StateStack* states_;
    ErrorBox* errorBox_;
    tk::TextField* email_;
    tk::Button* submit_;
    bool isLinkSent_ = false;
};

}  // namespace zarvel::app
