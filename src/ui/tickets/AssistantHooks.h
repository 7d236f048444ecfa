#pragma once
// The statistics assistants that the panels open live in a later library; the main window
// installs openers here at start. Until then the entries that need them are disabled.
#include <QString>

#include <functional>

namespace jdx::ui {

// The filter assistant: name, item, help number (0: none).
using TFilterAssistantOpener =
    std::function<void(const QString& name, const QString& item, int helpContext)>;
// The bet assistant: name, item.
using TBetAssistantOpener = std::function<void(const QString& name, const QString& item)>;

void SetFilterAssistantOpener(TFilterAssistantOpener opener);
const TFilterAssistantOpener& FilterAssistantOpener();
void SetBetAssistantOpener(TBetAssistantOpener opener);
const TBetAssistantOpener& BetAssistantOpener();

} // namespace jdx::ui
