#pragma once
// The main function of the offscreen window tests: the widgets need a QApplication, which
// gtest_main would not create. Offscreen, the screen is a 1920 × 1080 desktop at 100 %
// (Qt's own offscreen screen of 800 × 800 is smaller than the main window) unless the run
// names another (QT_QPA_PLATFORM=offscreen:configfile=..., tests/data/screens/).
#include <QApplication>

#include <gtest/gtest.h>

namespace jdx::testing {

inline int RunUiTests(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" JDX_TEST_DATA_DIR "/screens/1920x1080.json");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace jdx::testing
