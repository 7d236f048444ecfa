#pragma once
// The hooks of the application: what the panels, the editors and the filters call that is
// served by a later library or by the desktop. The application owns one object, fills it
// at start-up in InstallExtensions (ui/main/AppExtensions.cpp) and lends it with the
// workspace to the main window and the dialogs. An empty member disables the button or
// the command that needs it; Unset names those still empty.
#include "core/filters/BatFltSet.h"
#include "core/filters/FilterEditors.h"
#include "core/filters/advanced/SupFilter.h"
#include "ui/shell/frmBase.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace jdx {
class TFilter;
}

namespace jdx::ui {

// What the tail, feature, number-match and grid editors reach outside themselves.
struct TLineAssistants {
    // The filter assistant that charts a selected line over past draws: title, the line,
    // help context; help answers the line's value for each past draw.
    std::function<void(QWidget* owner, IHelp& help, const QString& title, const QString& line,
                       int helpContext)>
        Filter;
    // The filter assistant's match table: title, the line it follows, help context; html
    // tables whether past draws follow the line.
    std::function<void(QWidget* owner, IHtml& html, const QString& title, const QString& line,
                       int helpContext)>
        Match;
    // The history condition generator: first page ("固定位置", "连续组合" or "类型组合"),
    // values and types offered; answers the lines to append (CR LF separated), empty when
    // cancelled.
    std::function<QString(QWidget* owner, IHisCond& cond, const QString& firstPage,
                          const QStringList& values, const QStringList& types)>
        HisCond;
    // The numbers chosen in the main window's bet panel, in ticket text.
    std::function<QString()> BetNumbers;
};

// The assistant windows an advanced editor hands its condition to.
struct TEditorAssistants {
    // The attribute assistant: caption, item, help context; answers a range "a-b" or empty.
    std::function<QString(QWidget* owner, const QString& caption, const QString& item,
                          int helpContext)>
        Attribute;
    // The error assistant on a prepared filter; the accepted range comes back through
    // TfrmFltBase::SendRange to the editor with that caption.
    std::function<void(QWidget* owner, TFilter& filter, const QString& caption)> Error;
    // Asks for the samples of the batch aide; false when the user cancelled.
    std::function<bool(QWidget* owner, TBatFltSet& set)> BatchAide;
};

// Windows the media filter editors open.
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

// The statistics assistants the number panels open.
// The filter assistant: name, item, help number (0: none).
using TFilterAssistantOpener =
    std::function<void(const QString& name, const QString& item, int helpContext)>;
// The bet assistant: name, item.
using TBetAssistantOpener = std::function<void(const QString& name, const QString& item)>;

struct TAppHooks {
    // The open and save questions of every file chooser; an empty runner answers
    // "cancelled" (the application installs the Qt dialogs, tests scripted answers).
    TFileDialogRunner FileDialog;
    // The several files a batch filter window adds at once (filter, folder); empty when
    // cancelled.
    std::function<QStringList(QWidget* owner, const QString& filter, const QString& folder)>
        OpenFiles;
    // The name of a new filter model; false when cancelled.
    std::function<bool(QWidget* owner, QString& name)> AskModelName;
    // The draw-history list with its OK button; answers the chosen draw's numbers or empty.
    std::function<QString(QWidget* owner)> PickDraw;
    // Fetches a filter plug-in that is not installed into file; false when that failed.
    std::function<bool(QWidget* owner, const std::string& name, const std::filesystem::path& file)>
        DownloadPlugin;

    // The editor dialogs of the filter classes and the dialogs a plug-in may open.
    TFilterEditors FilterEditors;
    TLineAssistants LineAssistants;
    TEditorAssistants EditorAssistants;
    TMediaEditorHooks Media;
    TFilterAssistantOpener FilterAssistant;
    TBetAssistantOpener BetAssistant;

    // The names of the members still empty ("FilterEditors" while no editor is registered).
    std::vector<std::string> Unset() const;
};

} // namespace jdx::ui
