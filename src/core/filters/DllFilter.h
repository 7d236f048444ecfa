#pragma once
// A filter whose test lives in a plug-in library: the operations of TFilter are forwarded
// to the library's exports (each may be absent) and the library gets the host's services.
#include "core/filters/Filter.h"
#include "core/filters/PluginLibrary.h"
#include "core/filters/PluginWrapper.h"

#include <filesystem>
#include <memory>

namespace jdx {

inline constexpr const char* DefaultPluginName = "过滤插件";

class TDllFilterBase : public TFilter {
public:
    TDllFilterBase(TSession& session, const std::string& name, const std::filesystem::path& file);
    ~TDllFilterBase() override;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    // The plug-in's own editor; the dialogs it opens are those of editors.
    bool Edit(const TFilterEditors& editors) override;
    bool Available() override { return true; }
    bool Prepare() override;
    // A library's LtcExecute may keep state between calls: the run stays on one thread.
    bool ConcurrentSafe() const override { return false; }

    virtual bool LoadPlugin() = 0;

    std::filesystem::path FFileName;

protected:
    // Resolves the exports of the loaded library and hands it the host's services.
    void BindExports();
    void Notify();

    std::unique_ptr<TPluginLibrary> FLibrary;
    std::unique_ptr<TWrapper> FWrapper;
    JdxLtcExecuteFn FExecute = nullptr;
    JdxLtcDebugFn FDebug = nullptr;
    JdxLtcFltDebugFn FFltDebug = nullptr;
    JdxLtcOpenFn FOpen = nullptr;
    JdxLtcPrepareFn FPrepareDll = nullptr;
    JdxSetLotInfoFn FSetLotInfo = nullptr;
    JdxGetFilterStrFn FGetFilterStr = nullptr;
    JdxSetFilterStrFn FSetFilterStr = nullptr;
    JdxSetIIWrapperFn FSetWrapper = nullptr;
};

class TDllFilter : public TDllFilterBase {
public:
    // Loads the library at once; a library that fails keeps the filter without exports,
    // which then keeps every ticket.
    TDllFilter(TSession& session, const std::string& name, const std::filesystem::path& file);
    // Loads the file only when its bytes are those recorded when it was registered.
    bool LoadPlugin() override;
};

} // namespace jdx
