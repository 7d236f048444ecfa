// The batch filter dialogs and the model manager reached from the assembled window.
#include "MainFixture.h"

#include "core/filters/BatchFltFactory.h"
#include "core/filters/FltModel.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/BatchCommands.h"
#include "ui/filters/frmBatBatFlt.h"
#include "ui/filters/frmBatFltSet.h"
#include "ui/filters/frmBatchFlt.h"
#include "ui/filters/frmBatchFltValidate.h"
#include "ui/filters/frmCommFlt.h"
#include "ui/filters/frmFltModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <fstream>

using namespace jdx;
using namespace jdx::ui;

namespace {

class BatchModelsTest : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        // "01 02 03 04 05 06 NN": sums 21 + NN; odd counts 3 or 4.
        WriteStore(Tickets(10));
        Main->RefreshResultList();
        Plan("low.flt", "号码和值:20-30;"); // removes NN above 09
        Plan("even.flt", "奇号个数:0-3;");  // removes odd NN
    }
    std::string Path(const char* name) const { return (Home / name).string(); }
    void Plan(const char* name, const std::string& condition) const {
        std::ofstream(Home / name, std::ios::binary)
            << "[过滤]\r\n常用过滤=" << condition << "\r\n\r\n[容错]\r\n常用过滤=\r\n"
            << "高级过滤=\r\n总容错=N|0-0\r\n";
    }
    // The next "添加文件" chooses these files.
    void Choose(QStringList files) {
        Hooks.OpenFiles = [files](QWidget*, const QString&, const QString&) { return files; };
    }
    static void Tick(TfrmBaseBatchFlt* dialog) {
        auto* list = dialog->findChild<QListWidget*>("lstFileList");
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Checked);
    }
    static void SetWindow(TfrmBaseBatchFlt* dialog, int low, int high) {
        dialog->findChild<QCheckBox*>("chkCanErr")->setChecked(true);
        dialog->findChild<QSpinBox*>("edtCanErr1")->setValue(low);
        dialog->findChild<QSpinBox*>("edtCanErr2")->setValue(high);
    }
    static void Press(QWidget* dialog, const char* name) {
        dialog->findChild<QAbstractButton*>(name)->click();
    }
};

TEST_F(BatchModelsTest, BatchOfPlansRunsKeepsItsListAndUndoes) {
    const auto before = ReadStore();
    Choose({QString::fromStdString(Path("low.flt")), QString::fromStdString(Path("even.flt"))});
    OnDialog<TfrmBatchFlt>([](TfrmBatchFlt* dialog) {
        Press(dialog, "btnAddFile");
        EXPECT_EQ(dialog->findChild<QLabel*>("lblFileCount")->text(), "0/2");
        Tick(dialog);
        SetWindow(dialog, 0, 1);
        Press(dialog, "btnOK");
        dialog->reject();
    });
    Trigger("actBatchFilter");
    // 0-1 over two ticked plans: only tickets both remove (odd NN above 09) go.
    const std::vector<std::string> kept = {before[0], before[1], before[2], before[3],
                                           before[5], before[7], before[9]};
    EXPECT_EQ(ReadStore(), kept);
    ASSERT_FALSE(Prompt.Messages.empty());
    EXPECT_TRUE(Prompt.Messages.back().Text.starts_with("过滤前为：10 注。\r\n过滤后为：7 注。"));
    TPlanList last;
    ASSERT_TRUE(last.Load(Workspace->Home().Work(LastBatchList)));
    EXPECT_TRUE(last.WindowOn);
    EXPECT_EQ(last.Projects.size(), 2u);
    ASSERT_TRUE(Main->Action("actUnDo")->isEnabled());
    Trigger("actUnDo");
    EXPECT_EQ(ReadStore(), before);

    // A second opening shows the last list; adding a listed file asks first.
    Choose({QString::fromStdString(Path("low.flt"))});
    Prompt.FallbackAnswer = TMsgButton::No;
    OnDialog<TfrmBatchFlt>([](TfrmBatchFlt* dialog) {
        Press(dialog, "btnAddFile");
        EXPECT_EQ(dialog->findChild<QListWidget*>("lstFileList")->count(), 2);
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("chkCanErr")->isChecked());
        dialog->reject();
    });
    Trigger("actBatchFilter");
    EXPECT_NE(Prompt.Messages.back().Text.find("该过滤方案文件已经存在"), std::string::npos);
}

