// A screen of a title bar over one vertically scrolling column. The column is
// centred and at most `maxWidth` wide on wide windows; the pointer can drag it
// anywhere (also over cards and buttons), and dragging past either end pulls
// the content with resistance and lets it spring back on release.
//
//   +---------------------------+
//   |  title bar                |
//   +---------------------------+
//   |    [ contentLayout() ]    |  <- scrolls; elastic at both ends
//   |    ...                    |
//   +---------------------------+
#pragma once

#include <QWidget>

#include "toolkit/ui/style.h"

class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

namespace tk {

class DragRecognizer;
class TitleBar;

class ScrollPage : public QWidget {
    Q_OBJECT
public:
    ScrollPage(const TitleBarStyle& barStyle, const QString& title, int maxWidth,
               QWidget* parent = nullptr);

    TitleBar* titleBar() const { return bar_; }
    // Named after the title for screen readers. It takes no focus: page up and
    // down, the arrows, home and end scroll it from whichever control has the focus.
    QScrollArea* scrollArea() const { return scroll_; }
    // Where the page's content goes, top to bottom.
    QVBoxLayout* contentLayout() const { return layout_; }
    // How far the content is pulled past an end now (negative: past the top).
    qreal overscroll() const { return over_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setOverscroll(qreal over);
    void placeContent();

    TitleBar* bar_;
    QScrollArea* scroll_;
    QWidget* column_;
    QVBoxLayout* layout_;
    DragRecognizer* drag_;
    QVariantAnimation* spring_;
    QVariantAnimation* glide_;
    int dragStart_ = 0;
    qreal over_ = 0;
};

}  // namespace tk
