#pragma once
// The editor of "尾数类型过滤": lines "号码和值|YYYYYYY:1*****=1". Six rows choose the digit
// types of the attribute's last digit, the count boxes how many of them must match.
#include "ui/filters/advanced/frmSupFltBase.h"

#include <array>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace jdx::ui {

class TfrmGwType : public TfrmSupFltBase, public IHelp {
    Q_OBJECT
public:
    TfrmGwType(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    bool HisCondType(const std::string& draw, const std::string& attributeNames, std::string& lines,
                     const std::string& valueMask) override;
    // Chart mode (a type row 1..6): the chosen type of the line's last digit; assistant
    // mode (0): how many types of the line's pattern the draw's last digit matches.
    int LineValue(const TByteArrayChip& draw) override;
    void SetChartRow(int row) { FChartRow = row; }

    QString TypePattern() const;
    QString CountsText() const;
    QString PositionMask() const;
    void RzButton2Click();

private:
    void TypesChanged();
    QString LineForAssistant();
    void RunAssistant(int chartRow);

    QComboBox* cbxItem;
    std::array<QCheckBox*, 6> chkType{};
    std::array<QWidget*, 6> pnlType{};
    std::array<std::vector<QRadioButton*>, 6> rdbType{};
    std::array<QCheckBox*, 7> chkCount{};
    std::array<QCheckBox*, 7> NumLoc{};
    QRadioButton* rdbDel;
    QRadioButton* rdbKeep;
    QPushButton* RzButton2;
    QPushButton* RzButton3;
    int FChartRow = 0;
};

} // namespace jdx::ui