TEST_F(BatchModelsTest, AddingFilesOffersThePlansTheProgramSaves) {
    const auto before = ReadStore();
    // A plan as "保存投注方案" writes it: the bet section, then the filter sections.
    std::ofstream(Home / "low.byp", std::ios::binary)
        << "[投注]\r\n彩票期号=2026001\r\n投注复式=01 02 03 04 05 06 07 08\r\n"
        << "投注方式=全排列\r\n\r\n[过滤]\r\n常用过滤=号码和值:20-30;\r\n\r\n[容错]\r\n"
        << "常用过滤=\r\n高级过滤=\r\n总容错=N|0-0\r\n";
    QString offered;
    Hooks.OpenFiles = [&](QWidget*, const QString& filter, const QString&) {
        offered = filter;
        return QStringList{QString::fromStdString(Path("low.byp"))};
    };
    OnDialog<TfrmBatchFlt>([](TfrmBatchFlt* dialog) {
        Press(dialog, "btnAddFile");
        Tick(dialog);
        Press(dialog, "btnOK");
        dialog->reject();
    });
    Trigger("actBatchFilter");
    EXPECT_TRUE(offered.startsWith("投注方案文件(*.byp)|*.byp|")) << offered.toStdString();
    EXPECT_TRUE(offered.endsWith("|所有文件(*)|*")) << offered.toStdString();
    // The plan's filters ran: NN above 09 went.
    EXPECT_EQ(ReadStore(), std::vector<std::string>(before.begin(), before.begin() + 3));
}

TEST_F(BatchModelsTest, ValidationWindowReportsPlansPerTicket) {
    const auto before = ReadStore();
    Choose({QString::fromStdString(Path("low.flt")), QString::fromStdString(Path("even.flt"))});
    std::string report;
    OnDialog<TfrmBatchFlt>([&report](TfrmBatchFlt* dialog) {
        Press(dialog, "btnAddFile");
        // Nested handler: the validation window opens from a button of the batch dialog, so it is
        // registered while that dialog is already running.
        OnDialog<TfrmBatchFltValidate>([&report](TfrmBatchFltValidate* window) {
            EXPECT_EQ(window->windowTitle(), "批量方案过滤校验");
            window->RunValidation(1);
            // Copied out as text before the second validation, and checked only after both windows
            // are gone.
            report = window->web1->toPlainText().toStdString();
            // Two numbers are not a whole ticket, so the single-ticket validation must refuse with
            // a message.
            window->edtAChip->setText("01 02");
            window->RunValidation(0);
            window->reject();
        });
        Press(dialog, "btnFltValidate");
        dialog->reject();
    });
    Trigger("actBatchFilter");
    EXPECT_NE(report.find("博远网金鼎星过滤软件批量方案过滤校验结果"), std::string::npos) << report;
    EXPECT_NE(report.find("01 02 03 04 05 06 16"), std::string::npos);
    EXPECT_EQ(Prompt.Messages.back().Text, "请录入完整的单式投注结果后执行单注校验！");
    EXPECT_EQ(ReadStore(), before);
}

TEST_F(BatchModelsTest, BatchOfBatchesUndoes) {
    const auto before = ReadStore();
    // The outer parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    ASSERT_TRUE((TPlanList{false, 0, 0, {{Path("low.flt"), true}}}).Save(Home / "low.byb"));
    Choose({QString::fromStdString(Path("low.byb"))});
    OnDialog<TfrmBatBatFlt>([](TfrmBatBatFlt* dialog) {
        Press(dialog, "btnAddFile");
        Press(dialog, "btnOK");
        dialog->reject();
    });
    Trigger("actBatchBatchFilter");
    // Only the sums 28, 29 and 30 pass low.flt, that is NN 07 to 09.
    EXPECT_EQ(ReadStore().size(), 3u);
    Trigger("actUnDo");
    EXPECT_EQ(ReadStore(), before);
}

