#pragma once
// The editor of "号码搭配过滤": number A, the numbers B and the counts of B kept when A is
// drawn, lines "05|01 12:1,2".
#include "ui/filters/advanced/frmFltCodeAB.h"

namespace jdx {
class TWorkspace;
}

namespace jdx::ui {

struct TAppHooks;

class TfraShotCount;

class TfrmFltHMDP : public TfrmFltCodeAB {
    Q_OBJECT
public:
    TfrmFltHMDP(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void KeepAOutOfB();
    TfraShotCount* fraShotCount1;
};

} // namespace jdx::ui
