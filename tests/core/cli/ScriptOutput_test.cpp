// What jdx-cli gives scripts: --json documents with the same data as the text, --header
// lines, "-" as the standard input and output, and refusals that say what would make the
// command work.
#include "core/cli/CliTestSupport.h"
#include "support/JsonReader.h"

#include <functional>

namespace jdx::testing {
namespace {

// The sample lottery with a bet that wins every level class of 2026151
// ("02 05 09 13 16 27 28 + 12").
class TScriptCli : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        ASSERT_EQ(Run("bet --compound \"01 02 03 04 05 09 13 16 27 28\"").Status, 0);
    }

    std::string Filters() const { return File("examples/sample-filters.flt"); }

    // Runs args and parses the document it prints (a failed parse fails the test).
    TJson Document(const std::string& args) {
        const TRun run = Run(args);
        EXPECT_EQ(run.Status, 0) << args << "\n" << run.Err;
        EXPECT_EQ(run.Err, "") << args;
        try {
            return TJson::Parse(run.Out);
        } catch (const std::exception& error) {
            ADD_FAILURE() << args << ": " << error.what() << "\n" << run.Out;
            return {};
        }
    }
};

std::string Join(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : "\t") + field;
    return line + "\n";
}

std::string TwoDigits(const TJson& number) {
    return (number.Int() < 10 ? "0" : "") + number.Text();
}

std::string Rule(const TJson& rule) {
    return rule["codeMin"].Text() + "-" + rule["codeMax"].Text() + "\t" + rule["codeCount"].Text() +
           "\t" + rule["drawBase"].Text() + "+" + rule["drawSpecial"].Text();
}

// Each document, written back as the text of the same command: the two carry the same data.
struct TSameData {
    std::string Args;
    std::function<std::string(const TJson&)> Text;
};

