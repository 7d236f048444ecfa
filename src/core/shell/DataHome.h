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
    // The defaults are $JDX_DEFAULTS, else ../share/jdx-defaults from the program's folder.
    static TDataHome Resolve(const std::string& homeArgument);

    // Whether the program may run on this home: its defaults hold the database scripts,
    // and neither folder lies within the other (removing the home must never remove
    // installed files). Answers false with the message for the user in error.
    bool CheckDefaults(std::string* error = nullptr) const;

    // Creates the folders, completes or drops the replacements a killed run left, removes
    // the temporaries no running process owns, copies every default file that the home
    // lacks (once per version of the installed defaults). Answers false with the
    // reason in error.
    bool Prepare(std::string* error = nullptr) const;

    std::filesystem::path Work(const std::string& name) const { return WorkDir / name; }
    // Completes (or drops) the commits that runs killed midway left in the working folder
    // and the home: at the start, and by a writer once it holds the home's lock, since a
    // run killed while another waited for the lock has not been started after.
    void CompleteCommits() const;

private:
    void ClearLeftovers() const;
    void SeedDefaults() const;
};

// The version of a set of defaults, written when they are staged; a copy in the home says
// the home was seeded from that version.
inline constexpr const char* DefaultsVersionName = "defaults.version";
// The database schema script of the defaults; without it no new home can be created.
inline constexpr const char* DefaultsSchemaName = "Data/jdx-schema.sql";

// The working files of WorkDir.
inline constexpr const char* CurStoreName = "~CurTZ.ltc";
inline constexpr const char* FltStoreName = "~FltTZ.ltc";
inline constexpr const char* TempStoreName = "~TempTZ.ltc";
inline constexpr const char* LastProjName = "LastProj.tmp";
inline constexpr const char* LastBatName = "LastBat.tmp";
inline constexpr const char* LastBBName = "LastBB.tmp";
inline constexpr const char* FltCheckName = "~FltCheck.htm";

} // namespace jdx
