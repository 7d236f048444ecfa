#pragma once
// The editors of the draw-record filters: TfrmFltKjBase shows the draw history beside the
// controls; TfrmFltKjRecord edits "开奖记录过滤" (an issue range and the differences to
// remove), TfrmFltHotCode edits "冷温热号过滤" (hot, warm and cold counts over n draws).
#include "core/lottery/LotteryDef.h"
#include "ui/filters/frmFltBase.h"

#include <array>

class QComboBox;
class QTableWidget;
class QVBoxLayout;

namespace jdx::ui {

class TfrmFltKjBase : public TfrmFltBase {
    Q_OBJECT
public:
    TfrmFltKjBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);
    QString ExtraText() override { return {}; }

protected:
    void showEvent(QShowEvent* event) override;
    // Fills the history grid; by default every issue of the lottery in issue order.
    virtual void FillHistory();
    void ShowIssues(const TArrIssue& issues);
    void SetOwnWindowLimit(int maximum);
    void ShowFileButtons(bool show);
    QVBoxLayout* EditorArea() const { return FEditorArea; }

    QTableWidget* dbgKJHis;

private:
    QVBoxLayout* FEditorArea;
};

class TfrmFltKjRecord : public TfrmFltKjBase {
    Q_OBJECT
public:
    TfrmFltKjRecord(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildBody() override;
    void LoadBody(const QString& text) override;

protected:
    void FillHistory() override;

private:
    QComboBox* cbxIssueMin;
    QComboBox* cbxIssueMax;
    std::array<QCheckBox*, 6> chkDis{};
};

class TfrmFltHotCode : public TfrmFltKjBase {
    Q_OBJECT
public:
    TfrmFltHotCode(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildBody() override;
    void LoadBody(const QString& text) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TSetRow {
        QCheckBox* Code = nullptr;
        QComboBox* Min = nullptr;
        QComboBox* Max = nullptr;
        QPushButton* History = nullptr;
    };
    void ShowSets();
    void UpdateEnabling();

    QComboBox* cbxIssueCount1;
    std::array<QLineEdit*, 3> FSetBoxes{}; // edtHotCode, edtWarmCode, edtCoolCode
    std::array<TSetRow, 3> FRows{};
};

} // namespace jdx::ui
