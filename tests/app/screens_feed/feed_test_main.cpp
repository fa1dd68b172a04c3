// Screen tests need the fonts, the theme and right to left, as the app has them.
#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include "app/main.h"
#include "toolkit/core/motion.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tk::motion::setScale(0);
    zarvel::app::prepareApplication(QDir(QCoreApplication::applicationDirPath()).filePath("data"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
