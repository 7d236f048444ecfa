#pragma once
// The editor of "定位余数过滤": a divisor, the residues chosen for each position and the
// counts of positions, lines "K|3/0,1,2,0,1,2,0:3,4".
#include "ui/filters/advanced/frmSupFltBase.h"

#include <vector>

namespace jdx::ui {

class TfrmPosModFlt : public TfrmSupFltBase {
    Q_OBJECT
public:
    TfrmPosModFlt(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString ExtraText() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    bool HisCondFixed(const std::string& draw, const std::string& mask,
                      std::string& lines) override;
    bool HisCondRun(const std::string& draw, int runLength, std::string& lines,
                    int positionCount) override;

private:
    QString Prefix() const;
    QComboBox* cbxDiv;
    std::vector<QListWidget*> lstMod;
    QListWidget* chkgrpVal;
    QRadioButton* radKeep;
    QRadioButton* radDelete;
};

} // namespace jdx::ui
