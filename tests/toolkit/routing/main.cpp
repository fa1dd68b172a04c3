/*
 * Runs the routing tests under one QApplication, which must exist before a test creates its first
 * widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <ostream>

// Readable values in failure messages.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
