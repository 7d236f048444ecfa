#pragma once
// How a failure travels inside the core: as a value that keeps its reason. A TResult<T> is
// either the value or a TFailure; a command turns a failure into its TCommandResult (the
// message the user sees, the failure's detail kept beside it). Nothing below the command
// layer shows a message or drops a reason.
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <variant>

namespace jdx {

struct TFailure {
    // What went wrong, in the system's words when the layer that failed has such a text
    // (empty when the caller chooses its own).
    std::string Reason;
    // The reason as the layer below told it: the system's error text, SQLite's message, a
    // file name. For logs and tests; never shown as the message itself.
    std::string Detail;
    // The errno of a failed system call (0 when there was none): a full disk is told apart
    // by it.
    int ErrorNumber = 0;

    // The failure of a system call that set errno, about what (a file name).
    static TFailure FromErrno(int errorNumber, const std::string& what = {}) {
        return {{},
                what.empty() ? std::strerror(errorNumber)
                             : what + ": " + std::strerror(errorNumber),
                errorNumber};
    }
};

template <class T> class [[nodiscard]] TResult {
public:
    TResult(T value) : FValue(std::move(value)) {}
    TResult(TFailure failure) : FValue(std::move(failure)) {}

    bool Ok() const { return FValue.index() == 0; }
    explicit operator bool() const { return Ok(); }
    const T& Value() const& { return std::get<0>(FValue); }
    T& Value() & { return std::get<0>(FValue); }
    T&& Value() && { return std::get<0>(std::move(FValue)); }
    const TFailure& Failure() const { return std::get<1>(FValue); }

private:
    std::variant<T, TFailure> FValue;
};

// A step that answers nothing but whether it worked.
template <> class [[nodiscard]] TResult<void> {
public:
    TResult() = default;
    TResult(TFailure failure) : FFailure(std::move(failure)), FOk(false) {}

    bool Ok() const { return FOk; }
    explicit operator bool() const { return FOk; }
    const TFailure& Failure() const { return FFailure; }

private:
    TFailure FFailure;
    bool FOk = true;
};

using TStatus = TResult<void>;

} // namespace jdx
