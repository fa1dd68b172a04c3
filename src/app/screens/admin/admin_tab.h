// What the three tabs of the administration screen share: the loading flag
// with its small centred ring, and the "still shown" test that every backend
// completion makes first (a discarded tab drops late results).
#pragma once

#include <QWidget>

class QStackedLayout;

namespace zarvel::app {

class AdminTab : public QWidget {
    Q_OBJECT
public:
    explicit AdminTab(QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    // False once the tab was scrolled out of view and is waiting to be deleted.
    bool isStillShown() const { return !discarded_; }
    void markDiscarded() { discarded_ = true; }

protected:
    // The tab's views: the ring is the first; subclasses add theirs.
    QStackedLayout* views() const { return views_; }
    QWidget* ringView() const { return ring_; }
    void setLoading(bool loading) { loading_ = loading; }

private:
    QStackedLayout* views_;
    QWidget* ring_;
    bool loading_ = true;
    bool discarded_ = false;
};

}  // namespace zarvel::app
