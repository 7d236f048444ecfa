#include "core/filters/advanced/ShotNumFilter.h"

namespace jdx {

TShotNumFilter::TShotNumFilter(TSession& session) : TCoolFilter(session) {
    FName = ShotNumFilterName;
}

} // namespace jdx
