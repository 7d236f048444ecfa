#pragma once
// The history condition generator: the user picks past draws (from the history or typed in
// from ticket files) and a way of describing them, and the dialog lists the condition lines
// made from them (THisCondGen) for the calling editor to append.
//   TfrmHisCondBase      draw selection and result list
//   TfmHisCondGroupBase  adds the pages "固定位置" and "连续组合"
//   TfrmHisCondFace      asks the calling editor (IHisCond); adds "类型组合"
//   TFmHisCondEigen      digit-feature patterns ("数字特征过滤")
//   TfmHisCondDisComb    position patterns ("定位过滤")
#include "core/filters/advanced/HisCondGen.h"
#include "core/lottery/LotteryDef.h"
#include "ui/filters/frmFltBase.h"
#include "ui/shell/frmBase.h"

#include <QFrame>

#include <array>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;

namespace jdx::ui {

// A check list of the values a .. b with "全选" and "反选".
class TShotCount2 : public QFrame {
    Q_OBJECT
public:
    explicit TShotCount2(QWidget* parent = nullptr);
    void SetItems(int a, int b);
    // "Y" for each ticked item, "n" for each other.
    QString Mask() const;
    QListWidget* chkValue;
};

class TfrmHisCondBase : public TfrmFileBase {
    Q_OBJECT
public:
    TfrmHisCondBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    virtual QString ChosenDraws();
    virtual void LoadChipFile(const QString& file, QStringList& lines);
    virtual QString Generate() { return {}; }
    virtual bool CanGenerate() { return true; }
    virtual void Init() {}

    // The dialog's answer after OK (repeats dropped when chkIsDelRepeatFlt is ticked).
    QString Answer() const;
    int HelpContext = 0;

    TArrIssue FIssues;
    QStringList FChosen;
    QString FPrefix;
    IHisCond* FHisCond = nullptr;
    QString FTypes;
    QString FValues;
    int FStartPage = 0;

    void btnQueryClick();
    void btnLoadChipClick();
    void btnCreateFltClick();
    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    // Where the derived dialogs put their pages.
    QVBoxLayout* OptionArea() const { return FOptionArea; }
    static std::vector<std::string> ToStd(const QStringList& list);

    QTabWidget* pageChip;
    QComboBox* cbxIssueMin;
    QComboBox* cbxIssueMax;
    QTreeWidget* lvwRec;
    QListWidget* lstChip;
    QLabel* lblChipListInfo;
    QListWidget* lstFilter;
    QCheckBox* chkIsDelRepeatFlt;

private:
    void CheckRows(int how); // 1 all, 0 none, -1 invert
    void UpdateChipInfo();
    QVBoxLayout* FOptionArea;
    bool FShown = false;
};

class TfmHisCondGroupBase : public TfrmHisCondBase {
    Q_OBJECT
public:
    TfmHisCondGroupBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    // The choice of the pages "固定位置" and "连续组合" (and "类型组合" in the face dialog).
    virtual THisCondChoice Choice() const;

protected:
    QTabWidget* cxPageControl1;
    TShotCount2* ShotCount21;
    QComboBox* cbxRedCount;
};

class TfrmHisCondFace : public TfmHisCondGroupBase {
    Q_OBJECT
public:
    TfrmHisCondFace(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    QString Generate() override;
    void Init() override;
    THisCondChoice Choice() const override;

private:
    QComboBox* cbxType;
    QCheckBox* chkAll;
    TShotCount2* chkTypeValue;
};

class TFmHisCondEigen : public TfmHisCondGroupBase {
    Q_OBJECT
public:
    TFmHisCondEigen(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);
    QString Generate() override;
};

class TfmHisCondDisComb : public TfmHisCondGroupBase {
    Q_OBJECT
public:
    TfmHisCondDisComb(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);
    QString Generate() override;

private:
    std::array<QRadioButton*, 3> Codemw{};
};

// Appends generated lines to an editor's condition.
void AppendToCondition(TfrmFltBase& editor, const QString& lines);

// The index of the face dialog's page "固定位置", "连续组合" or "类型组合"; -1 for another.
int HisCondPageIndex(const QString& caption);
// Runs the face dialog for an editor; the generated lines joined by CR LF, empty when the
// user cancelled.
QString RunHisCondFace(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner,
                       IHisCond* editor, const QString& prefix, int startPage,
                       const QString& values, const QString& types, int helpContext);
// Runs a group dialog of class Dialog with the prefix.
template <class Dialog>
QString RunHisCondGroup(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner,
                        const QString& prefix, int helpContext) {
    Dialog dialog(workspace, hooks, owner);
    dialog.FPrefix = prefix;
    dialog.Init();
    if (helpContext > 0)
        dialog.HelpContext = helpContext;
    return dialog.exec() == QDialog::Accepted ? dialog.Answer() : QString();
}

} // namespace jdx::ui
