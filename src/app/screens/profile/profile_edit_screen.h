// The profile editing screen ("/profile/edit"): name, e-mail and phone, filled
// once from the signed-in user and saved through the session.
#pragma once

#include <QWidget>

#include <nlohmann/json.hpp>

namespace tk {
class Button;
class TextField;
}  // namespace tk

namespace zarvel::app {

class ProfileEditScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProfileEditScreen(QWidget* parent = nullptr);

    tk::TextField* nameField() const { return name_; }
    tk::TextField* emailField() const { return email_; }
    tk::TextField* phoneField() const { return phone_; }
    tk::Button* titleSaveButton() const { return titleSave_; }
    tk::Button* saveButton() const { return save_; }
    bool isSubmitting() const { return isSubmitting_; }

    // What a save sends: name and e-mail trimmed (e-mail even when empty), phone
    // trimmed and only when not empty.
    nlohmann::ordered_json body() const;
    void save();

private:
    void setSubmitting(bool submitting);

    tk::TextField* name_;
    tk::TextField* email_;
    tk::TextField* phone_;
    tk::Button* titleSave_;
    tk::Button* save_;
    bool isSubmitting_ = false;
};

}  // namespace zarvel::app
