#pragma once
// "最近打开": the plans and setting files opened or saved last, newest first, at most ten,
// each with the command that opens it again. The list lives in the main window's settings
// section ("frmMain", keys "Recent1" ... "Recent10", each "command|path").
#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace jdx {
class TExtIniFile;
}

namespace jdx::ui {

struct TRecentFile {
    QString Command; // the open command's action name, e.g. "actFileLoadProj"
    QString Path;
};

class TRecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int Capacity = 10;

    // Fills menu from the settings and keeps it up to date; kindOf gives the caption shown
    // beside a file opened by a command ("投注方案").
    TRecentFiles(TExtIniFile& settings, std::string section, QMenu* menu,
                 std::function<QString(const QString& command)> kindOf, QObject* parent);

    // Puts the file first (once: an entry of the same path goes).
    void Add(const QString& command, const QString& path);
    void Remove(const QString& path);
    void Clear();
    const std::vector<TRecentFile>& Entries() const { return FEntries; }

signals:
    void openRequested(const TRecentFile& file);

private:
    void Load();
    void Save() const;
    void Rebuild();

    TExtIniFile& FSettings;
    std::string FSection;
    QMenu* FMenu;
    std::function<QString(const QString&)> FKindOf;
    std::vector<TRecentFile> FEntries;
};

} // namespace jdx::ui
