#pragma once
// Pictures of widgets for the documentation: the widget is shown, given time to paint, and
// saved as <name>.png in the folder JDX_SHOT_DIR names (the current folder without it).
#include <QPixmap>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace jdx::testing {

inline void ShootWidget(QWidget& widget, const QString& name) {
    widget.show();
    QTest::qWait(200);
    const QString dir = qEnvironmentVariableIsEmpty("JDX_SHOT_DIR")
                            ? QString(".")
                            : qEnvironmentVariable("JDX_SHOT_DIR");
    EXPECT_TRUE(widget.grab().save(dir + "/" + name + ".png")) << name.toStdString();
}

} // namespace jdx::testing
