// Foreground and background notices of the application.
//
// Wraps QGuiApplication::applicationStateChanged and reports `resumed` when the
// application becomes active again after having been inactive, hidden or
// suspended. Tests play a switch to another program and back with
// setState(Qt::ApplicationInactive) then setState(Qt::ApplicationActive).
#pragma once

#include <QObject>

namespace tk::platform {

class Lifecycle : public QObject {
    Q_OBJECT
public:
    static Lifecycle& instance();

    Qt::ApplicationState state() const { return state_; }
    // Feeds a state as the platform would; also the seam for tests.
    void setState(Qt::ApplicationState state);

signals:
    void stateChanged(Qt::ApplicationState state);
    // Back in the foreground after a stay in the background.
    void resumed();
    void paused();

private:
    Lifecycle();
    Qt::ApplicationState state_ = Qt::ApplicationActive;
};

}  // namespace tk::platform
