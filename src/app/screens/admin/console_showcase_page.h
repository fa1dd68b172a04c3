// The layout the live, assistant and contracts pages share: a title bar (with an
// optional action that does nothing) and, centred in the page, a large gold icon
// over a headline and a muted line.
#pragma once

#include <QWidget>

namespace tk {
class IconButton;
}

namespace zarvel::app {

class ConsoleShowcasePage : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString title;
        QString icon;
        QString headline;
        QString line;
        QString actionIcon;  // empty: no title-bar action
        QString actionName;  // what a screen reader says for the action
    };

    explicit ConsoleShowcasePage(const Content& content, QWidget* parent = nullptr);

    const Content& content() const { return content_; }
    tk::IconButton* actionButton() const { return action_; }

    static constexpr int kIconSize = 80;

private:
    Content content_;
    tk::IconButton* action_ = nullptr;
};

}  // namespace zarvel::app
