// The states of a screen's load in one place: a progress ring while it loads,
// the failure with a retry button, an empty notice, and the content; and any
// further views of the caller's (a sign-in prompt, a confirmation), by name.
// One view shows at a time, and the stack takes that view's height, so a stack
// inside a scrolling column is as tall as what it shows.
//
//   states_->showLoading();
//   states_->showError(failure.message);            // retryRequested() on a tap
//   states_->showEmpty("event", "Nothing here yet");
//   states_->showContent();
//
// The looks come from the style record alone; views are built on first use.
#pragma once

#include <QHash>
#include <QWidget>

#include "toolkit/ui/style.h"

class QVBoxLayout;

namespace tk {

class Button;
class IconView;
class Paragraph;

class StateStack : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, error, empty, content, view };

    explicit StateStack(const StateStackStyle& style, QWidget* parent = nullptr);

    // The content; the stack takes ownership (and deletes an earlier one).
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    // A further view shown by name with showView(); the stack takes ownership.
    void addView(const QString& name, QWidget* view);
    QWidget* view(const QString& name) const { return views_.value(name); }

    // The retry button's label, and what a screen reader says for the ring.
    void setRetryText(const QString& text);
    void setLoadingText(const QString& text);
    // Room kept free under the centred looks (a bar floating over the bottom).
    void setBottomClearance(int pixels);

    void showLoading();
    // The failure's message with the retry button.
    void showError(const QString& message);
    // `title` alone is the notice's one line; with `detail`, a title over it. No
    // symbol when `icon` is empty.
    void showEmpty(const QString& icon, const QString& title, const QString& detail = {});
    void showContent();
    void showView(const QString& name);

    State state() const { return state_; }
    // The name of the view shown, when state() is view.
    QString viewName() const { return viewName_; }
    // The notice's texts now (the failure's message, the empty title and detail).
    QString message() const { return message_; }
    QString detail() const { return detail_; }
    // Made on first use.
    Button* retryButton();

signals:
    void retryRequested();
    void stateChanged(tk::StateStack::State state);

protected:
    // The stack is as tall as the view it shows: when that view's height
    // changes (rows added while it was out of sight, say), the layouts around
    // the stack hear of it too.
    bool event(QEvent* event) override;

private:
    struct Notice;
    QWidget* loadingView();
    Notice& notice(bool error);
    void show(QWidget* widget, State state, const QString& name = {});

    StateStackStyle style_;
    QVBoxLayout* layout_;
    State state_ = State::content;
    QString viewName_;
    QString message_;
    QString detail_;
    QString retryText_;
    QString loadingText_;
    int clearance_ = 0;
    QWidget* current_ = nullptr;
    QWidget* loading_ = nullptr;
    struct Notice {
        QWidget* widget = nullptr;
        IconView* icon = nullptr;
        Paragraph* first = nullptr;
        Paragraph* second = nullptr;
        Button* retry = nullptr;
        QVBoxLayout* layout = nullptr;
    };
    Notice error_;
    Notice empty_;
    QWidget* content_ = nullptr;
    QHash<QString, QWidget*> views_;
};

}  // namespace tk
