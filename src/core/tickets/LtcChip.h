#pragma once
// The bet generator of this game: expands a compound bet and a bet mode into single tickets
// streamed into the ticket store, then optionally keeps only the tickets whose numbers fall,
// position by position, into chosen sets.
#include "core/tickets/ChipBase.h"
#include "core/tickets/Combination.h"

#include <string>
#include <string_view>

namespace jdx {

class TLtcChip : public TChipBase {
public:
    using TChipBase::TChipBase;

    int64_t Execute() override;
    bool CheckSettings() override;

    // The zone-A and zone-B halves of Compound, filled by Execute.
    std::string ZoneAText;
    std::string ZoneBText;

    // The compound of position selection: the union of the first seven groups.
    static std::string PositionCompound(std::string_view positionText);

    // The mode names this generator runs ("加胆缩水" counts as a shrink mode).
    static bool IsKnownMode(std::string_view mode);
    // Every ticket of the mode takes all its numbers from the compound, which then needs at
    // least a ticket's numbers; the injection modes add numbers from outside it.
    static bool DrawsFromCompound(std::string_view mode);

private:
    using TRun = int64_t (TLtcChip::*)(IRecordSink& out);
    struct TModeRun {
        const char* Name;
        TRun Run;
        bool PerZoneB; // the count is multiplied by the zone-B numbers
    };
    static const TModeRun* FindMode(std::string_view mode);

    void SplitCompound();
    std::string Suffix() const;
    // A combination over the given numbers (in ticket form) with the zone-B suffix.
    TCombination Combination(const std::vector<std::string>& numbers, int danCount) const;

    int64_t BankerRun(IRecordSink& out);
    int64_t OverlayRun(IRecordSink& out);
    int64_t FullRun(IRecordSink& out);
    int64_t InjectionRun(IRecordSink& out);
    int64_t ShrinkRun(IRecordSink& out);
    int64_t PositionPass(const std::filesystem::path& source);

    bool TailGroups(std::string_view setting, std::string& groups) const;
    int64_t WriteLibrary(IRecordSink& out, int c, int a, int b, std::string_view bankers);
};

} // namespace jdx