TEST_F(BatchModelsTest, ModelsAreAddedListedAndLoaded) {
    ASSERT_TRUE(Workspace->OpenDatabase());
    const QString name = "引号'\";DROP TABLE Sys_FltModel;--";
    Hooks.AskModelName = [name](QWidget*, QString& answer) {
        answer = "  " + name + " ";
        return true;
    };
    Find<QCheckBox>("chkTotalErr")->setChecked(true);
    Click("RzBitBtn2");
    EXPECT_EQ(Prompt.Messages.back().Text, "过滤模型保存成功，感谢使用！");
    Click("RzBitBtn2");
    EXPECT_EQ(Prompt.Messages.back().Text, "模型名称已经存在，请输入其他的模型名称加入！");
    const TArrFltModel models = TFltModel::ListModels(Workspace->Lottery());
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0].ModelName, name.toStdString());

    Find<QCheckBox>("chkTotalErr")->setChecked(false);
    OnDialog<TfrmFltModel>([name](TfrmFltModel* manager) {
        auto* list = manager->findChild<QTreeWidget*>("lvwRec");
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(1), name);
        list->setCurrentItem(list->topLevelItem(0));
        manager->btnLoadModelClick();
    });
    Click("RzBitBtn7");
    EXPECT_TRUE(Find<QCheckBox>("chkTotalErr")->isChecked());
    Workspace->CloseDatabase();
}

// Pictures for the documentation, written only on request:
//   xvfb-run test_ui_main --gtest_also_run_disabled_tests --gtest_filter='*Shot*'
TEST_F(BatchModelsTest, DISABLED_Shots) {
    ASSERT_TRUE(Workspace->OpenDatabase());
    const QString dir = qEnvironmentVariableIsEmpty("JDX_SHOT_DIR")
                            ? QString(".")
                            : qEnvironmentVariable("JDX_SHOT_DIR");
    const auto shoot = [&dir](QWidget& widget, const char* file) {
        widget.show();
        QTest::qWait(200);
        EXPECT_TRUE(widget.grab().save(dir + "/" + file));
    };
    TfrmBatchFlt batch(*Workspace, Hooks, {}, Main.get());
    Choose({QString::fromStdString(Path("low.flt")), QString::fromStdString(Path("even.flt"))});
    batch.show();
    Press(&batch, "btnAddFile");
    Tick(&batch);
    SetWindow(&batch, 0, 1);
    shoot(batch, "batch-filter.png");
    for (const char* model : {"稳健型 30选7", "冷热号+和值"})
        TFltModel::AddModel(Workspace->Lottery(), model,
                            "[过滤]\r\n常用过滤=号码和值:80-140;奇号个数:2-5;\r\n",
                            Workspace->Clock().Now());
    TfrmFltModel manager(*Workspace, Main.get());
    shoot(manager, "model-manager.png");
    TfrmFltModelDetail detail("稳健型 30选7",
                              "[过滤]\r\n常用过滤=号码和值:80-140;奇号个数:2-5;\r\n号码个数过滤="
                              "E|0-1;\x07"
                              "D|12345|1-3\r\n[容错]\r\n常用过滤=奇号个数|\r\n"
                              "高级过滤=号码个数过滤|\r\n总容错=Y|0-1\r\n",
                              Main.get());
    shoot(detail, "model-detail.png");
    TfrmBatchFltValidate validation(*Workspace, Hooks, batch.List(), Main.get());
    validation.RunValidation(1);
    shoot(validation, "batch-validate.png");
    ASSERT_TRUE(Workspace->SwitchLottery(99)); // the sample lottery has a drawn history
    TfrmBatFltSet aide(*Workspace, Hooks, Main.get());
    aide.show();
    shoot(aide, "batch-aide.png");
    Workspace->CloseDatabase();
}

} // namespace

