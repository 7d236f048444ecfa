#include "ui/filters/frmBatBatFlt.h"

namespace jdx::ui {

TfrmBatBatFlt::TfrmBatBatFlt(TWorkspace& workspace, const TAppHooks& hooks, TBatchHooks batchHooks,
                             QWidget* parent)
    : TfrmBaseBatchFlt(workspace, hooks, TBatchKind::Batches, std::move(batchHooks), parent) {
    setObjectName("frmBatBatFlt");
    setWindowTitle("批量批量方案过滤");
}

} // namespace jdx::ui
