#include "ui/shell/HelpWindow.h"

#include "ui/shell/MessageBoxPrompt.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace jdx::ui {

THelpWindow::THelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("HelpWindow");
    setWindowTitle("金鼎星 使用帮助");
    setAttribute(Qt::WA_DeleteOnClose);
    FBrowser = new QTextBrowser(this);
    FBrowser->setObjectName("txtHelp");
    FBrowser->setAccessibleName("帮助内容");
    FBrowser->setOpenExternalLinks(true); // web links go to the desktop, pages stay here
    FBack = new QPushButton("后退", this);
    FBack->setObjectName("btnBack");
    FForward = new QPushButton("前进", this);
    FForward->setObjectName("btnForward");
    auto* index = new QPushButton("目录", this);
    index->setObjectName("btnIndex");
    auto* close = new QPushButton("关闭", this);
    close->setObjectName("btnClose");
    FBack->setEnabled(false);
    FForward->setEnabled(false);
    connect(FBack, &QPushButton::clicked, FBrowser, &QTextBrowser::backward);
    connect(FForward, &QPushButton::clicked, FBrowser, &QTextBrowser::forward);
    connect(FBrowser, &QTextBrowser::backwardAvailable, FBack, &QPushButton::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, FForward, &QPushButton::setEnabled);
    connect(FBrowser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(FBrowser->documentTitle()); });
    connect(index, &QPushButton::clicked, this,
            [this] { FBrowser->setSource(FBrowser->source().resolved(QUrl("101.htm"))); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {FBack, FForward, index})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FBrowser);
    layout->addLayout(buttons);
    resize(760, 620);
}

void THelpWindow::ShowPage(const QUrl& page) {
    FBrowser->setSource(page);
    show();
    raise();
    activateWindow();
}

bool THelpWindow::Show(const std::string& address) {
    const QUrl url(QString::fromStdString(address));
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    if (!url.isLocalFile()) {
        QMessageBox::warning(owner, PromptCaption,
                             "无法打开 " + url.toString() + "：桌面没有可用的浏览器。");
        return false;
    }
    auto* window =
        owner ? owner->findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window)
        window = new THelpWindow(owner);
    window->ShowPage(url);
    return true;
}

TUrlOpener HelpOpener(TUrlOpener desktop) {
    return [desktop = std::move(desktop)](const std::string& address) {
        return (desktop && desktop(address)) || THelpWindow::Show(address);
    };
}

} // namespace jdx::ui
