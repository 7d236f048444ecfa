#include "core/filters/FilterEditors.h"

namespace jdx {

void TFilterEditors::Register(const std::string& catalogueName, TFilterEditor editor) {
    FEditors[catalogueName] = std::move(editor);
}

const TFilterEditor* TFilterEditors::Find(const std::string& catalogueName) const {
    const auto it = FEditors.find(catalogueName);
    return it == FEditors.end() ? nullptr : &it->second;
}

std::vector<std::string> TFilterEditors::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, editor] : FEditors)
        names.push_back(name);
    return names;
}

} // namespace jdx
