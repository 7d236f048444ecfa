#pragma once
// Where the program keeps its files on Linux: the data home (the program folder, with
// jdx.ini, Data/, Matrix/, User/), the working folder WorkDir, and the installed defaults
// a new data home is seeded from.
#include <filesystem>
#include <string>

namespace jdx {

struct TDataHome {
    std::filesystem::path Home;
    std::filesystem::path WorkDir; // ends with a separator-free folder path
    std::filesystem::path Defaults;

    // --home DIR, else $JDX_HOME, else ~/.local/share/jdx ($XDG_DATA_HOME honoured).
    // WorkDir is boyuan/JDX under the state folder, or under the home when one was named.
    static TDataHome Resolve(const std::string& homeArgument);

    // Creates the folders, completes or drops the replacements a killed run left, removes
    // the temporaries no running process owns, copies every default file that the home
    // lacks (once per version of the installed defaults). Answers false with the
    // reason in error.
    bool Prepare(std::string* error = nullptr) const;

    std::filesystem::path Work(const std::string& name) const { return WorkDir / name; }

private:
    void ClearLeftovers() const;
    void SeedDefaults() const;
};

// The version of a set of defaults, written when they are staged; a copy in the home says
// the home was seeded from that version.
inline constexpr const char* DefaultsVersionName = "defaults.version";

// The working files of WorkDir.
inline constexpr const char* CurStoreName = "~CurTZ.ltc";
inline constexpr const char* FltStoreName = "~FltTZ.ltc";
inline constexpr const char* TempStoreName = "~TempTZ.ltc";
inline constexpr const char* LastProjName = "LastProj.tmp";
inline constexpr const char* LastBatName = "LastBat.tmp";
inline constexpr const char* LastBBName = "LastBB.tmp";
inline constexpr const char* FltCheckName = "~FltCheck.htm";

} // namespace jdx
