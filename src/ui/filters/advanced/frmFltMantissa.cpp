#include "ui/filters/advanced/frmFltMantissa.h"

#include "core/filters/advanced/MantissaFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/LineAssistants.h"
#include "ui/filters/advanced/fraSelMantissa.h"
#include "ui/filters/advanced/fraShotCount.h"
#include "ui/shell/AppHooks.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <filesystem>

namespace jdx::ui {

TfrmFltMantissa::TfrmFltMantissa(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFlt(workspace, hooks, parent) {
    setWindowTitle(MantissaFilterName);
    HelpContext = 480;
    const TLotteryInfo& lottery = FWorkspace.CurrentLottery();
    fraSelMantissa1 = new TfraSelMantissa(FilterPage());
    fraSelMantissa1->setObjectName("fraSelMantissa1");
    fraSelMantissa1->SetNumber(lottery.CodeCountA + lottery.CodeCountB);
    EditorArea()->insertWidget(0, fraSelMantissa1);
    auto* counts = new QGroupBox("[匹配个数]", FilterPage());
    auto* countsLayout = new QVBoxLayout(counts);
    fraShotCount1 = new TfraShotCount(counts);
    fraShotCount1->setObjectName("fraShotCount1");
    countsLayout->addWidget(fraShotCount1);
    EditorArea()->insertWidget(1, counts);

    auto* buttons = new QHBoxLayout;
    const struct {
        const char* Name;
        const char* Caption;
    } captions[] = {{"RzButton1", "导入文件"},
                    {"RzButton2", "号码全选"},
                    {"RzButton3", "号码反选"},
                    {"RzButton5", "历史生成"}};
    std::vector<QPushButton*> made;
    for (const auto& c : captions) {
        auto* button = new QPushButton(c.Caption, FilterPage());
        button->setObjectName(c.Name);
        buttons->addWidget(button);
        made.push_back(button);
    }
    QPushButton* RzButton4 = NewErrHelpButton("RzButton4");
    buttons->insertWidget(3, RzButton4);
    buttons->addStretch();
    EditorArea()->addLayout(buttons);
    made[3]->setEnabled(static_cast<bool>(FHooks.LineAssistants.HisCond));

    btnHisFlt->show();
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.LineAssistants.Filter));
    HideOuterWindow(*this);
    connect(made[0], &QPushButton::clicked, this, [this] {
        const QString file =
            OpenFileName("投注结果文件(*.txt)|*.txt||所有文件(*.*)|*.*", UserFolder());
        if (!file.isEmpty())
            ImportFile(file);
    });
    connect(made[1], &QPushButton::clicked, this, [this] { fraSelMantissa1->PickAll("全选"); });
    connect(made[2], &QPushButton::clicked, this, [this] { fraSelMantissa1->PickAll("反选"); });
    connect(made[3], &QPushButton::clicked, this, [this] {
        if (!FHooks.LineAssistants.HisCond)
            return;
        const QString lines = FHooks.LineAssistants.HisCond(this, *this, "固定位置", {}, {});
        if (!lines.isEmpty())
            SetCondition(GetCondition() + "\r\n" + lines);
    });
    connect(btnHisFlt, &QPushButton::clicked, this, [this] {
        const QString line = CurrentLine(lstFilter, FLineList);
        if (line.isEmpty()) {
            FWorkspace.Prompt().ShowWarning(SelectLineForAssistantText);
            return;
        }
        if (FHooks.LineAssistants.Filter)
            FHooks.LineAssistants.Filter(this, *this, windowTitle(), line, HelpContext);
    });
}

std::unique_ptr<TFilter> TfrmFltMantissa::CreateFilter() {
    return std::make_unique<TMantissaFilter>(FWorkspace);
}

QString TfrmFltMantissa::Prefix() const {
    return radDelete->isChecked() ? "D|" : "K|";
}

QString TfrmFltMantissa::BuildRest() {
    return fraSelMantissa1->PatternText() + ":" + fraShotCount1->TickedText();
}

QString TfrmFltMantissa::BuildLine() {
    return Prefix() + BuildRest();
}

