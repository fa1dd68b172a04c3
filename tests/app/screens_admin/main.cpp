// Test main: the application's fonts, locale, direction and theme, as the
// screens see them in the product.
#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <ostream>

#include "app/main.h"
#include "toolkit/core/motion.h"

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zarvel::app::prepareApplication(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")));
    tk::motion::setScale(0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
