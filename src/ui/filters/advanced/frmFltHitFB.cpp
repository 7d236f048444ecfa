#include "ui/filters/advanced/frmFltHitFB.h"

#include "core/filters/advanced/HitFBFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/AppHooks.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

// The validator is a child of the edit and is deleted with it. Its pattern also matches "5." and
// an empty entry, so a number can be typed or erased character by character. Six characters leave
// room for "100.00".
QLineEdit* NewPercentEdit(QWidget* parent, const char* name, const char* text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaxLength(6);
    // Digits and one decimal point, as the keyboard filter of decimal entries allows.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("^\\d*\\.?\\d*$"), edit));
    edit->setMaximumWidth(70);
    return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TfrmFltHitFB::TfrmFltHitFB(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    setWindowTitle(HitFBCaption);
    HelpContext = 467;
    lblInfo->setText(HitFBInfoText);
    if (auto* label = findChild<QLabel*>("lblSupErr"))
        label->setText("≤超容错≤");

    auto* conditions = new QGroupBox("过滤条件设置(&S)", FilterPage());
    auto* conditionsLayout = new QVBoxLayout(conditions);
    grpShot = new QGroupBox("命中个数(&F)", conditions);
    grpShot->setObjectName("grpShot");
    auto* shotLayout = new QGridLayout(grpShot);
    const int codeCount = std::max(FWorkspace.CurrentLottery().CodeCountA, 1);
    for (int k = 0; k <= codeCount; ++k) {
        auto* box = new QCheckBox(QString::number(k), grpShot);
        box->setObjectName(QString("chkShot%1").arg(k));
        shotLayout->addWidget(box, k / 8, k % 8);
        chkShot.push_back(box);
    }
    conditionsLayout->addWidget(grpShot);
    auto* shareRow = new QHBoxLayout;
    shareRow->addWidget(new QLabel("命中所选场数的媒体比例：", conditions));
    edtMinVal = NewPercentEdit(conditions, "edtMinVal", "5.0");
    edtMaxVal = NewPercentEdit(conditions, "edtMaxVal", "20.0");
    shareRow->addWidget(edtMinVal);
    shareRow->addWidget(new QLabel("-", conditions));
    shareRow->addWidget(edtMaxVal);
    shareRow->addWidget(new QLabel("%", conditions));
    shareRow->addStretch();
    conditionsLayout->addLayout(shareRow);
    auto* errorRow = new QHBoxLayout;
    errorRow->addWidget(new QLabel("容错范围：", conditions));
    edtErrMinVal = NewPercentEdit(conditions, "edtErrMinVal", "0.0");
    edtErrMaxVal = NewPercentEdit(conditions, "edtErrMaxVal", "30.0");
    errorRow->addWidget(edtErrMinVal);
    errorRow->addWidget(new QLabel("-", conditions));
    errorRow->addWidget(edtErrMaxVal);
    errorRow->addWidget(new QLabel("%", conditions));
    errorRow->addStretch();
    conditionsLayout->addLayout(errorRow);
    EditorArea()->addWidget(conditions);

    auto* media = new QGroupBox("媒体推荐投注：", FilterPage());
    media->setObjectName("pnlMT");
    auto* mediaLayout = new QHBoxLayout(media);
    lstMT = new QListWidget(media);
    lstMT->setObjectName("lstMT");
    lstMT->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mediaLayout->addWidget(lstMT, 1);
    auto* mediaButtons = new QVBoxLayout;
    QPushButton* btnAddMT = NewButton(media, "btnAddMT", "添加");
    QPushButton* btnEditMT = NewButton(media, "btnEditMT", "修改");
    QPushButton* btnDelMT = NewButton(media, "btnDelMT", "删除");
    QPushButton* btnClearMT = NewButton(media, "btnClearMT", "清空");
    QPushButton* btnImportMT = NewButton(media, "btnImportMT", "导入");
    QPushButton* btnExportMT = NewButton(media, "btnExportMT", "导出");
    btnExportMT->hide();
    for (QPushButton* b : {btnAddMT, btnEditMT, btnDelMT, btnClearMT, btnImportMT, btnExportMT})
        mediaButtons->addWidget(b);
    lblMTInfo = new QLabel("0/0", media);
    lblMTInfo->setObjectName("lblMTInfo");
    mediaButtons->addWidget(lblMTInfo);
    mediaButtons->addStretch();
    mediaLayout->addLayout(mediaButtons);
    EditorArea()->addWidget(media);

    btnHisFlt->hide();
    // The class has no batch aide: the button is shown but does nothing.
    btnBatFltAide->disconnect();
    const bool canEdit = static_cast<bool>(FHooks.Media.EditTicket);
    btnAddMT->setEnabled(canEdit);
    btnEditMT->setEnabled(canEdit);
    connect(btnAddMT, &QPushButton::clicked, this, [this] {
        QString compound;
        if (FHooks.Media.EditTicket && FHooks.Media.EditTicket(this, compound))
            AddMedia(compound);
    });
    connect(btnEditMT, &QPushButton::clicked, this, &TfrmFltHitFB::EditSelected);
    connect(lstMT, &QListWidget::itemDoubleClicked, this, [this] {
        if (FHooks.Media.EditTicket)
            EditSelected();
    });
    connect(btnDelMT, &QPushButton::clicked, this, [this] {
        qDeleteAll(lstMT->selectedItems());
        UpdateMediaInfo();
    });
    connect(btnClearMT, &QPushButton::clicked, this, [this] {
        lstMT->clear();
        UpdateMediaInfo();
    });
    connect(btnImportMT, &QPushButton::clicked, this, [this] {
        const QString file = OpenFileName("投注结果文件(*.txt)|*.txt|投注结果文件(*.ltc)|*.ltc|"
                                          "超级媒体文件(*.lsm)|*.lsm");
        if (!file.isEmpty())
            ImportMedia(file);
    });
    connect(btnExportMT, &QPushButton::clicked, this, [this] {
        const QString file =
            SaveFileName("投注结果文件(*.txt)|*.txt", {}, "txt", "分组分布过滤投注结果.txt");
        if (!file.isEmpty())
            ExportMedia(file);
    });
    connect(lstMT, &QListWidget::currentRowChanged, this, &TfrmFltHitFB::UpdateMediaInfo);
}

std::unique_ptr<TFilter> TfrmFltHitFB::CreateFilter() {
    return std::make_unique<THitFBFilter>(FWorkspace);
}

QString TfrmFltHitFB::BuildLine() {
    QString mask;
    for (QCheckBox* box : chkShot)
        mask += box->isChecked() ? 'Y' : 'n';
    if (!mask.contains('Y')) {
        FWorkspace.Prompt().ShowWarning(HitFBNoCountText);
        return {};
    }
    return mask + ":" + edtMinVal->text() + "~" + edtMaxVal->text() + "|" + edtErrMinVal->text() +
           "~" + edtErrMaxVal->text();
}

void TfrmFltHitFB::LoadLine(const QString& line) {
    const int colon = line.indexOf(':');
    // Covers a missing colon (-1) as well as a mask of four characters or fewer; the widgets then
    // keep their values.
    if (colon <= 4)
        return;
    // Boxes past the end of the mask are cleared, and the index test keeps the range text from
    // being read as mask characters.
    for (size_t k = 0; k < chkShot.size(); ++k)
        chkShot[k]->setChecked(static_cast<int>(k) < colon && line[static_cast<int>(k)] == 'Y');
    // For "nnnnYYYY:5.0~20.0|0.0~30.0" the colon is at 8, share becomes "5.0~20.0" and tolerance
    // "0.0~30.0". A missing part gives empty text, which empties its entry.
    const QString ranges = line.mid(colon + 1);
    const QString share = ranges.section('|', 0, 0);
    const QString tolerance = ranges.section('|', 1);
    edtMinVal->setText(share.section('~', 0, 0));
    edtMaxVal->setText(share.section('~', 1));
    edtErrMinVal->setText(tolerance.section('~', 0, 0));
    edtErrMaxVal->setText(tolerance.section('~', 1));
}

QStringList TfrmFltHitFB::Media() const {
    QStringList media;
    for (int i = 0; i < lstMT->count(); ++i)
        media << lstMT->item(i)->text();
    return media;
}

// Blank text is ignored and duplicates are kept. The new row becomes the current one, so after a
// third entry the counter reads "3/3".
void TfrmFltHitFB::AddMedia(const QString& compound) {
    if (compound.trimmed().isEmpty())
        return;
    lstMT->addItem(compound.trimmed());
    lstMT->setCurrentRow(lstMT->count() - 1);
    UpdateMediaInfo();
}

QString TfrmFltHitFB::BuildBody() {
    if (lstMT->count() == 0) {
        FWorkspace.Prompt().ShowWarning(HitFBNoMediaText);
        return {};
    }
    std::vector<std::string> media;
    for (const QString& compound : Media())
        media.push_back(compound.toStdString());
    return QString::fromStdString(THitFBFilter::EncodeMedia(media)) + ";" + FLineList.join("\r\n");
}

void TfrmFltHitFB::LoadBody(const QString& text) {
    const QString decoded =
        QString::fromStdString(TSupFilter::FromOneLine(text.toStdString())).replace("\r\n", "\n");
    // Empty parts are dropped, so the first line with text is taken as the media record and
    // whatever remains is the condition lines. takeFirst below has to run before the rest is
    // stored in FLineList.
    QStringList lines = decoded.split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts);
    lstMT->clear();
    if (!lines.isEmpty())
        for (const std::string& compound :
             THitFBFilter::DecodeMedia(lines.takeFirst().toStdString()))
            lstMT->addItem(QString::fromStdString(compound));
    FLineList = lines;
    RefreshList();
    UpdateMediaInfo();
}