TEST_F(TScriptCli, JsonCarriesWhatTheTextShows) {
    const std::string filters = Filters();
    const TSameData cases[] = {
        {"info",
         [](const TJson& doc) {
             return Join({"lottery", doc["lottery"]["id"].Text(), doc["lottery"]["name"].Text()}) +
                    "rule\t" + Rule(doc["rule"]) + "\n" + Join({"issue", doc["issue"].Text()}) +
                    Join({"home", doc["home"].Text()}) + Join({"workdir", doc["workDir"].Text()}) +
                    Join({"tickets", doc["tickets"].Text()});
         }},
        {"lottery list",
         [](const TJson& doc) {
             std::string text;
             for (size_t i = 0; i < doc["lotteries"].Size(); ++i) {
                 const TJson& lot = doc["lotteries"][i];
                 text += Join({lot["id"].Text(), lot["name"].Text(), Rule(lot["rule"])});
             }
             return text;
         }},
        // Up to issues not drawn yet (null numbers).
        {"draws list --from 2026148 --to 2026155",
         [](const TJson& doc) {
             std::string text;
             for (size_t i = 0; i < doc["draws"].Size(); ++i) {
                 const TJson& draw = doc["draws"][i];
                 text += Join({draw["issue"].Text(), draw["date"].Text(), draw["basic"].Text(),
                               draw["special"].Text()});
             }
             return text;
         }},
        {"store page 1",
         [](const TJson& doc) {
             std::string text;
             for (size_t i = 0; i < doc["tickets"].Size(); ++i)
                 text += " " + doc["tickets"][i]["index"].Text() + "=" +
                         doc["tickets"][i]["ticket"].Text() + "\n";
             return text;
         }},
        {"prize --issue 2026151 --rows",
         [](const TJson& doc) {
             std::string text = "本次查询结果如下：\n\n";
             for (size_t i = 0; i < doc["levels"].Size(); ++i) {
                 const TJson& level = doc["levels"][i];
                 text += level["level"].Text() + "  " + level["count"].Text() + " 个，共 " +
                         level["amount"].Text() + " 元\n";
             }
             text += "\n";
             for (size_t i = 0; i < doc["rows"].Size(); ++i) {
                 const TJson& row = doc["rows"][i];
                 text += Join({row["index"].Text(), row["ticket"].Text(), row["level"].Text(),
                               row["bonus"].Text()});
             }
             return text;
         }},
        {"validate --plan " + filters + " --history 2026140 2026151 --efficiency",
         [](const TJson& doc) {
             std::string text;
             for (size_t i = 0; i < doc["filters"].Size(); ++i) {
                 const TJson& row = doc["filters"][i];
                 text += Join({row["filterName"].Text(), row["winnersRemoved"].Text(),
                               row["draws"].Text(), row["storeShare"].Text()});
             }
             return text;
         }},
        {"stat numbers --rows 2-100",
         [](const TJson& doc) {
             std::string text;
             for (size_t i = 0; i < doc["numbers"].Size(); ++i)
                 text += Join(
                     {TwoDigits(doc["numbers"][i]["number"]), doc["numbers"][i]["count"].Text()});
             return text + Join({"总注数", doc["total"].Text()}) +
                    Join({"单式注数", doc["single"].Text()}) +
                    Join({"复式注数", doc["compound"].Text()}) +
                    Join({"总金额", doc["amount"].Text()});
         }},
        {"stat combos 2 --history 2026100 2026151 --nonzero",
         [](const TJson& doc) {
             std::string text;
             for (size_t i = 0; i < doc["combos"].Size(); ++i) {
                 const TJson& row = doc["combos"][i];
                 text += Join({row["index"].Text(), row["numbers"].Text(), row["count"].Text(),
                               row["percent"].Text()});
             }
             return text;
         }},
        {"stat dist 号码和值 --mask YYYYNNN",
         [](const TJson& doc) {
             std::string text;
             for (size_t i = 0; i < doc["values"].Size(); ++i) {
                 const TJson& row = doc["values"][i];
                 text += Join({row["value"].Text(), row["count"].Text(), row["percent"].Text()});
             }
             return text;
         }},
        {"pairs stat --count 3",
         [](const TJson& doc) {
             std::string text;
             for (size_t i = 0; i < doc["tickets"].Size(); ++i)
                 text +=
                     Join({doc["tickets"][i]["ticket"].Text(), doc["tickets"][i]["count"].Text()});
             return text;
         }},
        {"backtest --plan " + File("examples/sample-backtest.byp") +
             " --from 2026148 --to 2026151 --tsv",
         [](const TJson& doc) {
             std::string text;
             for (size_t i = 0; i < doc["issues"].Size(); ++i) {
                 const TJson& row = doc["issues"][i];
                 std::string winners;
                 for (size_t l = 0; l < doc["levels"].Size(); ++l) {
                     const std::string& level = doc["levels"][l].Text();
                     if (row["winners"][level].Int() > 0)
                         winners += (winners.empty() ? "" : ",") + level + "×" +
                                    row["winners"][level].Text();
                 }
                 text += Join({row["issue"].Text(), row["tickets"].Text(), row["cost"].Text(),
                               row["won"].Text(), row["balance"].Text(), winners});
             }
             return text;
         }},
    };
    for (const TSameData& c : cases) {
        const TRun text = Run(c.Args);
        ASSERT_EQ(text.Status, 0) << c.Args << "\n" << text.Err;
        std::string jsonArgs = c.Args;
        if (const size_t tsv = jsonArgs.find(" --tsv"); tsv != std::string::npos)
            jsonArgs.erase(tsv, 6);
        const TJson doc = Document(jsonArgs + " --json");
        if (doc.Kind() != TJson::TKind::Object)
            continue;
        EXPECT_EQ(c.Text(doc), text.Out) << c.Args;
    }
}

