#pragma once
// Windows the media filter editors open that live in later libraries: the ticket edit dialog
// "投注编辑", the media statistics window and the main window's filter run. The main window
// installs them at start; the commands that need a missing one stay disabled.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace jdx::ui {

struct TMediaEditorHooks {
    // Edits a compound in ticket form (empty: a new one); false when cancelled.
    std::function<bool(QWidget* owner, QString& compound)> EditTicket;
    // "媒体历史统计": opens or raises the media statistics window.
    std::function<void(QWidget* owner)> ShowMediaStat;
    // "批量超级媒体过滤": runs one super media filter per file on the ticket store with the
    // total window (on, min, max); answers the run's message.
    std::function<QString(const QStringList& files, bool totalOn, int minimum, int maximum)>
        RunBatch;
};
TMediaEditorHooks& MediaEditorHooks();

} // namespace jdx::ui
