#include "ui/filters/frmBatchFlt.h"

#include "core/shell/SystemOptions.h"
#include "core/workspace/Workspace.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {

TfrmBatchFlt::TfrmBatchFlt(TWorkspace& workspace, const TAppHooks& hooks, TBatchHooks batchHooks,
                           QWidget* parent)
    : TfrmBaseBatchFlt(workspace, hooks, TBatchKind::Plans, std::move(batchHooks), parent) {
    setObjectName("frmBatchFlt");
    setWindowTitle("批量过滤");
    HelpContext = 2009;
    lblHeading->setText(" 容错 — 过滤方案或过滤条件文件");
    // The note's lines are separated by CR, which a label does not break at.
    lblNote->setText(QString("  [注意事项：]\r  1、批量过滤既可以导入过滤方案文件(*.chp)和过滤条件"
                             "文件(*.flt)。\r  2、请在需要批量容错的过滤方案或过滤条件前打勾。")
                         .replace('\r', '\n'));
    const std::pair<const char*, const char*> buttons[] = {
        {"SpeedButton3", "全选"}, {"SpeedButton4", "反选"}, {"RzButton1", "批量添加"}};
    const std::function<void()> actions[] = {
        [this] { SetTickAll(true); },
        [this] {
            for (int i = 0; i < lstFileList->count(); ++i) {
                QListWidgetItem* item = lstFileList->item(i);
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked
                                                                      : Qt::Checked);
            }
        },
        [this] {
            const QString file = OpenFileName(
                ListFilter(), QString::fromStdString(FWorkspace.Options().DefaultChipDir));
            if (!file.isEmpty())
                AppendList(file);
        },
    };
    // Before the stretch that ends the button column.
    for (size_t i = 0; i < std::size(buttons); ++i) {
        auto* button = new QPushButton(buttons[i].second, this);
        button->setObjectName(buttons[i].first);
        connect(button, &QPushButton::clicked, this, actions[i]);
        ButtonColumn->insertWidget(ButtonColumn->count() - 1, button);
    }
}

void TfrmBatchFlt::AppendList(const QString& file) {
    TPlanList list;
    if (!list.Load(file.toStdString()))
        return;
    // Taken once before the loop, so loaded entries are compared with what was listed beforehand,
    // not with each other.
    const TArrFltProject present = Projects();
    for (const TFltProject& project : list.Projects) {
        // A prefix test rather than equality: a listed "a.chp2" also keeps "a.chp" from being
        // added.
        const bool listed = std::any_of(present.begin(), present.end(), [&](const TFltProject& p) {
            return p.FileName.starts_with(project.FileName);
        });
        if (!listed)
            AddEntry(project);
    }
}

QString TfrmBatchFlt::EntryFilter() const {
    // Plans are saved as ".byp"; the older extension and any file stay choosable.
    return "投注方案文件(*.byp)|*.byp|投注方案文件(*.chp)|*.chp|过滤设置文件(*.flt)|*.flt|"
           "所有文件(*)|*";
}
QString TfrmBatchFlt::ListFilter() const {
    return BatchListFilter;
}
QString TfrmBatchFlt::ListExt() const {
    return BatchListExt;
}

} // namespace jdx::ui
