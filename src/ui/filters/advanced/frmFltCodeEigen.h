#pragma once
// The editor of "数字特征过滤": a feature kind and a pattern of per-position feature
// characters, lines "D|数字奇偶特征:11*****".
#include "ui/filters/advanced/frmSupFltBase.h"

namespace jdx::ui {

class TfraChipEigen;

class TfrmFltCodeEigen : public TfrmSupFltBase, public IHtml {
    Q_OBJECT
public:
    TfrmFltCodeEigen(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    void SetKind(int kind);
    // Whether the draw follows the selected line; text gets the draw's feature string.
    bool MatchLine(const TByteArrayChip& draw, std::string& text) override;
    // The memo shown for a feature kind.
    static QString KindMemo(const TSession& session, int kind);

private:
    QString Prefix() const;
    QComboBox* cbxFltType;
    TfraChipEigen* fraChipEigen1;
    QLabel* lblMemo;
    QRadioButton* rdbDelete;
    QRadioButton* rdbKeep;
};

} // namespace jdx::ui
