/*
 * Shows messages through the print functions of the command line and settles yes-or-no questions
 * from the flags, a non-interactive stdin or a typed answer, in that order. The default button of
 * the caller is not used.
 */
#include "cli/TerminalPrompt.h"

#include "cli/Command.h"

#include <iostream>
#include <unistd.h>

namespace jdx::cli {

void TTerminalPrompt::ShowInfo(const std::string& text) {
    PrintInfo(text);
}

TMsgButton TTerminalPrompt::ShowWarning(const std::string& text) {
    PrintWarning(text);
    return TMsgButton::Ok;
}

TMsgButton TTerminalPrompt::Ask(const std::string& text, TAskButtons buttons, TMsgButton) {
    // Tested before FNo, so Yes wins if both flags are set. Neither flag prints the question.
    if (FYes)
        return TMsgButton::Yes;
    if (FNo || !::isatty(STDIN_FILENO))
        return TMsgButton::No;
    PrintWarning(text);
    const bool cancel = buttons == TAskButtons::YesNoCancel;
    std::cerr << (cancel ? "[y/n/c] " : "[y/n] ") << std::flush;
    std::string answer;
    // End of input counts as No, as does an empty or unknown answer below. Only the first letter
    // matters, and "c" is heeded only when Cancel was offered.
    if (!std::getline(std::cin, answer))
        return TMsgButton::No;
    if (!answer.empty() && (answer[0] == 'y' || answer[0] == 'Y'))
        return TMsgButton::Yes;
    if (cancel && !answer.empty() && (answer[0] == 'c' || answer[0] == 'C'))
        return TMsgButton::Cancel;
    return TMsgButton::No;
}

} // namespace jdx::cli
