/*
 * Turns the errors and help of CLI11 into Chinese and supplies argument checks to the commands.
 * ParseErrorText finds the command where parsing stopped, ErrorText picks a translator by the
 * class of the error, and UsageErrorText adds the usage line and a hint on help. The translators
 * cut names and values out of the English wording, so they depend on its exact form; a text they
 * don't recognise is passed on behind a general Chinese heading. UseChineseTexts has to run on the
 * root before options and commands are added, since CLI11 copies these settings as they are
 * created.
 */
#include "cli/UsageText.h"

#include "core/shell/TextUtil.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace jdx::cli {
namespace {

// The X of "prefix X suffix"; empty when text is not of that form.
std::string Between(std::string_view text, std::string_view prefix, std::string_view suffix) {
    // The length test keeps prefix and suffix from overlapping and the subtraction below from
    // wrapping. "--plan is required" with an empty prefix and the suffix " is required" gives
    // "--plan". An empty X can't be told from a mismatch, so callers treat both as no match.
    if (text.size() < prefix.size() + suffix.size() || !text.starts_with(prefix) ||
        !text.ends_with(suffix))
        return {};
    return std::string(text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()));
}

// "left SEPARATOR right" split at the first separator; false when it is missing.
bool SplitAt(std::string_view text, std::string_view separator, std::string& left,
             std::string& right) {
    // On failure left and right keep their old contents, so callers may use them only after a true
    // result.
    const size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return false;
    left = std::string(text.substr(0, at));
    right = std::string(text.substr(at + separator.size()));
    return true;
}

std::string FullName(const CLI::App& app) {
    // Climbs to the root and joins the names on the way back, so a nested command reads as it is
    // typed: program, group, command.
    const CLI::App* parent = app.get_parent();
    return parent ? FullName(*parent) + " " + app.get_name() : app.get_name();
}

// The command where parsing stopped: the last one chosen on the command line.
const CLI::App& Deepest(const CLI::App& root) {
    const CLI::App* at = &root;
    // Without an argument get_subcommands returns the commands that were parsed, not all that
    // exist. The loop goes down one level at a time until a command has no chosen one below it.
    for (std::vector<CLI::App*> chosen = at->get_subcommands(); !chosen.empty();
         chosen = at->get_subcommands())
        at = chosen.back();
    return *at;
}

std::string CommandList(const CLI::App& app) {
    std::string list = "可用的命令：";
    // The null filter asks for every defined command, unlike the call without arguments in
    // Deepest.
    for (const CLI::App* sub : app.get_subcommands(nullptr)) {
        std::string name = sub->get_name();
        // Pads short names to ten characters so the descriptions line up; the max keeps a longer
        // name from being cut. Command names are plain ASCII, so bytes equal columns.
        name.resize(std::max<size_t>(name.size(), 10), ' ');
        list += "\n  " + name + "  " + sub->get_description();
    }
    return list;
}

// An unknown or missing command of app, named when there is one.
std::string CommandText(const CLI::App& app, const std::vector<std::string>& given) {
    // A first argument starting with a dash is an option, so no command was typed and there is
    // none to name.
    std::string text = given.empty() || given.front().starts_with("-")
                           ? "缺少命令。"
                           : "“" + given.front() + "”不是 " + FullName(app) + " 的命令。";
    return text + "\n" + CommandList(app);
}

bool HasCommands(const CLI::App& app) {
    return !app.get_subcommands(nullptr).empty();
}

std::string RequiredText(const std::string& what, const CLI::App& app) {
    // Must come before the next test: "A subcommand is required" also ends in " is required" and
    // would be reported as a missing argument called "A subcommand".
    if (HasCommands(app) &&
        (what == "A subcommand is required" ||
         (what.starts_with("Requires at least") && what.ends_with("subcommands"))))
        return CommandText(app, app.remaining());
    // Also serves the commands' own errors: the RequiredError thrown by prize gets the same ending
    // from CLI11, so its two option names come out here.
    if (std::string name = Between(what, "", " is required"); !name.empty())
        return "缺少必需的参数：" + name;
    if (std::string list = Between(what, "Exactly 1 option from [", "]"); !list.empty())
        return "以下参数须给出一个：" + list;
    if (std::string list = Between(what, "At least 1 option from [", "]"); !list.empty())
        return "以下参数至少须给出一个：" + list;
    return "缺少必需的参数：" + what;
}

std::string ExtrasText(const std::string& what, const CLI::App& app) {
    std::string head, extras;
    // The unexpected arguments follow the first colon. Without one the whole text is shown.
    if (!SplitAt(what, ": ", head, extras))
        extras = what;
    // Where a command is expected, a stray word is most likely a mistyped one, so the list of
    // commands is shown. Something with a dash is reported as an extra argument.
    if (HasCommands(app) && !extras.starts_with("-"))
        return CommandText(app, app.remaining());
    return "多余的参数：" + extras;
}

