#include "ui/shell/RecentFiles.h"

#include "core/shell/ExtIniFile.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace jdx::ui {
namespace {

std::string KeyOf(int index) {
    return "Recent" + std::to_string(index + 1);
}

// "&1", ... "&9", "1&0": the entry's access key.
QString Numbered(int index) {
    const QString number = QString::number(index + 1);
    return number.size() == 1 ? "&" + number : number.left(1) + "&" + number.mid(1);
}

} // namespace

TRecentFiles::TRecentFiles(TExtIniFile& settings, std::string section, QMenu* menu,
                           std::function<QString(const QString&)> kindOf, QObject* parent)
    : QObject(parent), FSettings(settings), FSection(std::move(section)), FMenu(menu),
      FKindOf(std::move(kindOf)) {
    Load();
    Rebuild();
}

void TRecentFiles::Load() {
    for (int i = 0; i < Capacity; ++i) {
        const QString value = QString::fromStdString(FSettings.ReadString(FSection, KeyOf(i), ""));
        const qsizetype bar = value.indexOf('|');
        if (bar > 0 && bar + 1 < value.size())
            FEntries.push_back({value.left(bar), value.mid(bar + 1)});
    }
}

void TRecentFiles::Save() const {
    // One write of the file for all the keys.
    const bool autoSave = FSettings.AutoSave;
    FSettings.AutoSave = false;
    for (int i = 0; i < Capacity; ++i) {
        if (i < static_cast<int>(FEntries.size())) {
            const TRecentFile& entry = FEntries[static_cast<size_t>(i)];
            FSettings.WriteString(FSection, KeyOf(i),
                                  (entry.Command + "|" + entry.Path).toStdString());
        } else {
            FSettings.DeleteKey(FSection, KeyOf(i));
        }
    }
    FSettings.AutoSave = autoSave;
    if (autoSave)
        FSettings.Save();
}

void TRecentFiles::Add(const QString& command, const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    std::erase_if(FEntries, [&full](const TRecentFile& e) { return e.Path == full; });
    FEntries.insert(FEntries.begin(), {command, full});
    if (FEntries.size() > Capacity)
        FEntries.resize(Capacity);
    Save();
    Rebuild();
}

void TRecentFiles::Remove(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    std::erase_if(FEntries, [&full](const TRecentFile& e) { return e.Path == full; });
    Save();
    Rebuild();
}

void TRecentFiles::Clear() {
    FEntries.clear();
    Save();
    Rebuild();
}

void TRecentFiles::Rebuild() {
    FMenu->clear();
    for (int i = 0; i < static_cast<int>(FEntries.size()); ++i) {
        const TRecentFile entry = FEntries[static_cast<size_t>(i)];
        QString name = QFileInfo(entry.Path).fileName();
        name.replace('&', "&&");
        // The kind stands where a shortcut would, at the right edge of the menu.
        QAction* action =
            FMenu->addAction(Numbered(i) + " " + name + "\t" + FKindOf(entry.Command));
        action->setObjectName(QString("mnuRecent%1").arg(i + 1));
        action->setStatusTip(entry.Path);
        action->setToolTip(entry.Path);
        // Queued: opening rebuilds the menu, which deletes the entry that was chosen.
        connect(
            action, &QAction::triggered, this, [this, entry] { emit openRequested(entry); },
            Qt::QueuedConnection);
    }
    if (!FEntries.empty()) {
        FMenu->addSeparator();
        QAction* clear = FMenu->addAction("清空列表");
        clear->setObjectName("mnuRecentClear");
        connect(clear, &QAction::triggered, this, &TRecentFiles::Clear, Qt::QueuedConnection);
    }
    FMenu->menuAction()->setEnabled(!FEntries.empty());
}

} // namespace jdx::ui
