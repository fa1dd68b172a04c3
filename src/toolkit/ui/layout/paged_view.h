// Horizontal pages, one filling the view at a time. Moves are animated with the
// caller's duration and curve; the user swipes by dragging (mouse or touch), by
// horizontal wheel or touchpad scrolling, or with the arrow keys. In right to
// left the first page sits at the right and the next one enters from the left.
#pragma once

#include <QWidget>

#include "toolkit/core/motion.h"
#include "toolkit/ui/interaction/keyboard.h"

class QVariantAnimation;

namespace tk {

class DragRecognizer;

class PagedView : public QWidget, public keyboard::Pager {
    Q_OBJECT
public:
    explicit PagedView(QWidget* parent = nullptr);

    // Takes ownership of `page`.
    void addPage(QWidget* page);
    // Deletes every page; the current index returns to 0.
    void clearPages();
    int count() const { return static_cast<int>(pages_.size()); }
    QWidget* page(int index) const;
    // The page shown once the last move settled.
    int currentIndex() const { return current_; }
    // Shown and laid out, so a move can be animated.
    bool isAttached() const;
    // The length (before the motion scale) and curve of moves; 380 ms OutCubic by default.
    void setAnimation(const Motion& motion);
    bool isMoving() const;
    // Pages wholly out of view are hidden, so Tab and a reader meet only the
    // page shown (a carousel); the focus on a page going out of view moves to
    // the one coming in. Off by default: Tab visits every page's controls and
    // the pager turns to show them.
    void setOutOfViewPagesHidden(bool hidden);

    // Shows the page holding `widget` at once (the keyboard's reveal).
    void turnTo(QWidget* widget) override;

public slots:
    // Moves to `index` with the animation; pageChanged follows once it settles.
    void animateToPage(int index);
    // Shows `index` at once.
    void setCurrentIndex(int index);
    void next();
    void previous();

signals:
    // After a move settles on a page other than the previous one.
    void pageChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setOffset(qreal offset);
    void layoutPages();
    void settle();
    void moveTo(int index, bool animated);
    qreal maxOffset() const;

    QList<QWidget*> pages_;
    int current_ = 0;
    int target_ = 0;
    qreal offset_ = 0;  // logical: page i starts at i × width
    qreal dragStartOffset_ = 0;
    Motion motion_{380};
    QVariantAnimation* animation_;
    DragRecognizer* drag_;
    qreal wheelSum_ = 0;
    bool hideOutOfView_ = false;
    qint64 lastWheelMs_ = 0;
};

}  // namespace tk
