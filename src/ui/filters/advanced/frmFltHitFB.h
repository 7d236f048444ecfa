#pragma once
// The editor of "分组分布过滤" (caption "媒体命中分组分布过滤"): the media compounds in a list
// of their own and condition lines "nnnnYYYY:5.0~20.0|0.0~30.0" (the chosen hit counts, the
// share range and the tolerance range in percent).
#include "ui/filters/advanced/frmSupFltBase.h"

#include <vector>

class QGroupBox;

namespace jdx::ui {

inline constexpr const char* HitFBCaption = "媒体命中分组分布过滤";
inline constexpr const char* HitFBInfoText = "注：不符合以上条件的投注将被滤除";
inline constexpr const char* HitFBNoCountText = "对不起，请至少选择一个命中场数！";
inline constexpr const char* HitFBNoMediaText = "对不起，请至少录入一个以上媒体推荐复式！";

class TfrmFltHitFB : public TfrmSupFltBase {
    Q_OBJECT
public:
    TfrmFltHitFB(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    QString BuildBody() override;
    void LoadBody(const QString& text) override;

    QStringList Media() const;
    void AddMedia(const QString& compound);
    // "导入": ticket files by LoadTickets, ".lsm" files by the compound of each line.
    void ImportMedia(const QString& file);
    void ExportMedia(const QString& file);

private:
    void UpdateMediaInfo();
    void EditSelected();

    QGroupBox* grpShot;
    std::vector<QCheckBox*> chkShot;
    QLineEdit* edtMinVal;
    QLineEdit* edtMaxVal;
    QLineEdit* edtErrMinVal;
    QLineEdit* edtErrMaxVal;
    QListWidget* lstMT;
    QLabel* lblMTInfo;
};

} // namespace jdx::ui
