// The frame of a screen: a title bar with its back action, a body under it —
// by default one scrolling content column, centred and at most the column
// width wide on wide windows — and an optional bar fixed under the body.
//
//   +---------------------------+
//   | (<-)     title      [...] |  titleBar()
//   +---------------------------+
//   |    [ contentLayout() ]    |  scrollBody(), or the caller's setBody()
//   |    ...                    |
//   +---------------------------+
//   |  bottom bar               |  setBottomBar(), optional
//   +---------------------------+
//
// The scrolling keys (page up and down, the arrows, home, end) scroll the body
// from any control of the page that leaves them unused, the title bar's too.
#pragma once

#include <QWidget>

#include <functional>

#include "toolkit/ui/style.h"

class QVBoxLayout;

namespace tk {

class ScrollColumn;
class TitleBar;

class PageScaffold : public QWidget {
    Q_OBJECT
public:
    explicit PageScaffold(const TitleBarStyle& barStyle, const QString& title = {},
                          QWidget* parent = nullptr);

    TitleBar* titleBar() const { return bar_; }
    void setTitle(const QString& title);
    // Shows the back arrow; `back` runs when it is pressed. `accessibleName` is
    // what a screen reader says for it.
    void setBackAction(const QString& accessibleName, std::function<void()> back);
    void setTitleBarVisible(bool visible);

    // The widest the content column grows (0: the whole width); wider windows
    // centre it, and the title bar's items and a tk::BottomBar's row stand
    // within it too.
    void setColumnWidth(int width);
    int columnWidth() const { return columnWidth_; }

    // The scrolling body, made on first use, and its column's layout.
    ScrollColumn* scrollBody();
    QVBoxLayout* contentLayout();
    // A body of the caller's that does not scroll as a whole (a state stack, a
    // pager, a list with its own scroll area); the page takes ownership and
    // drops the scrolling body.
    void setBody(QWidget* body);
    QWidget* body() const { return body_; }

    // A bar under the body, the page's width (a tk::BottomBar keeps its row in
    // the column); the page takes ownership.
    void setBottomBar(QWidget* bar);
    QWidget* bottomBar() const { return bottom_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeBody(QWidget* body);

    TitleBar* bar_;
    QVBoxLayout* layout_;
    QWidget* body_ = nullptr;
    ScrollColumn* scroll_ = nullptr;
    QWidget* bottom_ = nullptr;
    std::function<void()> back_;
    int columnWidth_ = 0;
};

}  // namespace tk
