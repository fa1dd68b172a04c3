// Wraps a scroll area so that pulling its content down at the top (a mouse or
// touch drag, or wheel / touchpad scrolling past the top) shows a spinning ring
// and asks for a refresh. The content can always be dragged, also when it is
// shorter than the view. The receiver of refreshRequested calls the `done` it is
// given to end the spinner, at once or when its data arrives.
#pragma once

#include <QPointer>
#include <QWidget>

#include "toolkit/ui/style.h"

class QAbstractScrollArea;
class QVariantAnimation;

namespace tk {

class DragRecognizer;
class PullToRefresh;

// Ends one refresh; calling it again, or after the widget is gone, does nothing.
class RefreshDone {
public:
    RefreshDone() = default;
    RefreshDone(PullToRefresh* owner, int generation) : owner_(owner), generation_(generation) {}
    void operator()() const;

private:
    QPointer<PullToRefresh> owner_;
    int generation_ = 0;
};

class PullToRefresh : public QWidget {
    Q_OBJECT
public:
    // Takes `area` into this widget, which then stands in its place.
    PullToRefresh(QAbstractScrollArea* area, const PullToRefreshStyle& style,
                  QWidget* parent = nullptr);

    QAbstractScrollArea* area() const { return area_; }
    bool isRefreshing() const { return refreshing_; }
    // Starts a refresh as if the user had pulled.
    void refresh();
    // Ends the refresh under way, whoever started it.
    void endRefresh();

signals:
    void refreshRequested(tk::RefreshDone done);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class RefreshDone;
    void finish(int generation);
    void setTravel(qreal travel);
    void animateTravel(qreal to, bool hideAfter);
    void flingScroll(qreal velocity);

    class Indicator;
    QAbstractScrollArea* area_;
    PullToRefreshStyle style_;
    Indicator* indicator_;
    DragRecognizer* drag_;
    QVariantAnimation* travelAnimation_;
    QVariantAnimation* fling_;
    bool refreshing_ = false;
    int generation_ = 0;
    int dragStartValue_ = 0;
    qreal pull_ = 0;
    qreal travel_ = 0;
    qreal wheelSum_ = 0;
    qint64 lastWheelMs_ = 0;
};

}  // namespace tk

Q_DECLARE_METATYPE(tk::RefreshDone)
