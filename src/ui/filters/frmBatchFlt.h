#pragma once
// "批量过滤": a batch of plan or filter-setting files applied to the store.
#include "ui/filters/frmBaseBatchFlt.h"

namespace jdx::ui {

class TfrmBatchFlt : public TfrmBaseBatchFlt {
    Q_OBJECT
public:
    TfrmBatchFlt(TWorkspace& workspace, const TAppHooks& hooks, TBatchHooks batchHooks,
                 QWidget* parent = nullptr);

    // Appends the entries of a plan list that no listed entry starts with.
    void AppendList(const QString& file);

protected:
    const char* LastListName() const override { return LastBatchList; }
    QString EntryFilter() const override;
    QString ListFilter() const override;
    QString ListExt() const override;
};

} // namespace jdx::ui
