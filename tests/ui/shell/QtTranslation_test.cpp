// Qt's own dialogs speak Chinese: the file dialog's buttons and labels once the qtbase
// catalogue is installed, for a "C" locale as for a Chinese one.
#include "ui/shell/QtTranslation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>

#include <algorithm>

namespace {

// Whether some text holds a CJK ideograph.
bool HasChinese(const QString& text) {
    // QChar is one UTF-16 unit, so this range covers the common ideographs; punctuation and
    // full-width signs do not count as Chinese.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

TEST(QtTranslation, FileDialogButtonsSpeakChinese) {
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Chinese, QLocale::China)}) {
        SCOPED_TRACE(locale.name().toStdString());
        // Installing does not hand over ownership, so this pointer has to live as long as the
        // translator is in use.
        const std::unique_ptr<QTranslator> texts = jdx::ui::LoadQtTranslation(locale);
        ASSERT_NE(texts, nullptr) << "qtbase_zh_CN.qm is missing (qt6-translations-l10n)";
        QApplication::installTranslator(texts.get());
        {
            // The dialog is built after the catalogue is installed because it fetches its texts on
            // creation. The block ends its life before the translator is removed.
            QFileDialog dialog;
            // A native dialog would offer no Qt buttons or labels to search.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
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
            // One Chinese button would satisfy the check above, so the untranslated Cancel is
            // ruled out separately.
            EXPECT_FALSE(buttons.contains("Cancel")) << buttons.join(" | ").toStdString();
        }
        QApplication::removeTranslator(texts.get());
    }
}

} // namespace
