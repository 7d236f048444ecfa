#pragma once
// The editor of "差值组合过滤" (mode 0) and "和值组合过滤" (mode 1): positions, the values
// two of them must differ by or add up to, lines "K|YnYnnnn:VAL=01,02".
#include "ui/filters/advanced/frmSupFltBase.h"

#include <array>

namespace jdx::ui {

class TfrmFltSub : public TfrmSupFltBase {
    Q_OBJECT
public:
    TfrmFltSub(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    void SetMode(int mode);
    int Mode() const { return FMode; }
    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    bool HisCondFixed(const std::string& draw, const std::string& mask,
                      std::string& lines) override;
    bool HisCondRun(const std::string& draw, int runLength, std::string& lines,
                    int positionCount) override;

private:
    QString Prefix() const;
    QString Mask() const;
    void CheckValues(int how); // 1 all, 0 none, -1 invert
    int FMode = 0;
    std::array<QCheckBox*, 8> chkSum{};
    QLabel* lblCaption;
    QListWidget* chkGrpSub;
    QRadioButton* radKeep;
    QRadioButton* radDel;
};

} // namespace jdx::ui
