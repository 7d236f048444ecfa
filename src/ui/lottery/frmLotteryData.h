#pragma once
// The draw data dialog of the current lottery: its issues and draws (edit, import, export)
// and the media recommendations per issue. In selection mode "确 定" (or a double click on
// the grid) accepts the selected draw.
#include "core/lottery/LotteryDef.h"

#include "ui/shell/frmBase.h"

#include <string>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace jdx::ui {

class TIssueTableModel;

class TfrmLotteryData : public TfrmFileBase {
    Q_OBJECT
public:
    enum TPage { IssuePage = 0, MediaPage = 1 };

    // page: the tab shown first; selectionMode shows "确 定" for callers that pick a draw.
    TfrmLotteryData(TWorkspace& workspace, const TAppHooks& hooks, int page, bool selectionMode,
                    QWidget* parent = nullptr);
    ~TfrmLotteryData() override;

    // The selected draw: ResultA1, then " + " and ResultA2 when there is one.
    std::string SelectedDraw() const;

signals:
    // The issues of the lottery changed (deleted, cleared, added, imported): views of the
    // issue list reload.
    void IssuesChanged(int lotteryId);

private:
    QWidget* BuildIssuePage();
    QWidget* BuildMediaPage();
    void RefreshIssues(int row);
    void RowChanged();
    int CurrentRow() const;
    const TLotIssueInfo* CurrentIssueRow() const;
    bool ReadControls(TLotIssueInfo& row);

    void AddClicked();
    void SaveClicked();
    void DeleteClicked();
    void ClearClicked();
    void Export(int kind);
    void Import(bool withSpecial);
    void OkClicked();

    void RefreshMediaIssues();
    void MediaIssueClicked();
    void RefreshMedia();
    void AddMediaClicked();
    void EditMediaClicked();
    void DeleteMediaClicked();
    void ClearMediaClicked();

    int FLotteryID;
    TIssueTableModel* FModel;

    QTabWidget* pageData;
    QLabel* lblLotteryName;
    QTableView* grdIssue;
    QComboBox* cbxYear;
    QComboBox* cbxSeq;
    QDateEdit* dtpEndTime;
    QLineEdit* edtResultA1;
    QLineEdit* edtResultA2;
    QLineEdit* edtSale;
    QPushButton* btnOK;

    QListWidget* lstIssueMT;
    QLineEdit* edtIssueMT;
    QTableWidget* grdMedia;
};

} // namespace jdx::ui
