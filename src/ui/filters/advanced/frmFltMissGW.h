#pragma once
// The editor of "遗漏尾数过滤": lines "K-M0\2479:0,1"; the digits come from a past draw's
// last digits ("开奖尾数") or the digits missing from them ("遗漏尾数"), or are typed.
#include "ui/filters/advanced/frmSupFltBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace jdx::ui {

class TfraShotCount;

class TfrmFltMissGW : public TfrmSupFlt {
    Q_OBJECT
public:
    TfrmFltMissGW(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildRest() override;
    void LoadRest(const QString& text) override;

private:
    void IssueChosen();

    QComboBox* cbxHisIssue;
    QLabel* lblKjNum;
    QRadioButton* radHisGW;
    QLineEdit* edtHisGW;
    QRadioButton* radMissGW;
    QLineEdit* edtMissGW;
    QRadioButton* rdbInc;
    QRadioButton* rdbUnInc;
    TfraShotCount* fraShotCount1;
};

} // namespace jdx::ui
