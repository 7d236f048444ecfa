#include "core/filters/BatchFltFactory.h"

#include "core/filters/Filter.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"

#include <exception>

namespace jdx {
namespace {

// "@1 1 --- --- path": enabled flag, tick state, image and overlay index, then the path.
constexpr size_t WriterPrefix = 13;
// "&1 1 path": the older form without the indexes.
constexpr size_t OlderPrefix = 5;

} // namespace

TFltProject TPlanList::ParseEntry(std::string_view line) {
    const size_t prefix =
        line.starts_with('@') ? WriterPrefix : (line.starts_with('&') ? OlderPrefix : 0);
    // A marked line shorter than its prefix is taken whole as a bare path, which also keeps
    // line[3] below within bounds.
    if (prefix == 0 || line.size() < prefix)
        return {Trim(line), false};
    // The tick state is the fourth character in both forms: "@1 1 --- --- a.x" and "&1 1 a.x" both
    // give a ticked "a.x".
    return {Trim(line.substr(prefix)), line[3] == '1'};
}

std::string TPlanList::EntryLine(const TFltProject& project) {
    return std::string("@1 ") + (project.Ticked ? "1" : "0") + " --- --- " + project.FileName;
}

bool TPlanList::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return false;
    const std::string text = TShareFunc::ReadTextFile(file);
    const std::vector<std::string_view> lines = TextLines(text);
    WindowOn = false;
    WindowMin = WindowMax = 0;
    Projects.clear();
    size_t first = 0;
    if (!lines.empty()) {
        bool on = false;
        int32_t low = 0;
        int32_t high = 0;
        // A first line that is no window is left to the loop below as an ordinary entry.
        if (TFilter::ParseWindowLine(lines[0], on, low, high, 'E')) {
            WindowOn = true;
            WindowMin = low;
            WindowMax = high;
            first = 1;
        }
    }
    for (size_t i = first; i < lines.size(); ++i)
        if (!Trim(lines[i]).empty())
            Projects.push_back(ParseEntry(lines[i]));
    return true;
}

bool TPlanList::Save(const std::filesystem::path& file) const {
    std::string text;
    if (WindowOn)
        text += "E|" + std::to_string(WindowMin) + "-" + std::to_string(WindowMax) + "\r\n";
    for (const TFltProject& project : Projects)
        text += EntryLine(project) + "\r\n";
    return TShareFunc::WriteTextFile(file, text);
}

void TBatchFltFactory::Reset() {
    FreeRegistries();
    FProjects.clear();
    FTotalOn = false;
    FTotalMin = FTotalMax = 0;
}

void TBatchFltFactory::FreeRegistries() {
    FRegistries.clear();
}

bool TBatchFltFactory::LoadPlanList(const std::filesystem::path& file) {
    TPlanList list;
    if (!list.Load(file))
        return false;
    FTotalOn = list.WindowOn;
    FTotalMin = list.WindowMin;
    FTotalMax = list.WindowMax;
    FProjects = std::move(list.Projects);
    return true;
}

bool TBatchFltFactory::PrepareAll() {
    FreeRegistries();
    FFailedPlan.clear();
    for (const TFltProject& project : FProjects) {
        auto& registry =
            FRegistries.emplace_back(std::make_unique<TFilterFactory>(FSession, FClasses));
        bool prepared = false;
        try {
            registry->LoadFromFile(project.FileName);
            prepared = registry->PrepareAll();
        } catch (const std::exception&) {
            prepared = false;
        }
        if (!prepared) {
            FFailedPlan = project.FileName;
            FError += "过滤条件设置错误，批量过滤操作被取消！\r\n" + project.FileName;
            return false;
        }
    }
    return true;
}

bool TBatchFltFactory::BatchIsKilled(std::string_view ticket) const {
    int64_t count = 0;
    for (size_t p = 0; p < FRegistries.size(); ++p) {
        if (!FRegistries[p]->IsKilled(ticket))
            continue;
        ++count;
        // With the window 1-2 and ticked plans, the third removal ends the loop; a list without a
        // window line leaves the maximum at 0, so there the first removal does.
        if (count > FTotalMax || !FProjects[p].Ticked)
            return true;
    }
    // Too few removals count against the ticket as well: with a minimum of 1, a ticket that no
    // plan removes is killed here.
    return count < FTotalMin;
}

void TBatchFltFactory::BatchJudge(const TTicketBlock& block, std::span<const uint8_t> which,
                                  bool* killed) const {
    JudgeByWindow(FProjects, FTotalMin, FTotalMax, which, killed,
                  [&](size_t p, std::span<const uint8_t> open, bool* removes) {
                      FRegistries[p]->Judge(block, open, removes);
                  });
}

bool TBatchFltFactory::ConcurrentSafe() const {
    for (const auto& registry : FRegistries)
        if (!registry->ConcurrentSafe())
            return false;
    return true;
}

} // namespace jdx
