#pragma once
// "批量批量方案过滤": a list of batch files, each with its own plans and window, applied to
// the store under an outer window.
#include "ui/filters/frmBaseBatchFlt.h"

namespace jdx::ui {

class TfrmBatBatFlt : public TfrmBaseBatchFlt {
    Q_OBJECT
public:
    TfrmBatBatFlt(TWorkspace& workspace, const TAppHooks& hooks, TBatchHooks batchHooks,
                  QWidget* parent = nullptr);

protected:
    const char* LastListName() const override { return LastBatchBatchList; }
    QString EntryFilter() const override { return BatchListFilter; }
    QString ListFilter() const override { return BatchBatchListFilter; }
    QString ListExt() const override { return BatchBatchListExt; }
};

} // namespace jdx::ui
