#pragma once
// TWrapper: the host's side of the table of services a plug-in receives through
// SetIIWrapper. The lottery, the issue and the draw data come from the session; operations
// that open a window go through the dialogs the user interface lends while the plug-in's
// editor is open, and answer their error value (1, or an empty text) at any other time.
#include "core/filters/FilterEditors.h"

#include <jdx/plugin.h>

#include <string>

namespace jdx {

class TSession;

class TWrapper {
public:
    explicit TWrapper(TSession& session);
    TWrapper(const TWrapper&) = delete;
    TWrapper& operator=(const TWrapper&) = delete;

    const JdxWrapper* Table() const { return &FTable; }

    // nullptr: no window may be opened.
    void SetDialogs(const TPluginDialogs* dialogs) { FDialogs = dialogs; }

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

    TSession& FSession;
    const TPluginDialogs* FDialogs = nullptr;
    JdxWrapper FTable{};
    std::string FText;
    JdxLotteryRecord FRecord{};
};

} // namespace jdx
