/*
 * Runs the shared batch dialog with kind Batches and replaces the base window title.
 */
#include "ui/filters/frmBatBatFlt.h"

namespace jdx::ui {

TfrmBatBatFlt::TfrmBatBatFlt(TBatchHooks hooks, QWidget* parent)
    : TfrmBaseBatchFlt(TBatchKind::Batches, std::move(hooks), parent) {
    setObjectName("frmBatBatFlt");
    setWindowTitle("批量批量方案过滤");
}

} // namespace jdx::ui
