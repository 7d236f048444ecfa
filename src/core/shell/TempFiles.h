#pragma once
// The program's temporary files carry the id of the process writing them, so that a start
// can tell the leftovers of a killed run from the files of a run still going:
// "<target>.tmp.<pid>.XXXXXX" for atomic replacements, "<target>.seed.<pid>" for seeded
// defaults, "<target>.part.<pid>" for downloads and "<name>.db.new.<pid>" for a new database.
// Nothing else is ever removed as a temporary.
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace jdx {

// The mkstemp pattern of a temporary replacing target.
std::string TempFilePattern(const std::filesystem::path& target);
// "<target>.<kind>.<pid>" of this process ("seed", "part", "new").
std::filesystem::path OwnedTempPath(const std::filesystem::path& target, std::string_view kind);

// The process a temporary name belongs to; 0 when the name is no temporary of the program.
pid_t TempFileOwner(std::string_view fileName);
bool ProcessRunning(pid_t pid);

// Removes the temporaries in folder (not below it) whose process is gone; answers how many.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

} // namespace jdx
