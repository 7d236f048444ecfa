#pragma once
// The editor of "遗传号码过滤": lines "K|YYYYYYY:G1YC:1-3" on what a ticket inherits from the
// draw one, two or three issues back.
#include "ui/filters/advanced/frmFltCommFz.h"

class QLineEdit;

namespace jdx {
class TWorkspace;
}

namespace jdx::ui {

struct TAppHooks;

class TfrmFltInherit : public TfrmFltCommFz {
    Q_OBJECT
public:
    TfrmFltInherit(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildRange() override;
    void LoadRange(const QString& text) override;
    QString ExtraText() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int Generation() const;
    QString KindCode() const;
    void ShowParentDraw();

    QComboBox* cbxInherit;
    QLineEdit* edtChip;
};

} // namespace jdx::ui
