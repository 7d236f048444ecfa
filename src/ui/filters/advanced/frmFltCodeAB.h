#pragma once
// The editor base of the filters on a number A and numbers B ("号码搭配过滤",
// "号码生克过滤"): "号 码 A ：" above the number panel "号 码 B ：".
#include "ui/filters/advanced/frmSupFltBase.h"

class QGroupBox;

namespace jdx::ui {

class TfraChipCode;

class TfrmFltCodeAB : public TfrmSupFltBase {
    Q_OBJECT
public:
    TfrmFltCodeAB(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

protected:
    void SelectCodeA(const QString& code);
    QGroupBox* FConditionGroup;
    QVBoxLayout* FConditionArea;
    QComboBox* cbxCodeA;
    TfraChipCode* fraChipCode1;
};

} // namespace jdx::ui
