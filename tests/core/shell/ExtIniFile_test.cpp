/*
 * Pins down how TExtIniFile parses, edits and saves a settings file, down to the bytes on disk.
 * Reading tests put raw bytes at the fixture's path first and then construct the object that reads
 * them; writing tests change settings through the object and compare its lines, its answers or the
 * saved bytes. Defaults passed to the read calls are chosen to differ from the stored value, so a
 * key that was not found shows up as the default. Each test works in its own folder, and none
 * relies on another having run.
 */
#include "core/shell/ExtIniFile.h"
#include "core/shell/Gbk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace jdx;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = std::filesystem::temp_directory_path() /
              ("jdx_ini_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run never reaches TearDown, so its files are cleared here as well.
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        Path = Dir / "test.ini";
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    void WriteRaw(const std::string& bytes) {
        // Binary mode keeps the line ends exactly as given, and opening truncates, so a second
        // call replaces the earlier content.
        std::ofstream out(Path, std::ios::binary);
        out << bytes;
    }
    std::string ReadRaw() const {
        std::ifstream in(Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path Dir;
    std::filesystem::path Path;
};

TEST_F(IniFileTest, EmptyLineEndsTheSection) {
    WriteRaw("[SYSTEM]\r\nA=1\r\n\r\nB=2\r\n");
    TExtIniFile ini(Path);
    EXPECT_EQ(ini.ReadString("SYSTEM", "A", "x"), "1");
    EXPECT_EQ(ini.ReadString("SYSTEM", "B", "x"), "x");
}

TEST_F(IniFileTest, CrLfCrAndLfEndLines) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(end)));
        // The doubled end forms the empty line that hides C. With "\r\n" the pair must count as
        // one end: read as two, it would put an empty line after the header and hide A as well.
        WriteRaw(std::string("[SYSTEM]") + end + "A=1" + end + "B=2" + end + end + "C=3" + end);
        TExtIniFile ini(Path);
        EXPECT_EQ(ini.ReadString("SYSTEM", "A", "x"), "1");
        EXPECT_EQ(ini.ReadString("SYSTEM", "B", "x"), "2");
        EXPECT_EQ(ini.ReadString("SYSTEM", "C", "x"), "x");
    }
}

TEST_F(IniFileTest, SectionNamesIgnoreCaseKeysDoNot) {
    WriteRaw("[system]\r\nshowchipinfo=0\r\nShowFltInfo=0\r\n");
    TExtIniFile ini(Path);
    // The stored key is showchipinfo, so this lookup misses it and returns the default true
    // instead of the stored 0.
    EXPECT_TRUE(ini.ReadBool("SYSTEM", "ShowChipInfo", true));
    EXPECT_FALSE(ini.ReadBool("SYSTEM", "ShowFltInfo", true));
}

TEST_F(IniFileTest, ValuesAreUntrimmedAndKeysMustStartTheLine) {
    // The first line starts with a space and so does not define K. KEY=long checks the other edge:
    // asking for KE must not match a key that merely begins with it.
    WriteRaw("[S]\r\n K=space\r\nK= v \r\nKEY=long\r\n");
    TExtIniFile ini(Path);
    EXPECT_EQ(ini.ReadString("S", "K", "d"), " v ");
    EXPECT_EQ(ini.ReadString("S", "KE", "d"), "d");
}

TEST_F(IniFileTest, OnlyTheFirstSectionOfANameCounts) {
    // The second header ends the first section and its own lines are never searched, so B yields
    // the default.
    WriteRaw("[S]\r\nA=1\r\n[S]\r\nA=2\r\nB=3\r\n");
    TExtIniFile ini(Path);
    EXPECT_EQ(ini.ReadString("S", "A", ""), "1");
    EXPECT_EQ(ini.ReadString("S", "B", "none"), "none");
}

TEST_F(IniFileTest, BooleansAndIntegers) {
    TExtIniFile ini(Path);
    ini.WriteBool("S", "T", true);
    ini.WriteBool("S", "F", false);
    ini.WriteString("S", "W", "yes");
    ini.WriteString("S", "N", "12x");
    // WriteBool stores a trailing space, which ReadString returns because values are untrimmed;
    // ReadBool still accepts the text, and LastBoolText gives it without the space.
    EXPECT_EQ(ini.ReadString("S", "T", ""), "1 ");
    EXPECT_TRUE(ini.ReadBool("S", "T", false));
    EXPECT_EQ(ini.LastBoolText(), "1");
    EXPECT_FALSE(ini.ReadBool("S", "F", true));
    // Text that is no boolean yields the default, shown by asking once with each.
    EXPECT_TRUE(ini.ReadBool("S", "W", true));
    EXPECT_FALSE(ini.ReadBool("S", "W", false));
    // The whole text has to be a number: "12x" gives the default 7, not 12.
    EXPECT_EQ(ini.ReadInteger("S", "N", 7), 7);
    EXPECT_EQ(ini.ReadInteger("S", "T", 7), 7); // "1 " is not an integer
    ini.WriteInteger("S", "I", -42);
    EXPECT_EQ(ini.ReadInteger("S", "I", 0), -42);
}

