#include "ui/shell/WindowGeometry.h"

#include "core/shell/ExtIniFile.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace jdx::ui {
namespace {

constexpr const char* LeftKey = "Left";
constexpr const char* TopKey = "Top";
constexpr const char* WidthKey = "Width";
constexpr const char* HeightKey = "Height";
constexpr const char* MaximizedKey = "Maximized";
// Borders and a title bar as desktops draw them, for a window not yet framed.
constexpr int FrameWidthEstimate = 8;
constexpr int FrameHeightEstimate = 40;

} // namespace

void TWindowGeometry::Save(const QWidget& window, TExtIniFile& ini, const std::string& section) {
    // A maximised or full-screen window reports the whole screen as its geometry, so the rectangle
    // it returns to is stored instead.
    const QRect rect =
        window.isMaximized() || window.isFullScreen() ? window.normalGeometry() : window.geometry();
    // One write of the file for the five keys.
    const bool autoSave = ini.AutoSave;
    ini.AutoSave = false;
    ini.WriteInteger(section, LeftKey, rect.left());
    ini.WriteInteger(section, TopKey, rect.top());
    ini.WriteInteger(section, WidthKey, rect.width());
    ini.WriteInteger(section, HeightKey, rect.height());
    ini.WriteBool(section, MaximizedKey, window.isMaximized());
    // The caller's setting is put back first. If it was off, the values stay in memory and saving
    // is left to the caller.
    ini.AutoSave = autoSave;
    if (autoSave)
        ini.Save();
}

bool TWindowGeometry::Restore(QWidget& window, const TExtIniFile& ini, const std::string& section) {
    const QRect rect(ini.ReadInteger(section, LeftKey, 0), ini.ReadInteger(section, TopKey, 0),
                     ini.ReadInteger(section, WidthKey, 0), ini.ReadInteger(section, HeightKey, 0));
    // Missing keys read as 0, so a section never saved ends here through its zero width.
    if (rect.width() <= 0 || rect.height() <= 0 || !FitsAScreen(rect))
        return false;
    // Set before maximising, so that the window has this rectangle to go back to.
    window.setGeometry(rect);
    if (ini.ReadBool(section, MaximizedKey, false))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return true;
}

// The rectangle must lie within a single screen; one spanning two monitors is refused. On a 1920
// wide screen at 0, a window at 1000 with width 1000 does not fit.
bool TWindowGeometry::FitsAScreen(const QRect& rect) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().contains(rect))
            return true;
    return false;
}

QSize TWindowGeometry::FrameExtent(const QWidget& window) {
    const QSize own = window.frameGeometry().size() - window.geometry().size();
    if (own.width() > 0 || own.height() > 0)
        return own;
    // Not framed yet: the frame of a window that is, else a typical one.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const QSize frame = other->frameGeometry().size() - other->geometry().size();
        if (other->isVisible() && (frame.width() > 0 || frame.height() > 0))
            return frame;
    }
    return QSize(FrameWidthEstimate, FrameHeightEstimate);
}

void TWindowGeometry::FitToScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size() - FrameExtent(window);
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    const QSize fitted = window.size().boundedTo(room).expandedTo(least);
    if (fitted != window.size())
        window.resize(fitted);
}

} // namespace jdx::ui
