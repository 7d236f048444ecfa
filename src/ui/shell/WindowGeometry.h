#pragma once
// Size, position and maximised state of a top-level window kept in a settings section, so
// that the window opens where the user left it.
#include <string>

class QRect;
class QSize;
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
    // Shrinks the window, frame included, to the free area of the screen it opens on (never
    // below its minimum size): a default size meant for a large screen would otherwise
    // leave its bottom row of buttons off a small or highly scaled one.
    static void FitToScreen(QWidget& window);
    // The window's frame (title bar and borders); an estimate while it has none yet.
    static QSize FrameExtent(const QWidget& window);
};

} // namespace jdx::ui