std::string ConversionText(const std::string& what) {
    std::string value, name;
    // Between gives an empty text when the prefix is missing, and SplitAt then fails, so one
    // condition tests both. SplitAt copies its parts, which keeps them valid after the temporary
    // is gone.
    if (SplitAt(Between(what, "The value ", ""), " is not an allowed value for ", value, name))
        return "参数 " + name + " 的值“" + value + "”不正确";
    // Here the name comes before the value, so the outputs are swapped: "Could not convert:
    // --count = abc" gives name "--count" and value "abc".
    if (SplitAt(Between(what, "Could not convert: ", ""), " = ", name, value))
        return "参数 " + name + " 的值“" + value + "”不正确";
    if (std::string flag = Between(what, "", ": too many inputs for a flag"); !flag.empty())
        return "开关 " + flag + " 不带值";
    return "参数的值不正确：" + what;
}

std::string MismatchText(const std::string& what) {
    std::string expected, rest, name, got;
    // "Expected exactly 2 arguments to --history, got 1" is cut twice: first into "2" and
    // "--history, got 1", then the rest into the name and "1".
    if (SplitAt(Between(what, "Expected exactly ", ""), " arguments to ", expected, rest) &&
        SplitAt(rest, ", got ", name, got))
        return "参数 " + name + " 须给出 " + expected + " 个值，实际给出 " + got + " 个";
    if (SplitAt(what, ": At least ", name, rest) &&
        SplitAt(rest, " required but received ", expected, got))
        return "参数 " + name + " 至少须给出 " + expected + " 个值，实际给出 " + got + " 个";
    if (SplitAt(what, ": At Most ", name, rest) &&
        SplitAt(rest, " required but received ", expected, got))
        return "参数 " + name + " 至多可给出 " + expected + " 个值，实际给出 " + got + " 个";
    // The plain colon also occurs in the two forms above, so this test has to follow them. The
    // ending decides whether it really is a missing value.
    if (SplitAt(what, ": ", name, rest) && rest.ends_with(" missing"))
        return "参数 " + name + " 缺少值";
    return "参数的个数不对：" + what;
}

// CLI11 2.1 gives its errors as English text only: the names and values are taken out of
// that text. The kind is told by the class, as CLI11 names some errors after the command
// that threw them.
std::string ErrorText(const CLI::ParseError& error, const CLI::App& app) {
    const std::string what = error.what();
    std::string left, right;
    if (dynamic_cast<const CLI::RequiredError*>(&error))
        return RequiredText(what, app);
    if (dynamic_cast<const CLI::ExtrasError*>(&error))
        return ExtrasText(what, app);
    // CLI11 puts the option name and a colon before the message, so the errors thrown for "--row"
    // and "--allow" by the pairs commands are split here and keep their Chinese explanation.
    if (dynamic_cast<const CLI::ValidationError*>(&error))
        return SplitAt(what, ": ", left, right) ? "参数 " + left + " 的值不正确：" + right
                                                : "参数的值不正确：" + what;
    if (dynamic_cast<const CLI::ConversionError*>(&error))
        return ConversionText(what);
    // The split is part of the condition: if the wording differs, the error falls through to the
    // general line at the end instead of giving half a message.
    if (dynamic_cast<const CLI::ExcludesError*>(&error) && SplitAt(what, " excludes ", left, right))
        return "参数 " + left + " 与 " + right + " 不能同时使用";
    if (dynamic_cast<const CLI::RequiresError*>(&error) && SplitAt(what, " requires ", left, right))
        return "参数 " + left + " 须与 " + right + " 一同使用";
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        return MismatchText(what);
    return "命令行错误：" + what;
}

// Columns a UTF-8 text takes on a terminal: Chinese characters and full-width
// punctuation (three and four byte sequences) take two.
size_t DisplayWidth(std::string_view text) {
    size_t width = 0;
    // Only the first byte of a character counts; the bytes 0x80 to 0xBF that follow it match no
    // branch and add nothing. "A号" is one byte plus a three-byte character, so its width is 3
    // although it takes 4 bytes.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            width += 1;
        else if (byte >= 0xE0)
            width += 2;
        else if (byte >= 0xC0)
            width += 1;
    }
    return width;
}

