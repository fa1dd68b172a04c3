// Saves a picture of a window when ZARVEL_SHOT_DIR names a folder, so the screens
// can be looked at beside their description; does nothing otherwise.
#pragma once

#include <QDir>
#include <QWidget>

#include "qt_wait.h"

namespace zarvel::testing {

inline void saveShot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("ZARVEL_SHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    flushEvents();
    window->grab().save(dir + "/" + name + ".png");
}

}  // namespace zarvel::testing
