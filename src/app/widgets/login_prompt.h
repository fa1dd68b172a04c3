// The sign-in prompt shown in place of a tab's content to a visitor who is not
// signed in: a lock badge, fixed texts and a button that calls the given action.
#pragma once

#include <QWidget>

#include <functional>

namespace tk {
class Button;
}

namespace zarvel::app {

class LoginPrompt : public QWidget {
    Q_OBJECT
public:
    explicit LoginPrompt(std::function<void()> action, QWidget* parent = nullptr);
    tk::Button* button() const { return button_; }

private:
    tk::Button* button_;
};

}  // namespace zarvel::app
