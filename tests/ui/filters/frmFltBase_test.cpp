#include "FiltersUiFixture.h"

#include "core/shell/ExtIniFile.h"
#include "ui/filters/frmFltBase.h"

#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

using namespace jdx;
using namespace jdx::ui;

namespace {

// Counts the body lines that name a number of the ticket.
class TLineFilter : public TFilter {
public:
    using TFilter::TFilter;
    int ErrorCount(std::string_view) override {
        int count = 0;
        for (const std::string& line : Lines)
            for (uint8_t n : CurTicket())
                if (std::stoi(line) == n)
                    ++count;
        return count;
    }
    void Debug(std::string_view ticket, bool, TDebugResult& result) override {
        // Every line yields an item, matched or not, paired with the first two characters of the
        // ticket; that is where the "05 - 01" in the list text comes from.
        for (const std::string& line : Lines)
            result.Items.push_back({line, std::string(ticket.substr(0, 2)), 0});
        result.ErrCount = ErrorCount(ticket);
    }
    // Splits the condition at CRLF and drops a leading error line. "E|1-2", "05", "07", "09"
    // leaves three lines. False means no body line is left, which the form reports as a condition
    // not set.
    bool Prepare() override {
        // Without this a second Prepare() would add to the lines of the first.
        Lines.clear();
        std::string text = FCondition;
        size_t at = 0;
        while ((at = text.find("\r\n")) != std::string::npos) {
            Lines.push_back(text.substr(0, at));
            text.erase(0, at + 2);
        }
        // The last line carries no CRLF. A text that ends in CRLF must not add an empty line, as
        // std::stoi would throw on it.
        if (!text.empty())
            Lines.push_back(text);
        if (!Lines.empty() && ParseErrLine(Lines.front()))
            Lines.erase(Lines.begin());
        return !Lines.empty();
    }
    std::vector<std::string> Lines;
};

class TTestEditor : public TfrmFltBase {
public:
    TTestEditor(TWorkspace& workspace, const TAppHooks& hooks) : TfrmFltBase(workspace, hooks) {
        Body = new QLineEdit(FilterPage());
        setWindowTitle("测试过滤");
    }
    QString BuildBody() override { return Body->text(); }
    void LoadBody(const QString& text) override { Body->setText(text); }
    QString ExtraText() override { return {}; }
    std::unique_ptr<TFilter> CreateFilter() override {
        return std::make_unique<TLineFilter>(FWorkspace);
    }
    QLineEdit* Body;
};

class FltBaseForm : public jdx::ui::test::TFiltersUi {
protected:
    template <class T> T* Get(const char* name) { return Find<T>(&Editor, name); }
    TTestEditor Editor{*Workspace, Hooks};
};

} // namespace

TEST_F(FltBaseForm, ConditionWithWindowLines) {
    EXPECT_TRUE(Editor.Cancelled());
    EXPECT_FALSE(Get<QSpinBox>("edtCanErr1")->isEnabled());
    EXPECT_FALSE(Get<QCheckBox>("chkCanSupErr")->isEnabled());
    // The E line fills the first pair of spin boxes and the S line the second; only the remaining
    // 05 and 07 reach the body.
    Editor.SetCondition("E|1-3\r\nS|0-2\r\n05\r\n07");
    EXPECT_TRUE(Get<QCheckBox>("chkCanErr")->isChecked());
    EXPECT_TRUE(Get<QSpinBox>("edtCanErr1")->isEnabled());
    EXPECT_EQ(Get<QSpinBox>("edtCanErr2")->value(), 3);
    EXPECT_TRUE(Get<QCheckBox>("chkCanSupErr")->isEnabled());
    EXPECT_EQ(Get<QSpinBox>("edtCanSupErr2")->value(), 2);
    EXPECT_EQ(Editor.Body->text(), "05\r\n07");
    EXPECT_EQ(Editor.GetCondition(), "E|1-3\r\nS|0-2\r\n05\r\n07");

    // A blank condition is ignored, so the body keeps its text.
    Editor.SetCondition("  ");
    EXPECT_EQ(Editor.Body->text(), "05\r\n07");
    // The single-line form separates the header with ";".
    Editor.SetCondition("E|0-1;05;07");
    EXPECT_FALSE(Get<QCheckBox>("chkCanSupErr")->isChecked());
    EXPECT_EQ(Editor.Body->text(), "05;07");
    // The header always comes back with CRLF, while separators inside the body stay as they were
    // given.
    EXPECT_EQ(Editor.GetCondition(), "E|0-1\r\n05;07");
    Editor.SetCondition("05\r\n07");
    EXPECT_FALSE(Get<QCheckBox>("chkCanErr")->isChecked());
    EXPECT_EQ(Editor.GetCondition(), "05\r\n07");
}

TEST_F(FltBaseForm, RangeHandOverAndLabelClick) {
    // No open editor bears this title, so nobody takes the range.
    EXPECT_FALSE(TfrmFltBase::SendRange("别的过滤", "1-2"));
    EXPECT_TRUE(TfrmFltBase::SendRange("测试过滤", "2-6"));
    EXPECT_EQ(Get<QSpinBox>("edtCanErr1")->value(), 2);
    EXPECT_EQ(Get<QSpinBox>("edtCanErr2")->value(), 6);
    Get<QSpinBox>("edtCanErr1")->setValue(5);
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The label puts back the range last received, undoing the 5 typed above.
    QCoreApplication::sendEvent(Get<QLabel>("Label6"), &click);
    EXPECT_EQ(Get<QSpinBox>("edtCanErr1")->value(), 2);
    // A text that is no range resets the remembered values to 0.
    Editor.ReceiveRange("bad");
    QCoreApplication::sendEvent(Get<QLabel>("Label6"), &click);
    EXPECT_EQ(Get<QSpinBox>("edtCanErr1")->value(), 0);
    EXPECT_EQ(Get<QSpinBox>("edtCanErr2")->value(), 0);
}

