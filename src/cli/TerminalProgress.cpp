#include "cli/TerminalProgress.h"

#include "core/shell/TextUtil.h"

#include <cstdio>

namespace jdx::cli {

void TTerminalProgress::SetMessage(const std::string& text) {
    // The pair "\r\n" is replaced first so that it becomes one space and leaves no "\r" behind. A
    // line break would push the bar onto a line that the next redraw can't clear.
    FMessage = ReplaceAll(ReplaceAll(text, "\r\n", " "), "\n", " ");
    Draw(true);
}

void TTerminalProgress::SetPosition(int64_t position, bool autoHide) {
    if (position == 0)
        SetCancelled(false);
    FPosition = position;
    if (autoHide && position >= FMax)
        Close();
    else
        Draw(position == 0);
}

void TTerminalProgress::SetBusy(bool busy) {
    FBusy = busy;
    Draw(true);
}

void TTerminalProgress::Close() {
    if (FShown)
        std::fputs("\r\033[K", stderr);
    FShown = false;
}

void TTerminalProgress::Draw(bool force) {
    const auto now = std::chrono::steady_clock::now();
    // Only the drawing is skipped; the position is already stored, so the next redraw shows the
    // latest value.
    if (!force && FShown && now - FLastDraw < std::chrono::milliseconds(100))
        return;
    FLastDraw = now;
    FShown = true;
    constexpr int Width = 30;
    if (FBusy) {
        std::fprintf(stderr, "\r\033[K%s ...", FMessage.c_str());
    } else {
        // The clamp keeps filled between 0 and 30, as the text of signs has 30 characters and the
        // padding must not be negative. Position 50 of 100 gives 15 signs and 50%. FMax is at
        // least 1, so the divisions hold.
        const int64_t pos = FPosition < 0 ? 0 : (FPosition > FMax ? FMax : FPosition);
        const int filled = static_cast<int>(pos * Width / FMax);
        std::fprintf(stderr, "\r\033[K%s [%.*s%*s] %3d%%", FMessage.c_str(), filled,
                     "##############################", Width - filled, "",
                     static_cast<int>(pos * 100 / FMax));
    }
    std::fflush(stderr);
}

} // namespace jdx::cli
