// Where the home and the defaults are found, and the start's check that the defaults are
// there and never inside the home (nor the home inside them).
#include "core/shell/DataHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

using namespace jdx;
namespace fs = std::filesystem;

namespace {

// Sets (or, with nullopt, clears) an environment variable for one scope.
class TScopedEnv {
public:
    TScopedEnv(const char* name, std::optional<std::string> value) : FName(name) {
        if (const char* old = std::getenv(name))
            FOld = old;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~TScopedEnv() { FOld ? ::setenv(FName, FOld->c_str(), 1) : ::unsetenv(FName); }

private:
    const char* FName;
    std::optional<std::string> FOld;
};

class DataHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Root = fs::temp_directory_path() / ("jdx_datahome_" + std::to_string(::getpid()));
        fs::remove_all(Root);
    }
    void TearDown() override { fs::remove_all(Root); }
    // A set of defaults holding the schema script, as an install has it.
    fs::path Defaults(const fs::path& folder) const {
        fs::create_directories((folder / DefaultsSchemaName).parent_path());
        std::ofstream(folder / DefaultsSchemaName) << "CREATE TABLE t(a);\n";
        return folder;
    }
    fs::path Root;
};

TEST_F(DataHomeTest, DefaultHomeLiesBesideTheDefaultsOfAUserInstall) {
    // An install with --prefix ~/.local puts its defaults into ~/.local/share/jdx-defaults.
    const TScopedEnv noHome("JDX_HOME", std::nullopt);
    const TScopedEnv data("XDG_DATA_HOME", (Root / ".local" / "share").string());
    const TScopedEnv defaults("JDX_DEFAULTS",
                              Defaults(Root / ".local" / "share" / "jdx-defaults").string());
    const TDataHome home = TDataHome::Resolve("");
    EXPECT_EQ(home.Home, Root / ".local" / "share" / "jdx");
    std::string error;
    EXPECT_TRUE(home.CheckDefaults(&error)) << error;
}

TEST_F(DataHomeTest, DefaultsAreFoundBesideTheProgramOnly) {
    const TScopedEnv noDefaults("JDX_DEFAULTS", std::nullopt);
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(TDataHome::Resolve((Root / "home").string()).Defaults,
              fs::weakly_canonical(program / ".." / "share" / "jdx-defaults"));
}

TEST_F(DataHomeTest, StartNeedsTheDefaultsApartFromTheHome) {
    const fs::path installed = Root / "usr" / "share" / "jdx-defaults";
    struct TCase {
        const char* Name;
        fs::path Home;
        bool Schema;         // whether the defaults hold the schema script
        const char* Refusal; // part of the message, nullptr when the start may go on
    } cases[] = {
        {"apart", Root / "home", true, nullptr},
        {"the home beside the defaults", installed.parent_path() / "home", true, nullptr},
        {"no schema script", Root / "home", false, "jdx-schema.sql"},
        {"the home above the defaults", installed.parent_path(), true, "重叠"},
        {"the home is the defaults", installed, true, "重叠"},
        {"the home inside the defaults", installed / "Data", true, "重叠"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(Root);
        fs::create_directories(installed);
        if (c.Schema)
            Defaults(installed);
        TDataHome home;
        home.Home = c.Home;
        home.Defaults = installed;
        std::string error;
        EXPECT_EQ(home.CheckDefaults(&error), c.Refusal == nullptr) << error;
        if (c.Refusal) {
            EXPECT_NE(error.find(c.Refusal), std::string::npos) << error;
        }
    }
}

} // namespace
