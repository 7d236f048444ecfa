#pragma once
// The editor of "定位过滤": per position a tens-digit and a units-digit box ("0" .. "9", "*"),
// lines "K|0* 1* ** ** ** ** 3*"; patterns can come from past draws or from ticket files.
#include "ui/filters/advanced/frmSupFltBase.h"

#include <vector>

namespace jdx::ui {

class TfrmFltFree : public TfrmSupFltBase {
    Q_OBJECT
public:
    TfrmFltFree(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    void AllStars();
    void RzButton1Click(); // "历史生成"
    void RzButton2Click(); // "导入文件"
    // The pattern of one imported ticket line (k positions).
    static QString NormalizeTicket(const QString& line, int k);

private:
    QString Prefix() const;
    std::vector<QComboBox*> FTens;
    std::vector<QComboBox*> FUnits;
    QRadioButton* radKeep;
    QRadioButton* radDelete;
};

} // namespace jdx::ui
