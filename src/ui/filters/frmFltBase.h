#pragma once
// The editor dialog base of the advanced filters: the own and outer error windows, loading
// and saving one filter's setting as a ".flt" file, and the simulation page that runs the
// edited condition on one ticket. Derived editors supply the body lines.
#include "core/filters/Filter.h"
#include "ui/shell/frmBase.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace jdx::ui {

class TfrmFltBase : public TfrmFileBase {
    Q_OBJECT
public:
    TfrmFltBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);
    ~TfrmFltBase() override;

    bool Cancelled() const { return FCancelled; }

    virtual bool CheckRange(int minimum, int maximum, bool showMessage);
    virtual QString BuildBody() = 0;
    virtual void LoadBody(const QString& text) = 0;
    virtual QString ExtraText() = 0;
    // A new filter of the editor's class for the simulation; none by default.
    virtual std::unique_ptr<TFilter> CreateFilter();
    virtual void SetCondition(const QString& text);
    virtual QString GetCondition();

    // The window data-copy hand-over: "min-max" from an assistant into the own window of
    // the open editor with that caption. False when no such editor is open.
    static bool SendRange(const QString& caption, const QString& text);
    void ReceiveRange(const QString& text);

    // The page holding the derived editor's controls.
    QWidget* FilterPage() const { return tabFilter; }
    // Saves without the success message (the command from code rather than the button).
    bool SaveTo(const QString& file);
    bool LoadFrom(const QString& file);
    void btnFltValidateClick();

    int HelpContext = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    QCheckBox* chkCanErr;
    QSpinBox* edtCanErr1;
    QSpinBox* edtCanErr2;
    QCheckBox* chkCanSupErr;
    QSpinBox* edtCanSupErr1;
    QSpinBox* edtCanSupErr2;

private:
    void ApplyEnabling();
    bool ApplyRange(const QString& text);
    void btnSaveClick();
    void btnLoadClick();
    void btnHisDataClick();

    bool FCancelled = true;
    QString FCopyData;
    QTabWidget* pageFlt;
    QWidget* tabFilter;
    QWidget* tabFltValidate;
    QLabel* lblOwnErr;
    QLabel* lblSupErr;
    QLineEdit* edtAChip;
    QListWidget* lstFltValidate;
    QLabel* lblFltTimes;
    QLabel* lblCanErr;
    QLabel* lblFltResult;
};

} // namespace jdx::ui
