#pragma once
// The condition list of the overlay dialogs, with the editor buttons "添加 =>", "替换 >= ",
// "删除 <=", "全删 <<", "保存" and "调出"; and the shared parts of a condition line
// "head:minimum-maximum".
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QDialog;
class QLabel;
class QListWidget;
class QPushButton;

namespace jdx {
class IUserPrompt;
class TWorkspace;
} // namespace jdx

namespace jdx::ui {

struct TAppHooks;

// A line's three parts; false when it has no ":".
struct TConditionParts {
    QString Head;
    int Min = 0;
    int Max = 0;
};
bool SplitCondition(const QString& line, TConditionParts& parts);
// The combo box of a range bound: items "0".."7" with preset selected.
QComboBox* RangeCombo(const char* name, int preset, QWidget* parent);
// Both bounds as integers; false (with the message) when the maximum is below the minimum.
bool ReadRange(IUserPrompt& prompt, const QComboBox* low, const QComboBox* high, int& min,
               int& max);

class TConditionListBox : public QWidget {
    Q_OBJECT
public:
    // build makes a line from the dialog's controls (empty: nothing to add, already
    // explained); load puts a line back into them. fileKey names the lines in a setting file.
    TConditionListBox(TWorkspace& workspace, const TAppHooks& hooks, std::function<QString()> build,
                      std::function<void(const QString&)> load, QString fileKey,
                      QWidget* parent = nullptr);

    QStringList Lines() const;
    void SetLines(const QStringList& lines);

    void AddLine();
    void ReplaceLine();
    void DeleteLines();
    void DeleteAll();
    bool SaveLines(); // asks for a file
    bool LoadLines(); // asks for a file

private:
    void SelectionChanged();

    std::function<QString()> FBuild;
    std::function<void(const QString&)> FLoad;
    QString FFileKey;
    QListWidget* lstFilter;
    QPushButton* btnReplace;
    QLabel* lblFltCountInfo;
    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
};

// Lays out a condition dialog: editor on the left, the condition list (filled with the
// ";"-separated setting) on the right, "确定"/"取消" below; answers the list.
TConditionListBox* LayoutConditionDialog(TWorkspace& workspace, const TAppHooks& hooks,
                                         QDialog* dialog, QWidget* editor,
                                         std::function<QString()> build,
                                         std::function<void(const QString&)> load,
                                         const QString& setting);

} // namespace jdx::ui
