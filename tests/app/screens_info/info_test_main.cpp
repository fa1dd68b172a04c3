// GoogleTest main for the information screens: the application's fonts, locale,
// direction and theme, and data and configuration folders of the run's own, so
// no test touches the user's inbox or settings.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/main.h"

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    zarvel::app::prepareApplication(QStringLiteral(ZARVEL_DATA_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
