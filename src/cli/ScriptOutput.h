#pragma once
// The output forms for scripts that several commands share: --json (one JSON document,
// its keys in docs/CLI.md) and --header (the column names as the first line of a
// tab-separated table).
#include "cli/JsonWriter.h"
#include "core/lottery/LotteryDef.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace jdx::cli {

// --json; excludes the tab-separated form tsv when there is one.
CLI::Option* AddJsonFlag(CLI::App& command, bool& json, CLI::Option* tsv = nullptr);
// --header, which needs one of tables (--tsv, --efficiency): a usage error otherwise, found
// while parsing.
CLI::Option* AddHeaderFlag(CLI::App& command, bool& header, std::vector<CLI::Option*> tables);

// The pieces several documents hold: {"id", "name"} of a lottery, and its basic rule
// {"codeMin", "codeMax", "codeCount", "drawBase", "drawSpecial"}.
void JsonLottery(TJsonWriter& json, const TLotteryInfo& lottery);
void JsonRule(TJsonWriter& json, const TLotteryInfo& lottery);

// Fields joined by tabs.
std::string TabLine(const std::vector<std::string>& fields);
// The header line of a table when header is set.
void PrintHeader(bool header, const std::vector<std::string>& columns);

} // namespace jdx::cli
