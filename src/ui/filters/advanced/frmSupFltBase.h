#pragma once
// Editor bases of the advanced filters. TfrmSupFltBase edits a condition as a list of lines
// (add, replace, delete, pop-up commands, text import, the assistant buttons);
// TfrmStdFzFltBase builds lines that test a group of ticket positions against a range;
// TfrmSupFlt builds lines with a keep/delete choice and an editor-specific rest.
#include "core/filters/BatFltSet.h"
#include "core/filters/advanced/SupFilter.h"
#include "ui/filters/frmFltBase.h"

#include <QStringList>

#include <array>
#include <functional>

class QComboBox;
class QFormLayout;
class QRadioButton;
class QVBoxLayout;

namespace jdx::ui {

class TfrmSupFltBase : public TfrmFltBase, public IHisCond {
    Q_OBJECT
public:
    TfrmSupFltBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    virtual void LoadLine(const QString& line) = 0;
    // Empty (after a message) when the controls do not make a valid line.
    virtual QString BuildLine() = 0;
    virtual void ImportText();
    virtual void PrevIssueItems();
    virtual void PrevIssueAddAll();
    bool HisCondFixed(const std::string& draw, const std::string& mask,
                      std::string& lines) override;
    bool HisCondRun(const std::string& draw, int runLength, std::string& lines,
                    int positionCount) override;
    bool HisCondType(const std::string& draw, const std::string& attributeNames, std::string& lines,
                     const std::string& valueMask) override;

    QString BuildBody() override;
    void LoadBody(const QString& text) override;
    QString ExtraText() override { return {}; }

    const QStringList& LineList() const { return FLineList; }
    // Appends a line, makes it the selected one and refreshes the list.
    void AppendLine(const QString& line);

    void btnAddClick();
    void btnReplaceClick();
    void btnDeleteClick();
    void btnDeleteAllClick();
    void btnBatFltAideClick();
    // Replaces the action letter of every selected "D"/"K" line.
    void SetSelectedAction(QChar action);

protected:
    // Where derived editors put their controls (above lblInfo).
    QVBoxLayout* EditorArea() const { return FEditorArea; }
    // The error assistant on the current lines; shown by the editors that offer it.
    QPushButton* NewErrHelpButton(const QString& name);
    // Adds the row "滤除  符合条件的投注" / "保留" (keep chosen) to the editor area.
    void AddActionRow(QRadioButton*& deleteButton, QRadioButton*& keepButton);
    void RunErrorAssistant();
    void RunAttributeAssistant(const QString& item, const std::function<void(QString)>& onRange);
    void SelectLine(int index);
    void RefreshList();

    QStringList FLineList;
    QListWidget* lstFilter;
    QLabel* lblFltCountInfo;
    QLabel* lblInfo;
    QPushButton* btnHisFlt;
    QPushButton* btnErrHelp;
    QPushButton* btnBatFltAide;
    QPushButton* btnReplace;

private:
    void LineClicked();
    void UpdateCountInfo();
    void BuildPopupMenu();
    void BuildSimulationMenu();

    QVBoxLayout* FEditorArea;
};

// Lines "D|" or "K|", a position mask, ":" and a range.
class TfrmStdFzFltBase : public TfrmSupFltBase {
    Q_OBJECT
public:
    TfrmStdFzFltBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    virtual QString BuildRange();
    virtual void LoadRange(const QString& text);
    virtual void SetPositionCount(int count);

    QString PositionMask() const;
    void SetPositionMask(const QString& mask);
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    void btnSelectFirstClick();

protected:
    // Rows between the position group and the action choice ("类型：" and the range).
    QFormLayout* FieldLayout() const { return FFields; }
    static void SetItems(QComboBox* box, int first, int last);
    static void SelectText(QComboBox* box, const QString& text);

    std::array<QCheckBox*, 7> chkTeam{};
    std::array<QLabel*, 7> lblBit{};
    QComboBox* cbxMin;
    QComboBox* cbxMax;
    QRadioButton* radDelete;
    QRadioButton* radKeep;
    QPushButton* ErrHelpBtn;

private:
    QFormLayout* FFields;
};

// Lines "D-" or "K-" followed by the editor's rest.
class TfrmSupFlt : public TfrmSupFltBase {
    Q_OBJECT
public:
    TfrmSupFlt(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    virtual void LoadRest(const QString& text) = 0;
    virtual QString BuildRest() = 0;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;

protected:
    QRadioButton* radDelete;
    QRadioButton* radKeep;
};

// Hides the simulation page (editors whose filters are judged against the history only).
void HideSimulationPage(TfrmFltBase& editor);
// Hides the outer window of filters that have no outer ranges.
void HideOuterWindow(TfrmFltBase& editor);

} // namespace jdx::ui
