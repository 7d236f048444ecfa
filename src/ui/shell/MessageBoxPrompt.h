#pragma once
// The desktop's answer to the core's questions: message boxes with the caption "系统提示",
// owned by the active window of the application.
#include "core/shell/UserPrompt.h"

namespace jdx::ui {

inline constexpr const char* PromptCaption = "系统提示";

class TMessageBoxPrompt : public IUserPrompt {
public:
    void ShowInfo(const std::string& text) override;
    TMsgButton ShowWarning(const std::string& text) override;
    TMsgButton Ask(const std::string& text, TAskButtons buttons, TMsgButton defaultButton) override;
};

} // namespace jdx::ui
