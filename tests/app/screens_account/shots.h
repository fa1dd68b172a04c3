// Saves a picture of a window when ZARVEL_SHOT_DIR names a folder, so the screens
// can be looked at beside their description; does nothing otherwise.
#pragma once

#include <QDir>
#include <QTest>
#include <QWidget>

namespace zarvel::testing {

inline void saveShot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("ZARVEL_SHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    QTest::qWait(50);
    window->grab().save(dir + "/" + name + ".png");
}

}  // namespace zarvel::testing
