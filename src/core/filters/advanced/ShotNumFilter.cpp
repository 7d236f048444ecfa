/*
 * Sets only the filter name; all behaviour is inherited unchanged from TCoolFilter.
 */
#include "core/filters/advanced/ShotNumFilter.h"

namespace jdx {

TShotNumFilter::TShotNumFilter() {
    FName = ShotNumFilterName;
}

} // namespace jdx
