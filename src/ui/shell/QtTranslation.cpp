/*
 * Tries the qtbase catalogues in Qt's translations folder in order and returns the first that
 * loads.
 */
#include "ui/shell/QtTranslation.h"

#include <QLibraryInfo>

namespace jdx::ui {

std::unique_ptr<QTranslator> LoadQtTranslation(const QLocale& locale) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>();
    // The language test comes first, so a C locale skips this load altogether.
    if (locale.language() != QLocale::C && translator->load(locale, "qtbase", "_", folder))
        return translator;
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_", folder))
        return translator;
    return nullptr;
}

} // namespace jdx::ui
