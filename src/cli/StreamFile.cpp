#include "cli/StreamFile.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace jdx::cli {
namespace {

constexpr size_t ChunkSize = 1 << 16;

std::string NoTempText(const std::filesystem::path& folder) {
    return "对不起，无法在临时文件夹中建立文件：" + folder.string();
}

} // namespace

TStreamFile::TStreamFile(std::string name, TFileUse use, const std::string& extension)
    : FName(std::move(name)), FUse(use), FExtension(extension), FPath(FName) {}

TStreamFile::~TStreamFile() {
    if (!FFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(FFolder, ec);
    }
}

std::string TStreamFile::Open() {
    if (!IsStream() || !FFolder.empty())
        return {};
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    std::string pattern = (temp / "jdx-stream-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data()))
        return NoTempText(temp);
    FFolder = pattern;
    // The file does not exist until the command writes it: an export sees no file to replace.
    FPath = FFolder / ((FUse == TFileUse::Read ? "stdin" : "stdout") + FExtension);
    if (FUse == TFileUse::Write)
        return {};
    std::ofstream out(FPath, std::ios::binary);
    std::string chunk(ChunkSize, '\0');
    while (std::cin.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
           std::cin.gcount() > 0) {
        const auto got = static_cast<size_t>(std::cin.gcount());
        if (std::memchr(chunk.data(), '\0', got))
            return StreamBinaryText;
        out.write(chunk.data(), static_cast<std::streamsize>(got));
    }
    out.close();
    return out ? std::string() : NoTempText(FFolder);
}

std::string TStreamFile::Deliver() const {
    if (!IsStream() || FUse != TFileUse::Write)
        return {};
    std::ifstream in(FPath, std::ios::binary);
    // A reader that stops early (| head) makes the write fail instead of ending the
    // process, so that the temporary folder is removed.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    // An empty file gives rdbuf nothing to copy, which the stream counts as a failure.
    if (in && in.peek() != std::ifstream::traits_type::eof())
        std::cout << in.rdbuf();
    std::cout.flush();
    std::signal(SIGPIPE, previous);
    return in && std::cout ? std::string() : StreamWriteFailedText;
}

TInfoOut TStreamFile::InfoOut() const {
    return IsStream() && FUse == TFileUse::Write ? TInfoOut::Stderr : TInfoOut::Stdout;
}

std::string TStreamFile::Line() const {
    if (!IsStream())
        return FileLine(FPath, FUse);
    return std::string("文件：-（") + (FUse == TFileUse::Read ? "标准输入" : "标准输出") + "）";
}

TCommandResult AboutFile(TCommandResult result, const TStreamFile& file) {
    return AfterMessage(std::move(result), file.Line());
}

int WarnAboutFile(const std::string& text, const TStreamFile& file) {
    PrintWarning(text + "\r\n" + file.Line());
    return 1;
}

} // namespace jdx::cli