TEST_F(TScriptCli, JsonValuesAreTypedAndEscaped) {
    const TJson info = Document("info --json");
    EXPECT_EQ(info["lottery"]["id"].Int(), 99);
    EXPECT_EQ(info["tickets"].Int(), 120);
    EXPECT_EQ(info["issue"].Kind(), TJson::TKind::String); // an issue is a name, not a number
    const TJson draws = Document("draws list --from 2026151 --to 2026152 --json");
    EXPECT_EQ(draws["draws"][0]["issue"].Text(), "2026152");
    EXPECT_TRUE(draws["draws"][0]["basic"].IsNull()); // on sale, not drawn yet
    EXPECT_EQ(draws["draws"][1]["basic"].Text(), "02 05 09 13 16 27 28");
    const TJson page = Document("store page 1 --json");
    EXPECT_EQ(page["pages"].Int(), 1);
    EXPECT_EQ(page["pageSize"].Int(), 1000);
    EXPECT_EQ(page["tickets"].Size(), 120u);
    const TJson prize = Document("prize --issue 2026151 --json"); // the rows come without --rows
    EXPECT_EQ(prize["winners"].Int(), static_cast<int64_t>(prize["rows"].Size()));
    EXPECT_EQ(prize["checked"].Int(), 120);
    EXPECT_EQ(prize["levels"][0]["level"].Text(), "一等奖");
    EXPECT_EQ(prize["levels"][0]["count"].Int(), 1);

    // Quotes, backslashes and control characters of a text are escaped.
    const std::string odd = "a\"b\\c\td.byp";
    std::filesystem::copy_file(Home / "examples/sample-backtest.byp", Home / odd);
    const TJson backtest = Document("backtest --plan '" + (Home / odd).string() +
                                    "' --from 2026150 --to 2026151 --json");
    EXPECT_EQ(backtest["plan"].Text(), (Home / odd).string());
    EXPECT_EQ(backtest["price"].Text(), "2.00");
    EXPECT_EQ(backtest["issues"].Size(), 2u);
    EXPECT_EQ(backtest["summary"]["issues"].Int(), 2);
}

TEST_F(TScriptCli, HeaderNamesTheColumnsOfEveryTable) {
    const std::string filters = Filters();
    const struct {
        std::string Args;
        std::string Header;
    } cases[] = {
        {"validate --plan " + filters + " --ticket \"01 02 03 04 05 06 07\" --tsv",
         "ticket\tfilterName\tcond\tvalue\tmark\tremark\terrCount\tsupErrCount\tkilled\n"},
        {"validate --plan " + filters + " --history 2026140 2026151 --efficiency",
         "filterName\twinnersRemoved\tdraws\tstoreShare\n"},
        {"backtest --plan " + File("examples/sample-backtest.byp") +
             " --from 2026150 --to 2026151 --tsv",
         "issue\ttickets\tcost\twon\tbalance\twinners\n"},
    };
    for (const auto& c : cases) {
        const TRun plain = Run(c.Args);
        const TRun headed = Run(c.Args + " --header");
        ASSERT_EQ(headed.Status, 0) << c.Args << "\n" << headed.Err;
        EXPECT_EQ(headed.Out, c.Header + plain.Out) << c.Args;
        // Without a table to head it is wrong usage.
        const std::string table =
            c.Args.find("--efficiency") != std::string::npos ? " --efficiency" : " --tsv";
        std::string bare = c.Args;
        bare.erase(bare.find(table), table.size());
        EXPECT_EQ(Run(bare + " --header").Status, 2) << bare;
    }
    // The batch report's columns are its plans.
    WriteBytes(Home / "list.byb", (Home / "examples/sample-filters.flt").string() + "\r\n");
    const TRun batch = Run("batch validate " + File("list.byb") + " --store --tsv --header");
    ASSERT_EQ(batch.Status, 0) << batch.Err;
    EXPECT_EQ(batch.Out.substr(0, batch.Out.find('\n') + 1),
              "ticket\tsample-filters.flt\tverdict\tcount\n");
}

