#include "core/shell/DataHome.h"
#include "core/shell/Gbk.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace jdx;

TShellSession SessionOn(const char* folder) {
    TDataHome home;
    home.Home = folder;
    return TShellSession(home);
}

TEST(ShareFunc, AppPathJoinsOnceAndMapsBackslashes) {
    for (const char* folder : {"/opt/jdx", "/opt/jdx/"}) {
        const TShellSession session = SessionOn(folder);
        EXPECT_EQ(session.AppPath("User\\").string(), "/opt/jdx/User/") << folder;
        EXPECT_EQ(session.AppPath("Data\\jdx.db").string(), "/opt/jdx/Data/jdx.db");
    }
}

TEST(ShareFunc, HelpTopicsBelowHundredOpenTheFirstPage) {
    TShellSession session = SessionOn("/h");
    std::string opened;
    session.SetUrlOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    EXPECT_TRUE(session.OpenHelp(50));
    EXPECT_EQ(opened, "file:///h/help/101.htm");
    EXPECT_EQ(TShareFunc::HelpPage("/h", 205).string(), "/h/205.htm");
}

TEST(ShareFunc, UrlEncodeWorksOnGbkBytes) {
    EXPECT_EQ(TShareFunc::UrlEncode("ab cd"), "ab+cd");
    // This character is two bytes in GBK, D6 and D0, hence two escapes; its UTF-8 form would give
    // three.
    EXPECT_EQ(TShareFunc::UrlEncode("中"), "%D6%D0");
    EXPECT_EQ(TShareFunc::UrlEncode("a&b=1"), "a%26b%3D1");
}

TEST(ShareFunc, StringAndArrayHelpers) {
    EXPECT_EQ(TShareFunc::TextBefore("abc", "|"), "abc");
    EXPECT_EQ(TShareFunc::TextBefore("ab|c|d", "|"), "ab");
    EXPECT_EQ(TShareFunc::TextAfter("ab|c|d", "|"), "c|d");
    // When the separator is missing, a one-character separator leaves the whole text, but a
    // two-character one gives an empty text.
    EXPECT_EQ(TShareFunc::TextAfter("abc", "|"), "abc");
    EXPECT_EQ(TShareFunc::TextAfter("abc", "||"), "");
    // Positions count from 1, which leaves 0 free to mean not found.
    EXPECT_EQ(TShareFunc::CharPos('c', "abc"), 3);
    EXPECT_EQ(TShareFunc::CharPos('z', "abc"), 0);
    EXPECT_EQ(TShareFunc::CharCount('a', "banana"), 3);
    // The second argument is the last index taken in: -1 leaves no element and returns the
    // fallback 77, 0 sees only the 3, and 2 sees the whole array.
    EXPECT_EQ(TShareFunc::MaxOf({3, 9, 4}, -1, 77), 77);
    EXPECT_EQ(TShareFunc::MaxOf({3, 9, 4}, 0, 77), 3);
    EXPECT_EQ(TShareFunc::MaxOf({3, 9, 4}, 2, 77), 9);
    // Index 1 stops before the 1 at index 2, so the minimum is 3.
    EXPECT_EQ(TShareFunc::MinOf({3, 9, 1}, 1, 77), 3);
    EXPECT_TRUE(TShareFunc::SortedContains({"01", "05", "17"}, "05"));
    EXPECT_FALSE(TShareFunc::SortedContains({"01", "05", "17"}, "06"));
    // A decimal point is accepted while the text has none and refused once it holds one. Backspace
    // passes although it is no digit.
    EXPECT_TRUE(TShareFunc::NumericKey("12", '.'));
    EXPECT_FALSE(TShareFunc::NumericKey("1.2", '.'));
    EXPECT_FALSE(TShareFunc::NumericKey("", 'a'));
    EXPECT_TRUE(TShareFunc::NumericKey("", '\b'));
}

TEST(ShareFunc, CombinationCountIn64Bits) {
    EXPECT_EQ(TShareFunc::CombinationCount(30, 7), 2035800u);
    EXPECT_EQ(TShareFunc::CombinationCount(7, 7), 1u);
    EXPECT_EQ(TShareFunc::CombinationCount(6, 7), 0u);
    // The result needs 57 bits, and a product of full factorials would overflow even 64.
    EXPECT_EQ(TShareFunc::CombinationCount(60, 30), 118264581564861424ull);
}

TEST(ShareFunc, RefuseShowsTheWarningThenAbandons) {
    TScriptedPrompt prompt;
    EXPECT_THROW(Refuse(prompt, "对不起，不行！"), CommandRefused);
    ASSERT_EQ(prompt.Messages.size(), 1u);
    EXPECT_EQ(prompt.Messages[0].MessageKind, TScriptedPrompt::TMessage::Warning);
}

TEST(ShareFunc, DeleteFilesByMaskLeavesOthers) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "jdx_mask_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Two names begin with a tilde. In x~.txt the tilde comes later, which shows that the mask is
    // anchored at the start of the name.
    for (const char* name : {"~a.mod", "~CurTZ.ltc", "keep.ini", "x~.txt"})
        std::ofstream(dir / name) << "x";
    // A file its owner may only read has to be deleted as well.
    fs::permissions(dir / "~a.mod", fs::perms::owner_read);
    TShareFunc::DeleteFilesByMask(dir, "~*.*");
    EXPECT_FALSE(fs::exists(dir / "~a.mod"));
    EXPECT_FALSE(fs::exists(dir / "~CurTZ.ltc"));
    EXPECT_TRUE(fs::exists(dir / "keep.ini"));
    EXPECT_TRUE(fs::exists(dir / "x~.txt"));
    fs::remove_all(dir);
}

TEST(ShareFunc, TextFilesAreGbkOnDisk) {
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / "jdx_text_test.txt";
    ASSERT_TRUE(TShareFunc::WriteTextFile(file, "投注"));
    // Two characters at two GBK bytes each make 4, with nothing added before or after them.
    EXPECT_EQ(TShareFunc::TextFileLength(file), 4);
    EXPECT_EQ(TShareFunc::ReadTextFile(file), "投注");
    EXPECT_EQ(TShareFunc::TextFileLength(file.string() + ".absent"), 0);
    fs::remove(file);
}

TEST(DataHome, NamedHomeHoldsWorkDirAndIsSeeded) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "jdx_home_test";
    fs::remove_all(root);
    fs::create_directories(root / "defaults" / "Matrix" / "S7");
    std::ofstream(root / "defaults" / "Matrix" / "S7" / "a.db") << "seed";
    std::ofstream(root / "defaults" / "jdx.ini") << "[SYSTEM]\r\n";
    ::setenv("JDX_DEFAULTS", (root / "defaults").c_str(), 1);

    TDataHome home = TDataHome::Resolve((root / "home").string());
    EXPECT_EQ(home.WorkDir, root / "home" / "boyuan" / "JDX");
    fs::create_directories(root / "home");
    std::ofstream(root / "home" / "jdx.ini") << "user's own";
    ASSERT_TRUE(home.Prepare());
    EXPECT_TRUE(fs::is_directory(home.WorkDir));
    EXPECT_TRUE(fs::exists(root / "home" / "Matrix" / "S7" / "a.db"));
    EXPECT_EQ(TShareFunc::ReadTextFile(root / "home" / "jdx.ini"), "user's own");
    EXPECT_EQ(TShellSession(home).AppPath("jdx.ini"), root / "home" / "jdx.ini");
    ::unsetenv("JDX_DEFAULTS");
    fs::remove_all(root);
}