namespace {

// A plain MainFixture, as this test needs neither the ten tickets nor the plan files.
class AideDialogTest : public MainFixture {};

TEST_F(AideDialogTest, DrawsOfTheHistoryPageKeepTheirIssuesInEitherOrder) {
    ASSERT_TRUE(Workspace->OpenDatabase());
    ASSERT_TRUE(Workspace->SwitchLottery(99)); // the sample lottery has a drawn history
    TfrmBatFltSet dialog(*Workspace, Hooks, Main.get());
    dialog.show();
    dialog.pageChip->setCurrentIndex(0);
    for (const auto& [first, second] : {std::pair("2026140", "2026151"), {"2026151", "2026140"}}) {
        dialog.cbxIssueMin->setCurrentText(first);
        dialog.cbxIssueMax->setCurrentText(second);
        dialog.btnRefreshKjClick();
        const std::vector<TAideDraw> samples = dialog.Samples();
        ASSERT_EQ(samples.size(), 12u);
        for (const TAideDraw& sample : samples)
            EXPECT_EQ(sample.KjCode,
                      Workspace->Lottery().GetResultBefore(99, sample.Issue, 0, false));
        const TBatFltSet set = MakeAideSet(samples, false, 100, first, second);
        EXPECT_EQ(set.IssueFrom, "2026140");
        EXPECT_EQ(set.SampleIssues.size(), 12u);
    }
    // Typed samples carry no issue.
    dialog.pageChip->setCurrentIndex(1);
    dialog.AddTicket("01 02 03 04 05 06 07");
    EXPECT_TRUE(MakeAideSet(dialog.Samples(), false, 100, "", "").SampleIssues.empty());
    Workspace->CloseDatabase();
}

TEST_F(AideDialogTest, CommonFilterRowsTakeTheirRangesFromTypedSamples) {
    auto* frame = Main->findChild<TfrmCommFltBase*>();
    ASSERT_NE(frame, nullptr);
    frame->SetConditionText("号码和值:21-203;");
    OnDialog<TfrmBatFltSet>([this](TfrmBatFltSet* dialog) {
        dialog->pageChip->setCurrentIndex(1);
        dialog->btnOKClick(); // no samples yet
        EXPECT_EQ(Prompt.Messages.back().Text, "对不起，开奖号码不能为空！");
        std::ofstream(Home / "bad.txt", std::ios::binary) << "01 02\r\nabc\r\n";
        dialog->ImportFile(QString::fromStdString((Home / "bad.txt").string()));
        EXPECT_EQ(dialog->lstChip->count(), 0);
        EXPECT_EQ(Prompt.Messages.back().Text, "对不起，要导入的文件中没有任何合法的单式结果！");
        std::ofstream(Home / "samples.txt", std::ios::binary)
            << "01 02 03 04 05 06 07\r\nnot a ticket\r\n"
               "10 11 12 13 14 15 16\r\n";
        dialog->ImportFile(QString::fromStdString((Home / "samples.txt").string()));
        EXPECT_EQ(dialog->lstChip->count(), 2);
        EXPECT_EQ(Prompt.Messages.back().Text, "文件导入完毕，本次共导入合法单式结果 2 条！");
        dialog->AddTicket("03,05,07,09,11,13,15");
        EXPECT_EQ(dialog->lblChipListInfo->text(), "0/3");
        dialog->btnOKClick();
    });
    Find<QAbstractButton>("btnBatFltAide")->click();
    // The frame shows the aide's 28-91 with the nearest bounds its value lists offer.
    EXPECT_EQ(frame->ConditionText().toStdString(), "号码和值:20-91;");
    EXPECT_EQ(Prompt.Messages.back().Text, "批量过滤助手完成，本次成功更新 1 条过滤条件的参数值！");
    EXPECT_EQ(Workspace->Settings().ReadInteger("BatFltSet", "OverlayRate", 0), 100);
}

} // namespace
