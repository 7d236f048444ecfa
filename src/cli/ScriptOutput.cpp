#include "cli/ScriptOutput.h"

#include "cli/Command.h"

namespace jdx::cli {

CLI::Option* AddJsonFlag(CLI::App& command, bool& json, CLI::Option* tsv) {
    CLI::Option* flag =
        command.add_flag("--json", json, "输出一个 JSON 文档（键名见 docs/CLI.md）");
    if (tsv) {
        flag->excludes(tsv);
        tsv->excludes(flag);
    }
    return flag;
}

CLI::Option* AddHeaderFlag(CLI::App& command, bool& header, std::vector<CLI::Option*> tables) {
    std::string names;
    for (const CLI::Option* table : tables)
        names += (names.empty() ? "" : " 或 ") + table->get_name();
    return command.add_flag("--header", header, "与 " + names + " 同用：第一行先输出各列的名称")
        ->each([tables, names](const std::string&) {
            for (const CLI::Option* table : tables)
                if (table->count() > 0)
                    return;
            throw CLI::RequiresError("--header", names);
        });
}

void JsonLottery(TJsonWriter& json, const TLotteryInfo& lottery) {
    json.Object().Key("id").Int(lottery.LotteryID).Key("name").String(lottery.LotteryName).End();
}

void JsonRule(TJsonWriter& json, const TLotteryInfo& lottery) {
    const TLotBaseRule& rule = lottery.RuleA;
    json.Object().Key("codeMin").Int(rule.CodeMin).Key("codeMax").Int(rule.CodeMax);
    json.Key("codeCount").Int(rule.CodeCount).Key("drawBase").Int(rule.KjBaseCodeCount);
    json.Key("drawSpecial").Int(rule.KjSpecCodeCount).End();
}

std::string TabLine(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : "\t") + field;
    return line;
}

void PrintHeader(bool header, const std::vector<std::string>& columns) {
    if (header)
        PrintInfo(TabLine(columns));
}

} // namespace jdx::cli
