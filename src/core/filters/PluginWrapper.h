#pragma once
// TWrapper: the host's side of the table of services a plug-in receives through
// SetIIWrapper. Draw data comes from the lottery database; operations that open a window
// go through dialog hooks the user interface installs, and answer their error value
// (1, or an empty text) where it installed none.
#include <jdx/plugin.h>

#include <functional>
#include <string>

namespace jdx {

struct TPluginDialogs {
    // The basic numbers of the draw the user picked from the draw history, or empty.
    std::function<std::string()> PickDraw;
};

class TWrapper {
public:
    TWrapper();
    TWrapper(const TWrapper&) = delete;
    TWrapper& operator=(const TWrapper&) = delete;

    const JdxWrapper* Table() const { return &FTable; }

    static void SetDialogs(TPluginDialogs dialogs);

private:
    // The GBK text handed out last; valid until the next call, as the interface promises.
    const char* Hand(const std::string& utf8);
    static TWrapper& Of(void* self) { return *static_cast<TWrapper*>(self); }

    static const char* PickDraw(void* self);
    static const char* IssuesBefore(void* self, const char* lotteryId, const char* issue);
    static const JdxLotteryRecord* CurrentLotteryRecord(void* self);
    static const char* CurrentIssueText(void* self);
    static const char* PreviousDrawNumbers(void* self, const char* lotteryId, const char* issue);
    static int32_t DefaultIssueCount(void* self);
    static JdxLotteryRecord CopyLotteryRecord(void* self);

    JdxWrapper FTable{};
    std::string FText;
    JdxLotteryRecord FRecord{};
};

} // namespace jdx
