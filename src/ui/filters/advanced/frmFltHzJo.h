#pragma once
// The editor of "和值奇偶过滤": lines "K|YYYYYYY:号码和值:奇数".
#include "ui/filters/advanced/frmSupFltBase.h"

class QComboBox;
class QRadioButton;

namespace jdx::ui {

inline constexpr const char* SelectLineFirstText =
    "请先设置一个过滤条件并在右侧过滤条件窗体进行选择!";

class TfrmFltHzJo : public TfrmStdFzFltBase, public IHelp {
    Q_OBJECT
public:
    TfrmFltHzJo(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildRange() override;
    void LoadRange(const QString& text) override;
    // 1 when the selected line's sum over the draw is odd.
    int LineValue(const TByteArrayChip& draw) override;
    void RzButton2Click();

private:
    void HisFltClick();

    QComboBox* cbxFzType;
    QRadioButton* rdbOdd;
    QRadioButton* rdbEven;
    QPushButton* RzButton2;
};

} // namespace jdx::ui
