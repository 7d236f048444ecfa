#pragma once
// The editor of "单值排除过滤": lines "YYYYYYY:AC值:6".
#include "ui/filters/advanced/frmSupFltBase.h"

class QComboBox;

namespace jdx::ui {

class TfrmOneValDel : public TfrmStdFzFltBase {
    Q_OBJECT
public:
    TfrmOneValDel(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    QString ExtraText() override;
    // One line per attribute name: its value over the draw on the chosen positions.
    bool HisCondType(const std::string& draw, const std::string& attributeNames, std::string& lines,
                     const std::string& valueMask) override;
    void RzButton2Click();
    void RzButton3Click();

private:
    QComboBox* cbxItem;
    QComboBox* cbxVal;
    QPushButton* RzButton2;
    QPushButton* RzButton3;
};

} // namespace jdx::ui
