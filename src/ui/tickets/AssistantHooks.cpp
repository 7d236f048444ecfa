/*
 * Keeps each opener in a function-local static that is built empty on first use, so a setter may
 * be called at any point of start-up and a getter before it answers a function that tests false.
 */
#include "ui/tickets/AssistantHooks.h"

#include <utility>

namespace jdx::ui {
namespace {

TFilterAssistantOpener& FilterOpener() {
    static TFilterAssistantOpener opener;
    return opener;
}

TBetAssistantOpener& BetOpener() {
    static TBetAssistantOpener opener;
    return opener;
}

} // namespace

void SetFilterAssistantOpener(TFilterAssistantOpener opener) {
    FilterOpener() = std::move(opener);
}

const TFilterAssistantOpener& FilterAssistantOpener() {
    return FilterOpener();
}

void SetBetAssistantOpener(TBetAssistantOpener opener) {
    BetOpener() = std::move(opener);
}

const TBetAssistantOpener& BetAssistantOpener() {
    return BetOpener();
}

} // namespace jdx::ui
