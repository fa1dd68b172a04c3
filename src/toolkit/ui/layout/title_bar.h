// A flat bar at the top of a screen: an optional back arrow at the start edge
// (it points towards the start edge, so to the right in right-to-left), leading
// widgets, a title centred over the whole bar (or at the start) or a central widget
// in its place (a search field), trailing action widgets in reading order, and
// an optional widget under the bar row (a tab strip). Showing or hiding one of
// its widgets lays the bar out again. With a content width, the fill spans the
// bar while its items stand in a centred band of that width: on a wide window
// the start and end items sit at the content column's edges.
#pragma once

#include <QWidget>

#include "toolkit/ui/style.h"

namespace tk {

class IconButton;

class TitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TitleBar(const TitleBarStyle& style, const QString& title = {},
                      QWidget* parent = nullptr);

    void setTitleBarStyle(const TitleBarStyle& style);
    const TitleBarStyle& titleBarStyle() const { return style_; }
    void setTitle(const QString& title);
    QString title() const { return title_; }
    // The title as a reader finds it: a heading, the screen's title, which a
    // navigation focuses (hidden while the bar has no title).
    QWidget* heading() const { return heading_; }
    void setTitleCentered(bool centered);
    // For bars over a picture that fill in as the page scrolls (0: clear, 1: solid).
    void setBackgroundOpacity(qreal opacity);
    void setTitleOpacity(qreal opacity);
    qreal titleOpacity() const { return titleOpacity_; }

    // The widest band the items take (0: the whole bar).
    void setContentWidth(int width);
    int contentWidth() const { return contentWidth_; }
    // The band the items stand in, in the bar's coordinates.
    QRect contentBand() const;

    // The back arrow; `accessibleName` is what a screen reader says for it.
    void setBackVisible(bool visible, const QString& accessibleName = {});
    bool isBackVisible() const;
    IconButton* backButton() const { return back_; }

    // Widgets at the start edge after the back arrow, and at the end edge; the bar
    // takes ownership. Trailing widgets keep reading order: the first added
    // stands nearest the title, the last at the end edge.
    void addLeading(QWidget* widget);
    void addTrailing(QWidget* widget);
    // A widget in the title's place, filling the row between the start and end
    // widgets (a search field); the bar takes ownership.
    void setCentralWidget(QWidget* widget);
    QWidget* centralWidget() const { return central_; }
    // A widget under the bar row, full width (for example a tab strip).
    void setBottomWidget(QWidget* widget);
    QWidget* bottomWidget() const { return bottom_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    void updateBackIcon();
    void adopt(QWidget* widget);

    TitleBarStyle style_;
    QString title_;
    bool centered_ = true;
    qreal backgroundOpacity_ = 1;
    qreal titleOpacity_ = 1;
    IconButton* back_;
    QWidget* heading_;  // the title for a reader: a heading over where it is drawn
    QList<QWidget*> leading_;
    QList<QWidget*> trailing_;
    QWidget* bottom_ = nullptr;
    QWidget* central_ = nullptr;
    QRect titleRect_;
    int contentWidth_ = 0;
};

}  // namespace tk