// CLI11 pads the option column by bytes; Chinese type names and labels need columns.
class TChineseFormatter : public CLI::Formatter {
public:
    std::string make_option(const CLI::Option* option, bool positional) const override {
        const std::string name =
            "  " + make_option_name(option, positional) + make_option_opts(option);
        const std::string description = make_option_desc(option);
        const size_t column = get_column_width();
        // Measured in columns, while line keeps the bytes. With a column of 34, a name 20 wide
        // gets 14 spaces and the description follows on the same line.
        const size_t width = DisplayWidth(name);
        std::string line = name;
        if (!description.empty()) {
            // A name that fills the column or more sends the description to the next line. The
            // test also protects the subtraction, which is unsigned and would wrap to a huge
            // count.
            line += width >= column ? "\n" + std::string(column, ' ')
                                    : std::string(column - width, ' ');
            // Each line break inside a description is followed by the indent, so its later lines
            // stay in the description column.
            for (const char c : description) {
                line += c;
                if (c == '\n')
                    line += std::string(column, ' ');
            }
        }
        return line + "\n";
    }
};

} // namespace

std::shared_ptr<CLI::Formatter> ChineseFormatter() {
    auto formatter = std::make_shared<TChineseFormatter>();
    // The keys are the words CLI11 looks up when it writes help, so they must match its spelling
    // and case. A word without an entry is printed as it is.
    const std::pair<const char*, const char*> labels[] = {
        {"Usage", "用法"},       {"OPTIONS", "选项"},     {"SUBCOMMAND", "命令"},
        {"SUBCOMMANDS", "命令"}, {"Positionals", "参数"}, {"REQUIRED", "（必需）"},
        {"Env", "环境变量"},     {"Needs", "需要"},       {"Excludes", "互斥"},
        {"TEXT", "文本"},        {"INT", "整数"},         {"UINT", "正整数"},
        {"FLOAT", "数"},
    };
    for (const auto& [key, text] : labels)
        formatter->label(key, text);
    formatter->column_width(34);
    return formatter;
}

void UseChineseTexts(CLI::App& app) {
    app.formatter(ChineseFormatter());
    // Set before the help flag below, which is created with these defaults and so lands in the
    // same group as the other options.
    app.option_defaults()->group("选项");
    app.set_help_flag("-h,--help", "显示本帮助后退出");
}

CLI::App* AddCommand(CLI::App& parent, const std::string& name, const std::string& help) {
    // The parent owns the new command, so the pointer is valid as long as the parent is and must
    // not be deleted.
    CLI::App* command = parent.add_subcommand(name, help);
    command->group("命令");
    // The help flags come from the parent before the option group does.
    for (const char* flag : {"--help", "--help-all"})
        if (CLI::Option* help = command->get_option_no_throw(flag))
            help->group("选项");
    return command;
}

std::string ParseErrorText(const CLI::ParseError& error, const CLI::App& root) {
    // Message and usage line both use the deepest chosen command, so a mistake in a subcommand
    // shows the usage of that one and not of the whole program.
    const CLI::App& app = Deepest(root);
    return UsageErrorText(ErrorText(error, app), app);
}

std::string UsageErrorText(const std::string& message, const CLI::App& app) {
    // The help flag is added to the hint only if the command has one; its name is asked for, not
    // written out here.
    const std::string help = app.get_help_ptr() ? " " + app.get_help_ptr()->get_name() : "";
    return "错误：" + message + "\n" + UsageLine(app) + "运行“" + FullName(app) + help +
           "”查看帮助。\n";
}

CLI::Validator IssueArgument() {
    return CLI::Validator(
        [](std::string& issue) {
            // Accepts 1 to 16 digits and nothing else, so signs, spaces and an empty text fail.
            // The issue stays a text, with leading zeros kept. For CLI11 an empty return means
            // accepted and any other text is the error message.
            const bool digits = !issue.empty() && issue.size() <= 16 &&
                                issue.find_first_not_of("0123456789") == std::string::npos;
            return digits ? std::string()
                          : "“" + issue + "”不是期号，期号只由数字组成（如 2026152）";
        },
        "", "期号");
}

CLI::Validator NumberArgument(const std::string& what, int low, int high) {
    // The lambda runs later, during parsing, so what and the limits are captured by value; a
    // reference to what could outlive its string.
    return CLI::Validator(
        [what, low, high](std::string& text) {
            int value = 0;
            // The range is tested only if the text parsed as a number. With limits 1 and 3, "3"
            // passes, while "4" and "x" give the same message.
            return ParseInt(text, value) && value >= low && value <= high
                       ? std::string()
                       : what + "“" + text + "”不在 " + std::to_string(low) + " 到 " +
                             std::to_string(high) + " 之间";
        },
        "");
}

std::string UsageLine(const CLI::App& app) {
    // Built on the first call and kept for the rest of the run. Using it directly gives a Chinese
    // usage line whatever formatter the command itself has.
    static const std::shared_ptr<CLI::Formatter> formatter = ChineseFormatter();
    return formatter->make_usage(&app, FullName(app));
}

} // namespace jdx::cli
