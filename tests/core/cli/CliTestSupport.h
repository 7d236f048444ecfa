#pragma once
// What the end-to-end tests of jdx-cli share: a fresh data home per test, a run of the
// built program in it with its exit status and both output streams, and a look into the
// ticket store it leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace jdx::testing {

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Field index (0-based, 32-bit little-endian) of a store's header.
inline int32_t HeaderField(const std::string& store, int index) {
    int32_t value = 0;
    for (int b = 3; b >= 0; --b)
        value = value * 256 + static_cast<unsigned char>(store[static_cast<size_t>(index * 4 + b)]);
    return value;
}

inline std::vector<std::string> Records(const std::string& store) {
    std::vector<std::string> records;
    if (store.size() < 32)
        return records;
    const auto length = static_cast<size_t>(HeaderField(store, 2));
    for (int i = 0; i < HeaderField(store, 1); ++i)
        records.push_back(store.substr(32 + static_cast<size_t>(i) * length, length));
    return records;
}

class TCliTest : public ::testing::Test {
protected:
    struct TRun {
        int Status;
        std::string Out, Err;
    };

    void SetUp() override {
        char pattern[] = "/tmp/jdx-cli-XXXXXX";
        Home = ::mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(Home); }

    // Runs jdx-cli on the test's home with options before the command (e.g. "--no").
    TRun Run(const std::string& args, const std::string& options = "") {
        const auto out = Home / "out.txt", err = Home / "err.txt";
        const std::string command = "JDX_DEFAULTS='" JDX_DEFAULTS_BUILD_DIR "' '" JDX_CLI_PATH
                                    "' --home '" +
                                    Home.string() + "' " + options + " " + args + " >'" +
                                    out.string() + "' 2>'" + err.string() + "' </dev/null";
        const int rc = std::system(command.c_str());
        return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadBytes(out), ReadBytes(err)};
    }

    std::filesystem::path StorePath() const { return Home / "boyuan/JDX/~CurTZ.ltc"; }
    std::string Store() const { return ReadBytes(StorePath()); }
    // A path inside the home, quoted for the command line.
    std::string File(const std::string& name) const { return "'" + (Home / name).string() + "'"; }

    std::filesystem::path Home;
};

} // namespace jdx::testing
