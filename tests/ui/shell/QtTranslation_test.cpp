// Qt's own dialogs speak Chinese whatever the locale: the file dialog's buttons, labels and
// column titles once the qtbase catalogue is installed.
#include "ui/shell/QtTranslation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTreeView>

#include <algorithm>

namespace {

// Whether some text holds a CJK ideograph.
bool HasChinese(const QString& text) {
    // QChar is one UTF-16 unit, so this range covers the common ideographs; punctuation and
    // full-width signs do not count as Chinese.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

TEST(QtTranslation, FileDialogSpeaksChinese) {
    // The test runs in whatever locale the machine has; English is the usual one there.
    const std::unique_ptr<QTranslator> texts = jdx::ui::LoadQtTranslation();
    ASSERT_NE(texts, nullptr) << "qtbase_zh_CN.qm is missing (qt6-translations-l10n)";
    QApplication::installTranslator(texts.get());
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setViewMode(QFileDialog::Detail);
        QStringList buttons;
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (!button->text().isEmpty())
                buttons << button->text();
        QStringList labels;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), HasChinese))
            << buttons.join(" | ").toStdString();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), HasChinese))
            << labels.join(" | ").toStdString();
        EXPECT_FALSE(buttons.contains("Cancel")) << buttons.join(" | ").toStdString();
        const auto* details = dialog.findChild<QTreeView*>("treeView");
        ASSERT_NE(details, nullptr);
        const QAbstractItemModel* files = details->model();
        ASSERT_GE(files->columnCount(), 4);
        for (int column = 0; column < 4; ++column) {
            const QString title = files->headerData(column, Qt::Horizontal).toString();
            EXPECT_TRUE(HasChinese(title)) << "column " << column << ": " << title.toStdString();
        }
    }
    QApplication::removeTranslator(texts.get());
}

} // namespace
