// What the three tabs of the administration screen share: the loading flag,
// the state stack that shows the ring while it is up, and the "still shown"
// test that every backend completion makes first (a discarded tab drops late
// results).
#pragma once

#include <QWidget>

namespace tk {
class StateStack;
}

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
    // The tab's states; subclasses give it their content.
    tk::StateStack* states() const { return states_; }
    void setLoading(bool loading) { loading_ = loading; }

private:
    tk::StateStack* states_;
    bool loading_ = true;
    bool discarded_ = false;
};

}  // namespace zarvel::app