TEST_F(IniFileTest, WriteStringCases) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Before;
        std::vector<std::string> After;
    };
    // A new key goes at the end of its section, which is the next header, the first empty line or
    // the end of the lines. A K behind an empty line is therefore left alone and a new one is
    // inserted before that line.
    const TCase cases[] = {
        {"no lines", {}, {"[S]", "K=v"}},
        {"section missing", {"[T]", "A=1"}, {"[T]", "A=1", "[S]", "K=v"}},
        {"header is last", {"[T]", "A=1", "[S]"}, {"[T]", "A=1", "[S]", "K=v"}},
        {"replace", {"[S]", "K=old", "L=2"}, {"[S]", "K=v", "L=2"}},
        {"before empty line", {"[S]", "A=1", "", "[T]"}, {"[S]", "A=1", "K=v", "", "[T]"}},
        {"before next header", {"[S]", "A=1", "[T]"}, {"[S]", "A=1", "K=v", "[T]"}},
        {"key after empty line is not the key", {"[S]", "", "K=old"}, {"[S]", "K=v", "", "K=old"}},
        {"end of file", {"[S]", "A=1"}, {"[S]", "A=1", "K=v"}},
    };
    for (const TCase& c : cases) {
        TExtIniFile ini(Path);
        ini.AutoSave = false;
        ini.SetLines(c.Before);
        ini.WriteString("S", "K", "v");
        EXPECT_EQ(ini.Lines(), c.After) << c.Name;
    }
}

TEST_F(IniFileTest, DeleteKeyAndEraseSection) {
    WriteRaw("[A]\r\nK=1\r\nK=2\r\n\r\n\r\n[B]\r\nX=1\r\n");
    TExtIniFile ini(Path);
    // Only the first K goes, so the second, with value 2, becomes the visible one.
    ini.DeleteKey("A", "K");
    EXPECT_EQ(ini.ReadString("A", "K", ""), "2");
    ini.EraseSection("A");
    // Erasing takes the empty lines up to the next header too, and the file already matches while
    // ini is still alive.
    EXPECT_EQ(ini.Lines(), (std::vector<std::string>{"[B]", "X=1"}));
    EXPECT_EQ(ReadRaw(), "[B]\r\nX=1\r\n");
}

TEST_F(IniFileTest, SectionKeysInFileOrder) {
    WriteRaw("[玩法切换]\r\n30选7(福彩)=1\r\nNoValue\r\n\r\nLate=3\r\n");
    TExtIniFile ini(Path);
    // The entry present beforehand must survive, since keys are appended. A line without '='
    // counts as a key, while Late lies behind the empty line and is left out.
    std::vector<std::string> keys{"kept"};
    ini.ReadSectionKeys("玩法切换", keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"kept", "30选7(福彩)", "NoValue"}));

    TExtIniFile missing(Dir / "absent.ini");
    std::vector<std::string> none;
    missing.ReadSectionKeys("S", none);
    EXPECT_TRUE(none.empty());
}

TEST_F(IniFileTest, GbkOnDiskUtf8Accepted) {
    {
        TExtIniFile ini(Path);
        ini.WriteString("投注", "方式", "普通胆拖");
    }
    std::string gbk;
    ASSERT_TRUE(Utf8ToGbk("[投注]\r\n方式=普通胆拖\r\n", gbk));
    EXPECT_EQ(ReadRaw(), gbk);
    EXPECT_EQ(TExtIniFile(Path).ReadString("投注", "方式", ""), "普通胆拖");

    // The leading three bytes are the UTF-8 byte order mark; the text after it is read as UTF-8
    // rather than GBK.
    WriteRaw("\xEF\xBB\xBF[投注]\r\n方式=标准缩水\n");
    EXPECT_EQ(TExtIniFile(Path).ReadString("投注", "方式", ""), "标准缩水");
}

TEST_F(IniFileTest, SaveFailureKeepsMemoryAndReports) {
    // The parent folder does not exist, so the save fails; the value must stay readable and the
    // error be kept.
    TExtIniFile ini(Dir / "missing-folder" / "x.ini");
    ini.WriteString("S", "K", "v");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "v");
    EXPECT_FALSE(ini.LastError().empty());
}

} // namespace
