#pragma once
// The editor of "号码生克过滤": number A brings ("生") or excludes ("克") the numbers B,
// lines "K|05生01 12".
#include "ui/filters/advanced/frmFltCodeAB.h"

namespace jdx {
class TWorkspace;
}

namespace jdx::ui {

struct TAppHooks;

class TfrmFltXSXK : public TfrmFltCodeAB {
    Q_OBJECT
public:
    TfrmFltXSXK(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;

private:
    QRadioButton* rdbXS;
    QRadioButton* rdbXK;
    QRadioButton* radKeep;
    QRadioButton* radDelete;
};

} // namespace jdx::ui