TEST_F(TScriptCli, DashIsTheStandardOutputOfAnExport) {
    const std::string tmp = (Home / "tmp").string();
    std::filesystem::create_directory(tmp);
    Environment = "TMPDIR='" + tmp + "' ";
    // The information a run into a file prints goes to stderr when stdout carries the file;
    // a report's path is not printed then.
    const struct {
        std::string ToFile, ToStdout;
        std::string File;
        bool PrintsPath;
    } cases[] = {
        {"store export " + File("s.txt"), "store export -", "s.txt", false},
        {"draws export " + File("d.txt"), "draws export -", "d.txt", false},
        {"draws export --tails " + File("t.txt"), "draws export --tails -", "t.txt", false},
        {"validate --plan " + Filters() + " --store --out " + File("r.htm"),
         "validate --plan " + Filters() + " --store --out -", "r.htm", true},
        {"prize --issue 2026151 --out " + File("p.txt"), "prize --issue 2026151 --out -", "p.txt",
         false},
        {"aide --plan " + Filters() + " --history 2026100 2026151 --out " + File("a.flt"),
         "aide --plan " + Filters() + " --history 2026100 2026151 --out -", "a.flt", false},
    };
    for (const auto& c : cases) {
        const TRun toFile = Run(c.ToFile);
        ASSERT_EQ(toFile.Status, 0) << c.ToFile;
        const TRun run = Run(c.ToStdout);
        ASSERT_EQ(run.Status, 0) << c.ToStdout << "\n" << run.Err;
        EXPECT_EQ(run.Out, ReadBytes(Home / c.File)) << c.ToStdout;
        EXPECT_EQ(run.Err, c.PrintsPath ? "" : toFile.Out) << c.ToStdout;
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << c.ToStdout; // nothing left behind
    }
    // Both the file and the rows would go to stdout.
    for (const char* args :
         {"prize --issue 2026151 --rows --out -", "prize --issue 2026151 --json --out -"})
        EXPECT_EQ(Run(args).Status, 2) << args;
    EXPECT_EQ(Run("validate --plan " + Filters() + " --store --tsv --out -").Status, 2);
    EXPECT_EQ(
        Run("validate --plan " + Filters() + " --history 2026140 2026151 --efficiency --out -")
            .Status,
        2);
}

TEST_F(TScriptCli, DashIsTheStandardInputOfATextImport) {
    WriteBytes(Home / "in.txt", "21 22 23 24 25 26 27\n01 02 03 04 05 06 08\n");
    const TRun imported = Run("store import -", "", Home / "in.txt");
    ASSERT_EQ(imported.Status, 0) << imported.Err;
    EXPECT_EQ(imported.Out, "2\n");
    EXPECT_EQ(Run("store page 1").Out, " 1=21 22 23 24 25 26 27\n 2=01 02 03 04 05 06 08\n");
    WriteBytes(Home / "more.txt", "01 02 03 04 05 06 08\n11 12 13 14 15 16 17\n");
    EXPECT_EQ(Run("store append -", "", Home / "more.txt").Out, "3\n"); // the one not present

    // A binary store cannot come through the stream; the store stays as it was.
    ASSERT_EQ(Run("store export " + File("copy.ssf")).Status, 0);
    const std::string store = Store();
    const TRun binary = Run("store import -", "", Home / "copy.ssf");
    EXPECT_EQ(binary.Status, 1);
    EXPECT_EQ(binary.Err, "标准输入中不是文本：“-”只能读入文本文件（号码、开奖记录），投注结果文件"
                          "（.ssf、.ltc）请给出文件名\n文件：-（标准输入）\n");
    EXPECT_EQ(Store(), store);

    // The draw records go out and come back in: every one of them is there already.
    ASSERT_EQ(Run("draws export " + File("draws.txt")).Status, 0);
    const TRun draws = Run("draws import -", "", Home / "draws.txt");
    EXPECT_EQ(draws.Out.rfind("开奖记录导入完毕，本次共成功导入 0 条记录！\n", 0), 0u) << draws.Out;

    // Where no stream is taken "-" is named as such.
    const TRun plan = Run("plan show -");
    EXPECT_EQ(plan.Status, 1);
    EXPECT_EQ(plan.Err,
              "投注方案调出失败，请检查文件是否正确！\n文件：-（“-”只在导入、导出文本文件时"
              "表示标准输入或标准输出）\n");
}

