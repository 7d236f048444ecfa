#pragma once
// How the core talks to the person at the keyboard. The GUI answers with message boxes,
// the command line on the terminal, tests from a script.
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace jdx {

enum class TMsgButton { Ok, Yes, No, Cancel };
enum class TAskButtons { YesNo, YesNoCancel };

class IUserPrompt {
public:
    virtual ~IUserPrompt() = default;
    virtual void ShowInfo(const std::string& text) = 0;
    virtual TMsgButton ShowWarning(const std::string& text) = 0;
    // defaultButton is the preselected one (what Enter answers). Called through this
    // interface, a question without buttons is a yes-no question with Yes preselected.
    virtual TMsgButton Ask(const std::string& text, TAskButtons buttons = TAskButtons::YesNo,
                           TMsgButton defaultButton = TMsgButton::Yes) = 0;
};

// Thrown by Refuse after the warning was shown: the command is abandoned and the
// dispatcher (a form's slot, a CLI command) catches it silently.
class CommandRefused : public std::runtime_error {
public:
    explicit CommandRefused(const std::string& text) : std::runtime_error(text) {}
};

// Shows the warning, then abandons the current command.
[[noreturn]] inline void Refuse(IUserPrompt& prompt, const std::string& text) {
    prompt.ShowWarning(text);
    throw CommandRefused(text);
}

// Records every message and answers questions from a queue (then with FallbackAnswer).
class TScriptedPrompt : public IUserPrompt {
public:
    struct TMessage {
        enum Kind { Info, Warning, Question } MessageKind;
        std::string Text;
    };

    void ShowInfo(const std::string& text) override { Messages.push_back({TMessage::Info, text}); }
    TMsgButton ShowWarning(const std::string& text) override {
        Messages.push_back({TMessage::Warning, text});
        return TMsgButton::Ok;
    }
    TMsgButton Ask(const std::string& text, TAskButtons, TMsgButton) override {
        Messages.push_back({TMessage::Question, text});
        if (Answers.empty())
            return FallbackAnswer;
        TMsgButton answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::string LastText() const { return Messages.empty() ? std::string() : Messages.back().Text; }

    std::vector<TMessage> Messages;
    std::deque<TMsgButton> Answers;
    TMsgButton FallbackAnswer = TMsgButton::No;
};

} // namespace jdx
