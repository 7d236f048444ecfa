#include "core/filters/Filter.h"

#include "core/filters/TicketBlock.h"
#include "core/shell/TextUtil.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace jdx {
namespace {

[[noreturn]] void NoTest(const TFilter& filter) {
    throw std::logic_error("filter \"" + filter.FName + "\" has no test");
}

// Both bounds belong to the window: 1-3 accepts 1 and 3 and rejects 0 and 4.
bool Outside(int value, int minimum, int maximum) {
    return value < minimum || value > maximum;
}

} // namespace

// Each character is replaced in place, so the length stays the same: "a\r\nb" becomes "a;\x07b".
// An LF without a CR before it is kept.
std::string ToOneLine(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '\r')
            continue;
        out[i] = ';';
        if (i + 1 < out.size() && out[i + 1] == '\n')
            out[++i] = '\x07';
    }
    return out;
}

std::string FromOneLine(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] != ';')
            continue;
        out[i] = '\r';
        if (i + 1 < out.size() && out[i + 1] == '\x07')
            out[++i] = '\n';
    }
    return out;
}

TFilter::TFilter(TSession& session) : FSession(session) {}
TFilter::~TFilter() = default;

int TFilter::ErrorCount(std::string_view) {
    NoTest(*this);
}
void TFilter::Debug(std::string_view, bool, TDebugResult&) {
    NoTest(*this);
}
bool TFilter::Edit(const TFilterEditors& editors) {
    const TFilterEditor* editor = editors.Find(FName);
    return editor && (*editor)(*this);
}
bool TFilter::Available() {
    return true;
}
bool TFilter::Prepare() {
    NoTest(*this);
}
int TFilter::ErrorCountEx(std::string_view ticket, std::string_view) {
    return ErrorCount(ticket);
}
int TFilter::BatchAide(std::vector<std::string>&, TBatFltSet&) {
    return 0;
}
void TFilter::ErrorCounts(std::string_view ticket, int& count, int&) {
    count = ErrorCount(ticket);
}
void TFilter::BlockErrorCounts(const TTicketBlock& block, std::span<const uint8_t> which,
                               int* counts) {
    TByteArrayChip& current = CurTicket();
    for (const uint8_t i : which) {
        current = block.Numbers(i);
        counts[i] = ErrorCount(block.Text(i));
    }
}

bool TFilter::ResetAndPrepare() {
    // Cleared before Prepare, since a window line read there through ParseErrLine has to survive.
    // The second window is not reset.
    FErrOn = false;
    FErrMin = 0;
    FErrMax = 0;
    return Prepare();
}

// The letter is matched in either case, the character after it is skipped, and the first dash
// separates the bounds: "e:1-3" gives 1 and 3. Without a dash, on keeps its old value; with a bad
// number it is already true although the answer is false.
bool TFilter::ParseWindowLine(std::string_view line, bool& on, int32_t& minimum, int32_t& maximum,
                              char letter) {
    const size_t dash = line.find('-');
    if (dash == std::string_view::npos)
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    on = !line.empty() && lower(line[0]) == lower(letter);
    if (!on)
        return false;
    // The bounds are taken one after the other: a bad maximum keeps the minimum just read.
    const std::string_view lowText = dash > 2 ? line.substr(2, dash - 2) : std::string_view();
    return ParseInt(lowText, minimum) && ParseInt(line.substr(dash + 1, 9), maximum);
}

bool TFilter::ParseErrLine(std::string_view line) {
    return ParseWindowLine(line, FErrOn, FErrMin, FErrMax, 'E');
}

// With window 1-2, counts 0 and 3 give 1 and count 2 gives 0; with no window, any count from 1 up
// gives 1. HardFail passes unchanged, so no window can tolerate it.
int TFilter::NormalizeCount(int count) const {
    if (count == HardFail)
        return HardFail;
    if (FErrOn)
        return Outside(count, FErrMin, FErrMax) ? 1 : 0;
    return count >= 1 ? 1 : 0;
}

namespace {

// Copies the text into the string, in its room when it fits.
void SetText(std::string& to, std::string_view from) {
    if (to.size() != from.size())
        to.resize(from.size());
    if (!from.empty())
        std::memcpy(to.data(), from.data(), from.size());
}

} // namespace

