#pragma once
// The editor of the number-count filters ("分组号码个数过滤"): lines "K|YYYYYYY:号码和值:90-130".
// The kind of the filter chooses the attribute list, the range lists and the help topic.
#include "ui/filters/advanced/frmSupFltBase.h"

class QComboBox;

namespace jdx::ui {

class TfrmFltCommFz : public TfrmStdFzFltBase {
    Q_OBJECT
public:
    TfrmFltCommFz(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    void SetKind(int kind);
    int Kind() const { return FKind; }

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildRange() override;
    void LoadRange(const QString& text) override;
    QString ExtraText() override;
    void btnAddAllClick();

protected:
    QComboBox* cbxFzType;
    QPushButton* btnErrHelp;
    QPushButton* btnAddAll;
    int FKind = 0;
};

} // namespace jdx::ui
