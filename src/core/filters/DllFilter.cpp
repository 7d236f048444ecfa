#include "core/filters/DllFilter.h"

#include "core/filters/PluginRegistry.h"
#include "core/shell/Gbk.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace jdx {
namespace {

// The callers below pass the result as a temporary, so its c_str() is valid only until the library
// call returns.
std::string Gbk(std::string_view utf8) {
    std::string out;
    Utf8ToGbk(utf8, out);
    return out;
}

// A text the library answered, copied at once.
std::string Answer(const char* text) {
    return text ? GbkToUtf8(text) : std::string();
}

// A text may fill all N bytes without a terminator; strnlen keeps the read inside the array.
template <size_t N> std::string Field(const char (&text)[N]) {
    return GbkToUtf8(std::string_view(text, strnlen(text, N)));
}

} // namespace

TDllFilterBase::TDllFilterBase(TSession& session, const std::string& name,
                               const std::filesystem::path& file)
    : TFilter(session), FFileName(file) {
    FName = name.empty() ? DefaultPluginName : name;
}

TDllFilterBase::~TDllFilterBase() = default;

void TDllFilterBase::BindExports() {
    const auto bind = [this](auto& slot, const char* exportName) {
        slot =
            reinterpret_cast<std::remove_reference_t<decltype(slot)>>(FLibrary->Symbol(exportName));
    };
    bind(FExecute, "LtcExecute");
    bind(FDebug, "LtcDebug");
    bind(FFltDebug, "LtcFltDebug");
    bind(FOpen, "LtcOpen");
    bind(FPrepareDll, "LtcPrepare");
    bind(FSetLotInfo, "SetLotInfo");
    bind(FGetFilterStr, "GetFilterStr");
    bind(FSetFilterStr, "SetFilterStr");
    bind(FSetWrapper, "SetIIWrapper");
    if (FSetWrapper) {
        FWrapper = std::make_unique<TWrapper>(FSession);
        FSetWrapper(FWrapper->Table());
    }
}

void TDllFilterBase::Notify() {
    if (FSetLotInfo) {
        const TLotteryInfo& game = FSession.CurrentLottery();
        FSetLotInfo(Gbk(game.LotteryName).c_str(), game.RuleA.CodeMax, game.CodeCountA);
    }
    if (FSetFilterStr)
        FSetFilterStr(Gbk(FCondition).c_str());
}

int TDllFilterBase::ErrorCount(std::string_view ticket) {
    if (!FExecute)
        return 0;
    // A string_view need not end in a zero byte, which a C string needs, hence the copy.
    const std::string text(ticket);
    return FExecute(text.c_str());
}

void TDllFilterBase::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const std::string text(ticket);
    if (FFltDebug) {
        auto record = std::make_unique<JdxDebugResult>();
        std::memset(record.get(), 0, sizeof(JdxDebugResult));
        record->Size = sizeof(JdxDebugResult);
        FFltDebug(record.get(), text.c_str(), showAll ? 1 : 0);
        const int items = std::clamp(record->ItemCount, 0, JDX_DEBUG_MAX_ITEMS);
        for (int i = 0; i < items; ++i) {
            const JdxOneDebugResult& item = record->Items[i];
            result.AddItem(Field(item.Cond), Field(item.Value), item.Failed != 0 ? 1 : 0);
        }
        result.Info = Field(record->Info);
        result.ErrCount = record->ErrCount;
        result.SupErrCount = record->SupErrCount;
        return;
    }
    if (FDebug)
        result.Info = Answer(FDebug(text.c_str(), showAll ? 1 : 0));
}

bool TDllFilterBase::Edit(const TFilterEditors& editors) {
    Notify();
    if (!FOpen)
        return false;
    if (FWrapper)
        FWrapper->SetDialogs(&editors.PluginDialogs);
    const bool confirmed = FOpen(0) != 0;
    if (FWrapper)
        FWrapper->SetDialogs(nullptr);
    if (!confirmed)
        return false;
    if (FGetFilterStr)
        FCondition = Answer(FGetFilterStr());
    return true;
}

bool TDllFilterBase::Prepare() {
    Notify();
    return !FPrepareDll || FPrepareDll() != 0;
}

TDllFilter::TDllFilter(TSession& session, const std::string& name,
                       const std::filesystem::path& file)
    : TDllFilterBase(session, name, file) {
    LoadPlugin();
}

bool TDllFilter::LoadPlugin() {
    const std::string digest = TPluginRegistry(FSession).RecordedDigest(FName);
    if (digest.empty()) {
        FSession.Prompt().ShowInfo(PluginNotRegisteredText(FFileName));
        return false;
    }
    TPluginLoadError error = TPluginLoadError::None;
    FLibrary = TPluginLibrary::Open(FFileName, digest, error, nullptr);
    if (!FLibrary) {
        FSession.Prompt().ShowInfo(error == TPluginLoadError::DigestMismatch
                                       ? PluginChangedText(FFileName)
                                       : PluginNotLoadedText(FFileName));
        return false;
    }
    BindExports();
    return true;
}

} // namespace jdx
