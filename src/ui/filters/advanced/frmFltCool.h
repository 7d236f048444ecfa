#pragma once
// The editors of "冷号过滤" and "号码匹配过滤": lines "D|03 11 18 24 29:0,1" from the number
// panel and the hit counts. The cold-number editor offers only the numbers chosen in the
// bet panel and imports number lists; the match editor offers every number and imports
// ticket files.
#include "ui/filters/advanced/frmSupFltBase.h"

class QGroupBox;
class QRadioButton;

namespace jdx::ui {

class TfraChipCode;
class TfraShotCount;

class TfrmFltCool : public TfrmSupFltBase, public IHelp {
    Q_OBJECT
public:
    TfrmFltCool(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    // The numbers the draw shares with the selected line (or the line being built).
    int LineValue(const TByteArrayChip& draw) override;
    // "导入文本": every line of a text file as a number list with the count 0.
    void ImportNumbers(const QString& file);

protected:
    QString Prefix() const;
    virtual QString AssistantLine();

    TfraChipCode* fraChipCode1;
    TfraShotCount* fraShotCount1;
    QGroupBox* grpShotCount;
    QRadioButton* radDelete;
    QRadioButton* radKeep;
    QPushButton* RzButton1;
    QPushButton* RzButton2;
};

class TfrmFltShotNum : public TfrmFltCool {
    Q_OBJECT
public:
    TfrmFltShotNum(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    void LoadLine(const QString& line) override;
    // "导入文件": every ticket of a ticket file as a number list.
    void ImportTickets(const QString& file);

protected:
    QString AssistantLine() override;

private:
    QPushButton* btnLoadData;
};

} // namespace jdx::ui