void TfrmFltHitFB::ImportMedia(const QString& file) {
    if (!file.endsWith(".lsm")) {
        std::vector<std::string> tickets;
        TLtcResult::LoadTickets(FWorkspace.CurrentLottery(), file.toStdString(), tickets, false);
        for (const std::string& ticket : tickets)
            AddMedia(QString::fromStdString(ticket));
        return;
    }
    // A super media line "Y|name|compound|..." gives its compound.
    const QString text = QString::fromStdString(TShareFunc::ReadTextFile(file.toStdString()));
    for (const QString& line : text.split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts)) {
        const QString compound = line.section('|', 2, 2).trimmed();
        if (!compound.isEmpty() && compound.at(0).isDigit())
            AddMedia(compound);
    }
}

// Writes one compound per line with CRLF endings, the last line included.
void TfrmFltHitFB::ExportMedia(const QString& file) {
    TShareFunc::WriteTextFile(file.toStdString(), (Media().join("\r\n") + "\r\n").toStdString());
}

void TfrmFltHitFB::EditSelected() {
    QListWidgetItem* item = lstMT->currentItem();
    if (!item || !FHooks.Media.EditTicket)
        return;
    QString compound = item->text();
    if (FHooks.Media.EditTicket(this, compound))
        item->setText(compound.trimmed());
}

// currentRow counts from 0 and is -1 without a current row, so the label reads "0/3" for three
// entries with none current.
void TfrmFltHitFB::UpdateMediaInfo() {
    lblMTInfo->setText(QString("%1/%2").arg(lstMT->currentRow() + 1).arg(lstMT->count()));
}

} // namespace jdx::ui
