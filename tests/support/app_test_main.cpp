// main() of the screen tests (zarvel_app_test_main): the application's fonts,
// locale, direction and theme, as the module prepares them, with animations
// jumping to their ends.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/main.h"
#include "toolkit/core/motion.h"

int main(int argc, char** argv) {
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    // The settings a test writes (the language chosen) stay out of the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    tk::motion::setScale(0);
    zarvel::app::prepareApplication(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
