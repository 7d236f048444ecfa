#pragma once
// The template picker of the media template file ("data/BYMTSet.mtm"), which the super
// media editor calls as SelectMod. It lists the templates (INI sections) of the file; the
// chosen template's entries (media name -> "match range@_@tolerance range") are shown in a
// table where they can be edited, added and removed; "保存" writes the template back (a
// new name makes a new one), "删除模板" removes it, and "选择" answers the chosen name.
// Cancelling answers an empty name. Every change is written through TMediaTemplates, so
// the statistics window and the filter editor see the same file.
#include "core/stats/MediaTemplates.h"
#include "ui/shell/frmBase.h"

class QLineEdit;
class QListWidget;
class QTableWidget;

namespace jdx::ui {

inline constexpr const char* MediaSettingsCaption = "媒体过滤模板";
inline constexpr const char* MediaTemplateBadValueText = "对不起，模板数据格式错误：";
inline constexpr const char* MediaTemplateNoNameText = "对不起，请输入模板名称！";

class TMediaSettingsEditor : public TfrmBase {
    Q_OBJECT
public:
    TMediaSettingsEditor(TWorkspace& workspace, const std::filesystem::path& file,
                         QWidget* parent = nullptr);

    // The names in the file, in file order.
    QStringList Names() const;
    // Shows a template's entries and makes it the chosen one.
    void ShowTemplate(const QString& name);
    // Writes the table under the name in edtName; false (after a message) when a value
    // does not have the form "a-b@_@c-d" or the name is empty.
    bool SaveTemplate();
    void DeleteTemplate();
    void AddEntry(const QString& mediaName, const QString& value);
    void RemoveEntry();
    // The template "选择" answered (empty after "取消").
    QString Selected() const { return FSelected; }

    static bool ValidValue(const QString& value);

private:
    void RefreshNames();

    TMediaTemplates FTemplates;
    QString FSelected;
    QListWidget* lstTemplates;
    QLineEdit* edtName;
    QTableWidget* grdEntries;
    TWorkspace& FWorkspace;
};

// Shows the picker on the template file; the chosen template's name, empty when none.
QString SelectMod(TWorkspace& workspace, const std::filesystem::path& file, QWidget* owner);

} // namespace jdx::ui
