#pragma once
// The editor of "尾数匹配过滤": lines "D|1,#,#,#,#,#,9:0" from a digit picker per position
// and the hit counts.
#include "ui/filters/advanced/frmSupFltBase.h"

namespace jdx::ui {

class TfraSelMantissa;
class TfraShotCount;

inline constexpr const char* OpenFileFailedText =
    "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！";
inline constexpr const char* SelectLineForAssistantText =
    "请在右侧过滤条件中选择一项进行助手过滤！";

class TfrmFltMantissa : public TfrmSupFlt, public IHelp {
    Q_OBJECT
public:
    TfrmFltMantissa(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    QString BuildRest() override;
    void LoadRest(const QString& text) override;
    bool HisCondFixed(const std::string& draw, const std::string& mask,
                      std::string& lines) override;
    bool HisCondRun(const std::string& draw, int runLength, std::string& lines,
                    int positionCount) override;
    // The hits of the selected line's pattern on the draw's last digits.
    int LineValue(const TByteArrayChip& draw) override;
    // Every line of a text file (last-digit strings) or every ticket of a store becomes a
    // pattern line.
    void ImportFile(const QString& file);

private:
    QString Prefix() const;

    TfraSelMantissa* fraSelMantissa1;
    TfraShotCount* fraShotCount1;
};

} // namespace jdx::ui
