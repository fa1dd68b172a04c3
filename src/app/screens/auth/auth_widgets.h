// Pieces shared by the account screens: the gradient page with its scrolling
// column, the error box that mirrors the session's error, and the password field
// with its eye button.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

#include "app/theme/app_theme.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tk {
class Button;
class IconButton;
class TextField;
class TitleBar;
}  // namespace tk

namespace zarvel::app {

// A full-window page on a vertical gradient (navyDeep at the top, background at
// the bottom) with an optional title bar and a scrolling, centred column.
class AuthPage : public QWidget {
    Q_OBJECT
public:
    explicit AuthPage(QWidget* parent = nullptr);

    // Adds a title bar, clear over the page's gradient, with the back arrow;
    // back (the arrow, Escape, Alt+Left) runs `back`, or closes the page.
    tk::TitleBar* addTitleBar(const QString& title, std::function<void()> back = {});
    QVBoxLayout* column() const { return column_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The title bar's height; 0 without one.
    int titleBarHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> back_;
    tk::TitleBar* bar_ = nullptr;
    QVBoxLayout* outer_;
    QScrollArea* scroll_;
    QVBoxLayout* column_;
};

// The rounded danger box with the session's error text; hidden while there is none.
class ErrorBox : public QWidget {
    Q_OBJECT
public:
    explicit ErrorBox(Qt::Alignment alignment, QWidget* parent = nullptr);
    void setMessage(const std::optional<QString>& message);
    QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label_;
};

// A hidden-text field whose eye button flips the visibility: an open eye while
// the text is hidden, a crossed-out one while it shows.
class PasswordField : public QObject {
    Q_OBJECT
public:
    PasswordField(const QString& hint, QWidget* parent);
    tk::TextField* field() const { return field_; }
    tk::IconButton* eye() const { return eye_; }
    bool isShown() const { return shown_; }
    void toggle();

private:
    tk::TextField* field_;
    tk::IconButton* eye_;
    bool shown_ = false;
};

// Keeps a submit button busy (ring, presses ignored) while the session authenticates.
void followAuthenticating(tk::Button* button);

// The form rules the sign-in and registration screens share: the message to show
// under the field, or an empty text when the value passes. The two forms word the
// empty e-mail message differently, so it is passed in.
QString emailError(const QString& email, const QString& emptyMessage);
QString passwordError(const QString& password);

}  // namespace zarvel::app
