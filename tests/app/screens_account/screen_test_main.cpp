// GoogleTest main for screen tests: the application's fonts, locale, direction
// and theme, as the real module prepares them.
#include <QApplication>

#include <gtest/gtest.h>

#include "app/main.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zarvel::app::prepareApplication(QStringLiteral(ZARVEL_DATA_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