TEST_F(FltBaseForm, SimulationOnOneTicket) {
    auto* chip = Get<QLineEdit>("edtAChip");
    EXPECT_EQ(chip->maxLength(), 20);
    chip->setText("01 02 03");
    Click(&Editor, "btnFltValidate");
    // substr counts bytes, and these characters take three each in UTF-8, so the first ten
    // characters are compared.
    EXPECT_EQ(Prompt.LastText().substr(0, 30),
              std::string("对不起，所设置的投注结果错误").substr(0, 30));
    EXPECT_EQ(Get<QListWidget>("lstFltValidate")->count(), 0);

    chip->setText("01 02 03 04 05 06 07");
    Click(&Editor, "btnFltValidate");
    // The ticket is valid now but the body is still empty, so Prepare() returns false.
    EXPECT_EQ(Prompt.LastText(), "对不起，过滤条件未设置或设置错误!");

    Editor.Body->setText("05\r\n07\r\n09");
    Click(&Editor, "btnFltValidate");
    auto* list = Get<QListWidget>("lstFltValidate");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text().toStdString(), "01 02 03 04 05 06 07 - 过滤 - 05 - 01");
    // 05 and 07 are in the ticket and 09 is not. Without an error range two misses filter the
    // ticket out; with 1-2 further down the same two keep it.
    EXPECT_EQ(Get<QLabel>("lblFltTimes")->text(), "2");
    EXPECT_EQ(Get<QLabel>("lblCanErr")->text(), "无容错");
    EXPECT_EQ(Get<QLabel>("lblFltResult")->text(), "滤除");
    Editor.SetCondition("E|1-2\r\n05\r\n07\r\n09");
    Click(&Editor, "btnFltValidate");
    EXPECT_EQ(Get<QLabel>("lblCanErr")->text(), "1 - 2");
    EXPECT_EQ(Get<QLabel>("lblFltResult")->text(), "保留");
}

// The value is in the one-line form of every setting file (";" and 0x07 for CR LF), read
// back through its decoder: saved and loaded any number of times it keeps its bytes, and a
// value with ";" alone loads as well.
TEST_F(FltBaseForm, SaveAndLoadOneFilterSetting) {
    Editor.SetCondition("E|0-2\r\n05\r\n07");
    const QString file = QString::fromStdString((Root / "a.flt").string());
    ASSERT_TRUE(Editor.SaveTo(file));
    const std::string value = "E|0-2;\x07"
                              "05;\x07"
                              "07";
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(TExtIniFile((Root / "a.flt").string()).ReadString("过滤", "测试过滤", ""), value)
            << round;
        Editor.SetCondition("09");
        Get<QCheckBox>("chkCanErr")->setChecked(false);
        ASSERT_TRUE(Editor.LoadFrom(file));
        EXPECT_TRUE(Get<QCheckBox>("chkCanErr")->isChecked());
        EXPECT_EQ(Editor.Body->text(), "05\r\n07");
        EXPECT_EQ(Editor.GetCondition(), "E|0-2\r\n05\r\n07");
        ASSERT_TRUE(Editor.SaveTo(file));
    }
    TExtIniFile old((Root / "b.flt").string());
    old.WriteString("过滤", "测试过滤", "E|0-2;05;07");
    ASSERT_TRUE(Editor.LoadFrom(QString::fromStdString((Root / "b.flt").string())));
    EXPECT_EQ(Get<QSpinBox>("edtCanErr2")->value(), 2);
    EXPECT_EQ(Editor.Body->text(), "05\r07");
}

TEST_F(FltBaseForm, SaveButtonReportsTheOutcome) {
    Editor.SetCondition("E|0-2\r\n05");
    QString answer = QString::fromStdString((Root / "none" / "a.flt").string());
    TFileDialogRequest asked;
    Hooks.FileDialog = [&](QWidget*, const TFileDialogRequest& request) {
        asked = request;
        return TFileDialogAnswer{answer};
    };
    Click(&Editor, "btnSave");
    EXPECT_EQ(asked.Filter, "过滤设置文件(*.flt)|*.flt");
    EXPECT_EQ(asked.DefaultExt, "flt");
    EXPECT_EQ(Prompt.LastText(), "对不起，保存文件失败！");
    answer = QString::fromStdString((Root / "a.flt").string());
    Click(&Editor, "btnSave");
    Hooks.FileDialog = nullptr;
    EXPECT_EQ(Prompt.LastText(), "用户定义过滤条件保存成功!");
}

TEST_F(FltBaseForm, TicketOfTheSimulationIsRemembered) {
    Editor.show();
    Get<QLineEdit>("edtAChip")->setText("01 02 03 04 05 06 08");
    Click(&Editor, "btnOK");
    EXPECT_FALSE(Editor.Cancelled());
    EXPECT_EQ(Workspace->Settings().ReadString("SYSTEM", "SIMCHIP", ""), "01 02 03 04 05 06 08");
    TTestEditor second(*Workspace, Hooks);
    second.show();
    EXPECT_EQ(Find<QLineEdit>(&second, "edtAChip")->text(), "01 02 03 04 05 06 08");
}