TEST_F(TScriptCli, RefusalsSayWhatWouldMakeTheCommandWork) {
    const struct {
        std::string Args;
        int Status;
        std::string Err;
    } cases[] = {
        {"bet --compound \"01 02 03\"", 1,
         "执行投注操作时出错或投注结果为0注！\n每注 7 个号码：投注复式至少要有 7 个号码（现有 3 "
         "个）\n"},
        {"bet --compound \"01 02 03\" --mode 分组叠加", 1,
         "对不起，过滤条件设置错误或不完整！\n投注方式“分组叠加”须有投注设置\n"},
        {"bet --position \"01,02,03,04,05,06,07 08\"", 1,
         "对不起，位势选号不能跟缩水投注组合使用！\n位势选号在过滤的原单处理中进行：jdx-cli filter "
         "--plan FILE --regenerate，FILE 中的投注类型为位势选号\n"},
        {"issue 2099001", 1,
         "对不起，当前彩票没有该期号！\n期号：2099001\n当前彩票的期号从 2017061 到 2027009\n"},
        {"prize --issue 2026152", 1,
         "对不起，该期没有开奖号码！\n已开奖的期号从 2017061 到 2026151\n"},
        {"prize --issue 2026151 --level 头奖", 1,
         "对不起，没有这个奖项：头奖\n可查询的奖项：一等奖、二等奖、三等奖、四等奖、五等奖、六等奖"
         "、"
         "七等奖、所有奖项\n"},
        {"validate --plan " + Filters() + " --ticket \"1 2 3 4 5 6 7\"", 1,
         "请录入完整的单式投注结果后执行单注校验！\n单式投注为 7 个两位数的号码，以空格分隔，如“01 "
         "02 03 04 05 06 07”\n"},
        {"backtest --plan " + File("examples/sample-backtest.byp") + " --from 2026152 --to 2026160",
         1, "对不起，2026152 至 2026160 期之间没有开奖记录！\n已开奖的期号从 2017061 到 2026151\n"},
        {"models show 7", 1,
         "对不起，指定的模型不存在！\n“jdx-cli models list”列出全部模型和它们的编号\n"},
        {"store page 2", 2,
         "错误：页码 2 超出范围：投注结果共 1 页（每页 1000 条），页码从 1 到 1\n"},
    };
    for (const auto& c : cases) {
        const TRun run = Run(c.Args);
        EXPECT_EQ(run.Status, c.Status) << c.Args;
        EXPECT_EQ(run.Err.substr(0, c.Err.size()), c.Err) << c.Args;
    }
    // A filter whose condition is wrong is named, and --yes skips it.
    WriteBytes(Home / "bad.flt", "[过滤]\r\n号码和值过滤=K|YYYYYYY:没有的项目:80-150\r\n");
    const TRun bad = Run("filter --plan " + File("bad.flt"));
    EXPECT_EQ(bad.Status, 1);
    EXPECT_EQ(bad.Err, "过滤条件设置错误，过滤操作被取消！\n过滤条件设置错误的是：号码和值过滤\n"
                       "“jdx-cli --yes filter …”忽略设置错误的过滤条件，继续过滤\n");
    EXPECT_EQ(Run("filter --plan " + File("bad.flt"), "--yes").Status, 0);

    // An empty store says so instead of counting 0 pages.
    ASSERT_EQ(Run("store clear").Status, 0);
    const TRun page = Run("store page 0");
    EXPECT_EQ(page.Status, 2);
    EXPECT_EQ(page.Err.substr(0, page.Err.find('\n')),
              "错误：页码 0 超出范围：投注结果中没有投注，只有空的第 1 页");
    EXPECT_EQ(Run("store page 1").Status, 0);
}

} // namespace
} // namespace jdx::testing
