/*
 * Keeps the last known application state and turns its changes into signals. Active, Inactive,
 * Hidden, Active gives three stateChanged but one paused and one resumed.
 */
#include "toolkit/platform/lifecycle.h"

#include <QGuiApplication>

namespace tk::platform {

Lifecycle& Lifecycle::instance() {
    static Lifecycle* lifecycle = new Lifecycle;  // lives as long as the process
    return *lifecycle;
}

Lifecycle::Lifecycle() {
    // Without a QGuiApplication at first use, nothing is connected and only setState calls change
    // the state.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        state_ = QGuiApplication::applicationState();
        connect(app, &QGuiApplication::applicationStateChanged, this, &Lifecycle::setState);
    }
}

void Lifecycle::setState(Qt::ApplicationState state) {
    if (state == state_) return;
    const bool wasAway = state_ != Qt::ApplicationActive;
    state_ = state;
    emit stateChanged(state);
    if (state == Qt::ApplicationActive && wasAway)
        emit resumed();
    else if (state != Qt::ApplicationActive && !wasAway)
        emit paused();
}

}  // namespace tk::platform
