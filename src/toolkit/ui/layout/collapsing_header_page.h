// A page whose header (a picture, a gallery: the caller's widget) is tall while
// the page is at its top and collapses into a pinned title bar as the content
// scrolls up. The header and the content scroll as one and can always be
// dragged, also when the content is short; pulling down at the top can stretch
// the header. A bottom bar sits under the page or floats over its lower edge.
//
//   +---------------------------+  <- title bar, clear over the header, solid once collapsed
//   |  header (expanded height) |
//   |  title (optional)         |  <- the bar's title while expanded, fading as it collapses
//   +---------------------------+
//   |  contentLayout()          |  <- scrolls
//   |  ...                      |
//   |      [ floating bar ]     |
//   +---------------------------+
//   |  fixed bar                |
//   +---------------------------+
#pragma once

#include <QMargins>
#include <QWidget>

#include "toolkit/ui/style.h"

class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

namespace tk {

class DragRecognizer;
class TitleBar;

class CollapsingHeaderPage : public QWidget {
    Q_OBJECT
public:
    enum class BottomBarMode { fixed, floating };

    CollapsingHeaderPage(const TitleBarStyle& barStyle, int expandedHeight,
                         QWidget* parent = nullptr);

    TitleBar* titleBar() const { return bar_; }
    // The header's content; the page takes ownership.
    void setHeader(QWidget* header);
    QWidget* header() const { return header_; }
    // Where the page's content goes, under the header.
    QVBoxLayout* contentLayout() const { return contentLayout_; }
    // It takes no focus: page up and down, the arrows, home and end scroll it
    // from whichever control of the page has the focus (scrollByKey).
    QScrollArea* scrollArea() const { return scroll_; }

    // The content column of wide windows: the title bar's items and the bottom
    // bar stand within it, centred (0: the whole width). The header spans the page.
    void setColumnWidth(int width);
    int columnWidth() const { return columnWidth_; }

    // Shows the bar's title at the header's lower start corner while the
    // header is open (one line, cut with an ellipsis), `insets` in from the
    // content column's sides and the header's lower edge, over a band of
    // `shade` rising from that edge; it fades out as the bar's own title fades in.
    void setExpandedTitle(const QFont& font, const QColor& color, QMargins insets,
                          const QColor& shade = Qt::transparent);
    QWidget* expandedTitle() const { return expandedTitle_; }
    // 1 while the header is open, 0 once the bar shows the title.
    qreal expandedTitleOpacity() const { return expandedTitleOpacity_; }

    // Pulling down at the top stretches the header.
    void setZoomOnOverPull(bool zoom) { zoom_ = zoom; }
    // The page takes ownership of `bar`; a floating bar keeps `margins` from the edges.
    void setBottomBar(QWidget* bar, BottomBarMode mode, const QMargins& margins = {16, 0, 16, 16});
    QWidget* bottomBar() const { return bottomBar_; }

    int expandedHeight() const { return expanded_; }
    // 0 while the header shows whole, 1 once only the title bar is left.
    qreal collapseProgress() const;
    // Pixels the header is stretched by a pull at the top.
    qreal overPull() const { return overPull_; }

signals:
    void collapseChanged(qreal progress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void relayout();
    void setOverPull(qreal pull);
    void releasePull();

    TitleBarStyle barStyle_;
    int expanded_;
    bool zoom_ = true;
    QWidget* body_;
    QScrollArea* scroll_;
    QWidget* content_;
    QVBoxLayout* contentLayout_;
    QWidget* headerFrame_;
    QWidget* header_ = nullptr;
    TitleBar* bar_;
    QWidget* expandedTitle_ = nullptr;
    QMargins expandedTitleInsets_;
    qreal expandedTitleOpacity_ = 0;
    QWidget* bottomBar_ = nullptr;
    BottomBarMode bottomMode_ = BottomBarMode::fixed;
    QMargins bottomMargins_;
    QVBoxLayout* rootLayout_;
    DragRecognizer* drag_;
    QVariantAnimation* settle_;
    QVariantAnimation* fling_;
    int dragStartValue_ = 0;
    qreal overPull_ = 0;
    qreal lastProgress_ = -1;
    int columnWidth_ = 0;
};

}  // namespace tk
