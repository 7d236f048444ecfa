#pragma once
// The editor of "号码等级和过滤": the user gives numbers the grades 1 .. 9 (the others keep
// grade 0) and the range of the grade sum kept, line "2-48|0=...,1=01 02,...,9=".
#include "ui/filters/frmFltBase.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace jdx::ui {

class TfrmFltCodeGrade : public TfrmFltBase {
    Q_OBJECT
public:
    TfrmFltCodeGrade(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildBody() override;
    void LoadBody(const QString& text) override;
    QString ExtraText() override;
    // Row k's "选择号码": the chooser offers grade 0's numbers and row k's own.
    void btnCodeClick(int k);
    // What the chooser answered for row k (the chooser's OK).
    void SetGradeNumbers(int k, const QString& chosen);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QLineEdit*, 10> edtCode{};
    QComboBox* cbxMin;
    QComboBox* cbxMax;
};

} // namespace jdx::ui
