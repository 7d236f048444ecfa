#pragma once
// Size, position and maximised state of a top-level window kept in a settings section, so
// that the window opens where the user left it.
#include <string>

class QRect;
class QWidget;

namespace jdx {
class TExtIniFile;
}

namespace jdx::ui {

class TWindowGeometry {
public:
    // Writes the window's normal (not maximised) geometry and whether it is maximised.
    static void Save(const QWidget& window, TExtIniFile& ini, const std::string& section);
    // Applies the saved geometry when one is saved and it lies wholly on one of the screens
    // (a monitor unplugged since must not leave the window off screen); false otherwise.
    static bool Restore(QWidget& window, const TExtIniFile& ini, const std::string& section);
    static bool FitsAScreen(const QRect& rect);
};

} // namespace jdx::ui
