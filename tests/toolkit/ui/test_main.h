// One QApplication for a widget test program, on the offscreen platform.
#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#define ZARVEL_WIDGET_TEST_MAIN()               \
    int main(int argc, char** argv) {           \
        QApplication app(argc, argv);           \
        ::testing::InitGoogleTest(&argc, argv); \
        return RUN_ALL_TESTS();                 \
    }