void TfrmFltMantissa::LoadRest(const QString& text) {
    const int colon = text.indexOf(':');
    // The pattern needs at least one character before the colon; otherwise the picker keeps its
    // present digits and only the counts are loaded.
    if (colon >= 1)
        fraSelMantissa1->SetPatternText(text.left(colon));
    fraShotCount1->SetTickedText(text.mid(colon + 1));
}

void TfrmFltMantissa::LoadLine(const QString& line) {
    // Four characters hold no more than a prefix, one digit and the colon, as in "D|1:", so
    // anything that short is ignored and the controls keep their values.
    if (line.size() <= 4)
        return;
    TfrmSupFlt::LoadLine(line);
}

void TfrmFltMantissa::ImportFile(const QString& file) {
    const std::filesystem::path path = file.toStdString();
    if (!std::filesystem::exists(path))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<std::string> texts;
    bool ok = true;
    try {
        if (QString::fromStdString(path.extension().string()).toLower() == ".txt") {
            for (const QString& line : QString::fromStdString(TShareFunc::ReadTextFile(path))
                                           .split(QRegularExpression("\r\n|\r|\n")))
                if (!line.isEmpty())
                    texts.push_back(line.toStdString());
        } else {
            ok = TLtcResult::LoadTickets(FWorkspace.CurrentLottery(), path, texts, false) >= 0;
        }
    } catch (const std::exception&) {
        ok = false;
    }
    QApplication::restoreOverrideCursor();
    if (!ok) {
        FWorkspace.Prompt().ShowWarning(OpenFileFailedText);
        return;
    }
    const QString prefix = radKeep->isChecked() ? "K|" : "D|";
    for (const std::string& text : texts) {
        const QString digits = QString::fromStdString(text);
        QStringList groups;
        for (int k = 0; k < fraSelMantissa1->Count(); ++k)
            groups << (k < digits.size() ? QString(digits[k]) : QString("#"));
        FLineList << prefix + groups.join(',') + ":" + fraShotCount1->TickedText();
    }
    RefreshList();
}

// Keeps the last digit where the mask has 'Y' and writes "#" elsewhere, also for positions past
// the end of the mask. Numbers 03 12 25 with mask "YnY" give "3,#,5:0" after the prefix. The count
// is fixed at 0 and does not come from the count panel.
bool TfrmFltMantissa::HisCondFixed(const std::string& draw, const std::string& mask,
                                   std::string& lines) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(draw);
    QStringList groups;
    for (int k = 0; k < numbers.size(); ++k)
        groups << (static_cast<size_t>(k) < mask.size() && mask[static_cast<size_t>(k)] == 'Y'
                       ? QString::number(numbers[k] % 10)
                       : QString("#"));
    lines = (Prefix() + groups.join(',') + ":0").toStdString();
    return true;
}

// Slides a window of runLength neighbouring positions over the draw and lets HisCondFixed write
// one line per placement. With 7 positions and a run of 3, i goes from 0 to 4, which gives five
// lines, the first from mask "YYYnnnn". A run longer than positionCount gives empty text, and the
// result is still true.
bool TfrmFltMantissa::HisCondRun(const std::string& draw, int runLength, std::string& lines,
                                 int positionCount) {
    QStringList out;
    for (int i = 0; i + runLength <= positionCount; ++i) {
        std::string mask(static_cast<size_t>(positionCount), 'n');
        for (int k = i; k < i + runLength; ++k)
            mask[static_cast<size_t>(k)] = 'Y';
        std::string line;
        HisCondFixed(draw, mask, line);
        out << QString::fromStdString(line);
    }
    lines = out.join("\r\n").toStdString();
    return true;
}

int TfrmFltMantissa::LineValue(const TByteArrayChip& draw) {
    const QString line = CurrentLine(lstFilter, FLineList);
    std::string digits;
    for (uint8_t n : draw)
        digits += static_cast<char>('0' + n % 10);
    // The two prefix characters and everything from the colon on are cut off, so "D|1,#,9:0" is
    // compared as "1,#,9".
    return TMantissaFilter::DigitPatternHits(digits, line.mid(2).section(':', 0, 0).toStdString());
}

} // namespace jdx::ui
