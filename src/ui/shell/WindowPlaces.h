#pragma once
// Every dialog the user can resize opens where the user left it: its size, place and
// maximised state are kept in a settings section named after the window (its object name,
// "frmShotQuery"; a window of the program without one by its class, "frmFltCodeEigen"), the
// way the main window keeps its own in "frmMain". A window opened for the first time, or whose
// place no screen shows any more, opens at its default size made to fit the screen.
#include <QObject>
#include <QString>

class QWidget;

namespace jdx {
class TExtIniFile;
}

namespace jdx::ui {

class TWindowPlaces : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application while it lives.
    TWindowPlaces(TExtIniFile& settings, QObject* parent);

    // The section of a window whose place is kept; empty for the others (Qt's unnamed
    // message boxes and input dialogs, dialogs of fixed size).
    static QString SectionOf(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TExtIniFile& FSettings;
};

} // namespace jdx::ui
