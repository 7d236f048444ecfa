#pragma once
// Installs the advanced filter classes in the catalogue of TFilterFactory. Front ends call
// it once at start, before any filter setting is loaded.
namespace jdx {

void RegisterAdvancedFilters();

} // namespace jdx
