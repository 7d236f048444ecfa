#include "ui/shell/frmProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

// The bar works in int; very long runs are scaled down to fit.
constexpr int64_t BarLimit = 1'000'000'000;

// Value and maximum go through the same divisor, so the proportion holds. With max 2,500,000,000
// the divisor is 2 + 1 = 3, and 1,500,000,000 becomes 500,000,000 of 833,333,333.
int BarValue(int64_t value, int64_t max) {
    if (max <= BarLimit)
        return static_cast<int>(value);
    return static_cast<int>(value / (max / BarLimit + 1));
}

// Override cursors form a stack, so one restore might uncover another wait cursor; the loop
// empties it.
void RestoreCursor() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

TfrmProgress::TfrmProgress(TShellSession& session, QWidget* parent)
    : TfrmBase(parent), FSession(session) {
    setObjectName("frmProgress");
    setWindowTitle("进度条");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);

    FMessage = new QLabel(this);
    FMessage->setObjectName("lblMessage");
    FMessage->setMinimumWidth(360);
    FMessage->setWordWrap(true);
    FBar = new QProgressBar(this);
    FBar->setObjectName("pgbProgress");
    FBar->setRange(0, 100);
    FBusyBar = new QProgressBar(this);
    FBusyBar->setObjectName("aniBusy");
    FBusyBar->setRange(0, 0); // an indeterminate bar stands for the animation
    FBusyBar->setTextVisible(false);
    FBusyBar->hide();
    FCancel = new QPushButton("取消", this);
    FCancel->setObjectName("btnCancel");
    connect(FCancel, &QPushButton::clicked, this, &TfrmProgress::btnCancelClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FMessage);
    layout->addWidget(FBar);
    layout->addWidget(FBusyBar);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    FSession.SetProgress(this);
}

TfrmProgress::~TfrmProgress() {
    if (&FSession.Progress() == this)
        FSession.SetProgress(nullptr);
}

void TfrmProgress::SetMax(int64_t max) {
    // At least 1, because a bar with the range 0 to 0 turns into a busy indicator.
    FMax = max > 0 ? max : 1;
    FBar->setMaximum(BarValue(FMax, FMax));
}

void TfrmProgress::SetMessage(const std::string& text) {
    FMessage->setText(QString::fromStdString(text));
    FMessage->repaint();
}

void TfrmProgress::SetPosition(int64_t position, bool autoHide) {
    if (position == 0) {
        SetCancelled(false);
        ShowNow();
    }
    const int value = BarValue(position < FMax ? position : FMax, FMax);
    if (value != FBar->value())
        FBar->setValue(value);
    if (autoHide && position >= FMax) {
        hide();
        RestoreCursor();
    }
    QCoreApplication::processEvents();
}

void TfrmProgress::SetBusy(bool busy) {
    FBar->setVisible(!busy);
    FCancel->setVisible(!busy);
    FBusyBar->setVisible(busy);
    if (busy)
        ShowNow();
    QCoreApplication::processEvents();
}

void TfrmProgress::Close() {
    hide();
    Restore();
}

void TfrmProgress::btnCancelClick() {
    SetCancelled(true);
    Close();
}

void TfrmProgress::closeEvent(QCloseEvent* event) {
    Restore();
    event->accept();
}

void TfrmProgress::keyPressEvent(QKeyEvent* event) {
    // Escape would close the dialog without setting the flag; it means Cancel here.
    if (event->key() == Qt::Key_Escape) {
        // In busy mode Cancel is hidden, and Escape is swallowed without effect.
        if (FCancel->isVisible())
            btnCancelClick();
        return;
    }
    TfrmBase::keyPressEvent(event);
}

void TfrmProgress::ShowNow() {
    if (!isVisible())
        show();
    raise();
    repaint();
}

// Undoes busy mode too, so the next run starts with the bar and Cancel in place.
void TfrmProgress::Restore() {
    FBar->show();
    FCancel->show();
    FBusyBar->hide();
    RestoreCursor();
}

} // namespace jdx::ui
