#pragma once
// "模型管家": the list of filter models with inspect, delete and load.
#include "core/filters/FltModel.h"
#include "ui/shell/frmBase.h"

class QTreeWidget;

namespace jdx::ui {

class TfrmFltModel : public TfrmBase {
    Q_OBJECT
public:
    TfrmFltModel(TWorkspace& workspace, QWidget* parent = nullptr);

    void FillList();
    // The RecID of the selected row, or 0.
    int32_t SelectedID() const;
    QString SelectedName() const;

    void btnLoadModelClick();
    void btnOpenModelClick();
    void btnDeleteModelClick();

private:
    QTreeWidget* lvwRec;
    TWorkspace& FWorkspace;
};

// "过滤模型详情": the filters of one model.
class TfrmFltModelDetail : public TfrmBase {
    Q_OBJECT
public:
    TfrmFltModelDetail(const QString& name, const std::string& text, QWidget* parent = nullptr);
};

} // namespace jdx::ui
