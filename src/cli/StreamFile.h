#pragma once
// "-" as a file name: the standard output for a text file a command writes, the standard
// input for a text file it reads. The core commands take paths, so the stream goes
// through a file of a private temporary folder: the input is copied into it before the
// command runs, the output copied out of it after. Any other name passes as it is.
#include "cli/Command.h"

#include <filesystem>
#include <string>

namespace jdx::cli {

inline constexpr const char* StreamName = "-";
// FileLine of a "-" where no stream is taken.
inline constexpr const char* StreamElsewhereText =
    "“-”只在导入、导出文本文件时表示标准输入或标准输出";
// The input from "-" held NUL bytes: a store or some other binary file.
inline constexpr const char* StreamBinaryText =
    "标准输入中不是文本：“-”只能读入文本文件（号码、开奖记录），投注结果文件（.ssf、.ltc）"
    "请给出文件名";

inline constexpr const char* StreamWriteFailedText = "对不起，无法写入标准输出！";

class TStreamFile {
public:
    // extension: what the core tells the file's kind by (".txt" for ticket text).
    TStreamFile(std::string name, TFileUse use, const std::string& extension = ".txt");
    ~TStreamFile();
    TStreamFile(const TStreamFile&) = delete;
    TStreamFile& operator=(const TStreamFile&) = delete;

    bool IsStream() const { return FName == StreamName; }
    // The file the core command reads or writes.
    const std::filesystem::path& Path() const { return FPath; }
    // For the stream: makes the temporary file, copying the standard input into it for a
    // read. Answers why it could not (empty when done).
    std::string Open();
    // For the stream written: copies the file to the standard output. Answers why it could
    // not (empty when done); nothing to do for a named file.
    std::string Deliver() const;
    // Where information goes: stderr while stdout carries the file.
    TInfoOut InfoOut() const;
    // The line that names the file in messages (FileLine, or the stream by name).
    std::string Line() const;

private:
    std::string FName;
    TFileUse FUse;
    std::string FExtension;
    std::filesystem::path FFolder;
    std::filesystem::path FPath;
};

// AboutFile and WarnAboutFile of Command.h, naming the file as Line does.
TCommandResult AboutFile(TCommandResult result, const TStreamFile& file);
int WarnAboutFile(const std::string& text, const TStreamFile& file);

} // namespace jdx::cli
