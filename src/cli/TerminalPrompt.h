#pragma once
#include "core/shell/UserPrompt.h"

namespace jdx::cli {

// Messages on the terminal; questions answered by --yes/--no, else asked on an interactive
// stdin, else answered No.
class TTerminalPrompt : public IUserPrompt {
public:
    TTerminalPrompt(bool yes, bool no) : FYes(yes), FNo(no) {}
    void ShowInfo(const std::string& text) override;
    TMsgButton ShowWarning(const std::string& text) override;
    TMsgButton Ask(const std::string& text, TAskButtons buttons, TMsgButton defaultButton) override;

private:
    bool FYes;
    bool FNo;
};

} // namespace jdx::cli
