#pragma once
// The prize check "中奖查询": the store against one draw, all prize levels or one, with the
// winners in a grid sorted by any column and the summary message.
#include "core/stats/ShotQuery.h"

#include "ui/shell/frmBase.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace jdx::ui {

class TShotQueryModel;
class TfraKjSingle;

class TfrmBaseShotQuery : public TfrmFileBase {
    Q_OBJECT
public:
    TfrmBaseShotQuery(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);
    ~TfrmBaseShotQuery() override;

    // "中奖查询": answers the message shown.
    QString btnQueryClick();
    void btnSaveClick();
    const TArrWinMod& Levels() const { return FLevels; }
    int ResultRows() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    QComboBox* cbxIssue;
    TfraKjSingle* fraKjSingle1;
    QComboBox* cbxFW;
    QPushButton* btnQuery;
    QTableView* grdResult;
    QLabel* stpInfo;

private:
    void LoadLevels();
    void IssueChanged();
    void HistoryClicked();
    void RefreshGrid();

    TArrWinMod FLevels;
    TShotQueryModel* FModel;
};

class TfrmShotQuery : public TfrmBaseShotQuery {
    Q_OBJECT
public:
    TfrmShotQuery(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);
};

} // namespace jdx::ui