void TDebugResult::AddItem(std::string_view cond, std::string_view value, int32_t failed) {
    if (FAdded < FHeld && FAdded < Items.size()) {
        TOneDebugResult& item = Items[FAdded];
        SetText(item.Cond, cond);
        SetText(item.Value, value);
        item.Failed = failed;
    } else {
        Items.push_back({std::string(cond), std::string(value), failed});
    }
    ++FAdded;
}

void TDebugResult::AddItem(std::string_view cond, int value, int32_t failed) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    AddItem(cond, std::string_view(text, static_cast<size_t>(end - text)), failed);
}

void TDebugResult::BeginItems() {
    FHeld = Items.size();
    FAdded = 0;
}

void TDebugResult::EndItems() {
    const size_t held = std::min(FHeld, Items.size());
    if (FAdded < held)
        Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(FAdded),
                    Items.begin() + static_cast<std::ptrdiff_t>(held));
    FHeld = FAdded = 0;
}

void TFilter::DebugTicket(std::string_view ticket, bool showAll, TDebugResult& result) {
    result.BeginItems();
    result.ErrCount = 0;
    result.SupErrCount = 0;
    result.Info.clear();
    result.Remark.clear();
    Debug(ticket, showAll, result);
    result.EndItems();
    if (!result.Remark.empty())
        return;
    result.FilterName = FName;
    const int sup = result.SupErrCount;
    const int err = result.ErrCount;
    if (sup > 0 && (!FSupErrOn || sup > FSupErrMax))
        result.Killed = 1;
    else if (FErrOn)
        result.Killed = Outside(err, FErrMin, FErrMax) ? 1 : 0;
    else
        result.Killed = err > 0 ? 1 : 0;
    if (FErrOn && FSupErrOn)
        result.Killed = Outside(sup, FSupErrMin, FSupErrMax) ? 1 : 0;
    if (result.FilterName == "常规过滤")
        result.Killed = err;
    // Appended in place: the result's strings keep their room from ticket to ticket.
    std::string& remark = result.Remark;
    const auto window = [&remark](const char* name, int32_t minimum, int32_t maximum) {
        remark += name;
        remark += ':';
        remark += std::to_string(minimum);
        remark += '-';
        remark += std::to_string(maximum);
    };
    if (FErrOn)
        window("本容", FErrMin, FErrMax);
    else
        remark += "本容(无)";
    if (FErrOn && FSupErrOn)
        window("<br>超容", FSupErrMin, FSupErrMax);
    else
        remark += "<br>超容(无)";
}

// Inside its window a count becomes 0; outside it stays, but a 0 is raised to 1 so that the breach
// still shows. With window 1-2, counts 0, 2 and 5 become 1, 0 and 5. The second count matters only
// while its window is on.
int TFilter::AssistVerdict(std::string_view ticket) {
    int count = 0;
    int supCount = 0;
    ErrorCounts(ticket, count, supCount);
    if (FErrOn)
        count = !Outside(count, FErrMin, FErrMax) ? 0 : (count == 0 ? 1 : count);
    if (!FSupErrOn || !Outside(supCount, FSupErrMin, FSupErrMax))
        supCount = 0;
    else if (supCount == 0)
        supCount = 1;
    const int sum = count + supCount;
    return sum > 1 && FNormalize ? 1 : sum;
}

// The opened windows stay set after the call, and the minimums are not touched. Mode 2 still runs
// the count before answering 0.
int TFilter::ProbeCount(std::string_view ticket, std::string_view extra, int mode) {
    FErrOn = true;
    FErrMax = 2147483647;
    FSupErrOn = true;
    FSupErrMax = 2147483647;
    const int count = ErrorCountEx(ticket, extra);
    return mode == 2 ? 0 : count;
}

// An override of BatchAide reached through here can rely on at least one sample.
int TFilter::RunBatchAide(std::vector<std::string>& lines, TBatFltSet& set) {
    return set.Samples.empty() ? 0 : BatchAide(lines, set);
}

} // namespace jdx
