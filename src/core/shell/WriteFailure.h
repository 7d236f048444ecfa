#pragma once
// How a failed write is told to the user: a full disk (or a file-size limit, which the
// program meets as the same error once SIGXFSZ is ignored) by name, anything else as a plain
// failure. No system or SQLite text reaches a message.
#include <string>

namespace jdx {

inline constexpr const char* DiskFullText =
    "对不起，磁盘空间不足，文件无法保存！\r\n请清理磁盘后重试，原有数据未被改动。";
inline constexpr const char* WriteFailedText = "对不起，文件保存失败！原有数据未被改动。";
inline constexpr const char* DatabaseBusyText =
    "对不起，彩票数据库正被另一个程序使用，请稍后重试！";
inline constexpr const char* DatabaseFailedText = "对不起，彩票数据库操作失败！";

// ENOSPC, EDQUOT and EFBIG: the data did not fit.
bool IsDiskFullError(int errorNumber);
// DiskFullText for those, else WriteFailedText (or otherwise, when given).
std::string WriteFailureText(int errorNumber);
std::string WriteFailureText(int errorNumber, const std::string& otherwise);

// A process over its file-size limit gets SIGXFSZ, which kills it without a word; ignored,
// the write fails with EFBIG and is reported like a full disk. Both mains call this first.
void IgnoreFileSizeSignal();

} // namespace jdx
