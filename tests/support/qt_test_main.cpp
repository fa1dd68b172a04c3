// main() of the test programs on Qt's event loop (zarvel_test_main): one
// QApplication on the offscreen platform, and a cache folder of the program's
// own, so that no run sees another's disk cache.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
