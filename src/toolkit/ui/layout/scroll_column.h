// One vertically scrolling column, centred and at most `columnWidth` wide on wide
// windows. The pointer can drag it anywhere (also over cards and buttons), and
// dragging past either end pulls the content with resistance and lets it spring
// back on release. The body of a PageScaffold.
//
//   +---------------------------+
//   |    [ contentLayout() ]    |  <- scrolls; elastic at both ends
//   |    ...                    |
//   +---------------------------+
#pragma once

#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

namespace tk {

class DragRecognizer;

class ScrollColumn : public QWidget {
    Q_OBJECT
public:
    // `columnWidth` 0: the column takes the whole width.
    explicit ScrollColumn(int columnWidth = 0, QWidget* parent = nullptr);

    void setColumnWidth(int width);
    // It takes no focus: page up and down, the arrows, home and end scroll it
    // from whichever control has the focus (scrollByKey).
    QScrollArea* scrollArea() const { return scroll_; }
    // Where the column's content goes, top to bottom.
    QVBoxLayout* contentLayout() const { return layout_; }
    // How far the content is pulled past an end now (negative: past the top).
    qreal overscroll() const { return over_; }
    // Scrolls for a scrolling key pressed anywhere on the page; true when it was one.
    bool scrollByKey(const QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setOverscroll(qreal over);
    void placeContent();

    QScrollArea* scroll_;
    QHBoxLayout* row_;
    QWidget* column_;
    QVBoxLayout* layout_;
    DragRecognizer* drag_;
    QVariantAnimation* spring_;
    QVariantAnimation* glide_;
    int dragStart_ = 0;
    qreal over_ = 0;
};

}  // namespace tk
