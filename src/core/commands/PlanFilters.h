#pragma once
// The filters of a plan parted for playing it over many issues: the filters whose verdicts
// depend only on the ticket, the condition and the lottery's rule are judged once; the
// others read the draw history before the current issue (or may: plug-ins, names no class
// serves) and are judged again for every issue.
#include "core/filters/FilterFactory.h"

namespace jdx {

class TPlanFilters : public TFilterFactory {
public:
    using TFilterFactory::TFilterFactory;

    // Moves every filter whose verdicts follow the current issue into perIssue (empty), in
    // their order; perIssue takes the total error window too.
    void MoveIssueBound(TPlanFilters& perIssue);

    // Whether the filter's verdicts can change with the current issue. Only the catalogue
    // classes known to read nothing of the history answer false.
    static bool FollowsIssue(const TFilter& filter);
};

} // namespace jdx
