#pragma once
// The editors of "号码区间过滤" (a section of numbers, lines "D|YYYYYYY:01-10:3-7") and
// "遗漏区间过滤" (a section of miss values, lines "K|YYYYYYY:0-8:2-5").
#include "ui/filters/advanced/frmSupFltBase.h"

namespace jdx::ui {

class TfrmFltSection : public TfrmStdFzFltBase {
    Q_OBJECT
public:
    TfrmFltSection(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildRange() override;
    void LoadRange(const QString& text) override;
    QString ExtraText() override;

protected:
    void showEvent(QShowEvent* event) override;
    // The selection shown first.
    virtual void SelectDefaultSection();

    QComboBox* cbxSecMin;
    QComboBox* cbxSecMax;
};

class TfrmFltMissSection : public TfrmFltSection {
    Q_OBJECT
public:
    TfrmFltMissSection(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    void LoadRange(const QString& text) override;

protected:
    void SelectDefaultSection() override;
};

} // namespace jdx::ui
