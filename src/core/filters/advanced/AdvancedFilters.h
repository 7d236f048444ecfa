#pragma once
// Installs the advanced filter classes in a table of filter classes (the workspace's).
// Front ends call it once at start, before any filter setting is loaded.
namespace jdx {

class TFilterClasses;

void RegisterAdvancedFilters(TFilterClasses& classes);

} // namespace jdx
