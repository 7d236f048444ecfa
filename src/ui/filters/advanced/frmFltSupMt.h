#pragma once
// The editor of "超级媒体过滤": a checkable list of media items (name, compound, match range,
// tolerance range, action), the own and outer windows, loading from media filter files,
// ticket files, the database and the draw history, saving to files and the database, the
// media templates, and the page that runs a batch of media filter files on the store.
#include "ui/shell/frmBase.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace jdx::ui {

inline constexpr const char* SupMtCaption = "超级媒体过滤";
inline constexpr const char* SupMtErrorText = "超级媒体过滤条件设置错误！\r\n";
inline constexpr const char* SupMtDuplicateText = "出错原因：过滤条件中包含重复媒体推荐数据！";
inline constexpr const char* SupMtValidText =
    "恭喜，您的超级媒体过滤条件设置有效（条件合法、无重复媒体）！";
inline constexpr const char* SupMtNoMediaText = "对不起，您的数据库中本期媒体推荐数据为空！";
inline constexpr const char* SupMtSavedText = "用户定义过滤条件已经保存!";
inline constexpr const char* SupMtAskSaveDbText = "确实要将当前数据保存到数据库中吗？";
inline constexpr const char* SupMtBatchEmptyText = "对不起，请先设置过滤条件！";
inline constexpr const char* SupMtBatchKey = "批量媒体过滤";
inline constexpr int SupMtHelpContext = 448;

class TfrmFltSupMt : public TfrmFileBase {
    Q_OBJECT
public:
    // Columns of lvwMT.
    enum TColumn { colUse, colName, colCompound, colMatch, colTolerance, colAction };

    TfrmFltSupMt(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    bool Cancelled() const { return FCancelled; }
    void SetCondition(const QString& text);
    QString GetCondition() const;

    // The condition line of one item, and the items' lines in list order.
    static QString ItemLine(const QTreeWidgetItem* item);
    QStringList ItemLines() const;
    int ItemCount() const;
    int TickedCount() const;
    QTreeWidgetItem* Item(int index) const;

    // "添加媒体": a new ticked item from the controls, selected.
    void AddMedia();
    void DeleteSelected();
    void DeleteAll();
    void TickAll(bool on);
    // Moves a bound of the match (or tolerance) range of every selected item, keeping it
    // within 0 .. 13.
    void ShiftRange(TColumn column, bool upper, int delta);
    // The list check of "确 定" and "过滤条件验证"; showValid announces a valid list.
    bool Validate(bool showValid);
    void SortBySize();
    void SortByName();

    // Loading replaces the list.
    bool LoadFromFile(const QString& file);
    void LoadFromDatabase();
    void LoadHistory();
    bool SaveToFile(const QString& file);
    // Answers the count of rows stored.
    int SaveToDatabase();
    // The template commands, on the template file of the data home.
    void ApplyTemplate(const QString& name);
    bool ExportTemplate(const QString& name);
    void ImportTemplate(const QString& name);

    QStringList BatchFiles() const;
    void AddBatchFiles(const QStringList& files);
    bool SaveBatch(const QString& file);
    void LoadBatch(const QString& file);
    void RunBatch();

private:
    QWidget* BuildFilterPage();
    QWidget* BuildBatchPage();
    void BuildMenus(QMenuBar* menu);
    QTreeWidgetItem* NewItem(bool ticked, const QString& name, const QString& compound,
                             const QString& match, const QString& tolerance, const QString& action);
    void LoadLines(const QStringList& lines);
    void ItemClicked(QTreeWidgetItem* item);
    // Writes a control's value into the same field of every selected item.
    void WriteToSelected(TColumn column, bool upper, const QString& value);
    QString MatchText() const;
    QString ToleranceText() const;
    QString ActionText() const;
    void InputCompound();
    void EditCompound();
    void UpdateStatus();
    void ApplyEnabling();
    void Confirm();

    bool FCancelled = true;
    bool FFilling = false;
    QString FCaption;
    QTreeWidget* lvwMT;
    QLabel* lblStatus;
    QComboBox* cbxMTName;
    QLineEdit* edtMT;
    QComboBox* cbxZJNumMin;
    QComboBox* cbxZJNumMax;
    QComboBox* cbxZJErrorMin;
    QComboBox* cbxZJErrorMax;
    QRadioButton* rdbKeep;
    QRadioButton* rdbDelete;
    QCheckBox* chkCanErr;
    QSpinBox* edtCanErr1;
    QSpinBox* edtCanErr2;
    QCheckBox* chkCanSupErr;
    QSpinBox* edtCanSupErr1;
    QSpinBox* edtCanSupErr2;
    QListWidget* lstFltFiles;
    QCheckBox* chkPLMT;
    QSpinBox* edtPLMTMin;
    QSpinBox* edtPLMTMax;
};

} // namespace jdx::ui
