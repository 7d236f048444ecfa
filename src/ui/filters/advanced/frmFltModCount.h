#pragma once
// The editor of "余数过滤": a divisor, the residues counted and the counts kept, lines
// "3/0:2,3"; the numbers leaving a ticked residue are shown.
#include "ui/filters/advanced/frmSupFltBase.h"

class QButtonGroup;
class QLineEdit;

namespace jdx::ui {

class TfraShotCount;

class TfrmFltModCount : public TfrmSupFltBase {
    Q_OBJECT
public:
    TfrmFltModCount(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString ExtraText() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    void SetDivisor(int divisor);

private:
    int Divisor() const;
    void RefreshCodes();
    QButtonGroup* rdgDiv;
    QListWidget* ckgMod;
    TfraShotCount* fraShotCount1;
    QLineEdit* edtCodes;
};

} // namespace jdx::ui
