#pragma once
// The omission statistics window ("数据统计"): a tree of attributes, an issue range, and for
// every value of the chosen attribute its hits, rates and misses in the range and overall.
#include "core/stats/CodeLost.h"
#include "ui/shell/frmBase.h"

#include <memory>
#include <vector>

class QComboBox;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace jdx::ui {

class TfrmDataStat : public TfrmBase {
    Q_OBJECT
public:
    TfrmDataStat(TWorkspace& workspace, QWidget* parent = nullptr);
    ~TfrmDataStat() override;

    // The statistics of the node's attribute (its first child's for a group); false after
    // the failure message.
    bool StatNode(QTreeWidgetItem* node);
    void btnStatClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildTree();
    void ShowTable(const TStatTable& table);

    QTreeWidget* tvwStat;
    QComboBox* cbxFrom;
    QComboBox* cbxTo;
    QTableWidget* lvwStat;
    std::vector<std::unique_ptr<TCodeLost>> FCalculators; // one per leaf, by its data
    TWorkspace& FWorkspace;
};

} // namespace jdx::ui
