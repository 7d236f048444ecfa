#include "core/filters/FilterClasses.h"

#include "core/filters/DllFilter.h"

namespace jdx {

TFilterClasses::TFilterClasses()
    : FPlugin([](TSession& session, const std::string& name, const std::filesystem::path& file) {
          return std::unique_ptr<TFilter>(std::make_unique<TDllFilter>(session, name, file));
      }) {}

void TFilterClasses::Register(std::string_view catalogueName, TFilterCreator creator) {
    FClasses[std::string(catalogueName)] = std::move(creator);
}

const TFilterCreator* TFilterClasses::Find(std::string_view catalogueName) const {
    const auto it = FClasses.find(catalogueName);
    return it == FClasses.end() ? nullptr : &it->second;
}

} // namespace jdx
