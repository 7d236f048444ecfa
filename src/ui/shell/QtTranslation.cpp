#include "ui/shell/QtTranslation.h"

#include <QLibraryInfo>
#include <QLocale>

namespace jdx::ui {

std::unique_ptr<QTranslator> LoadQtTranslation() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_", folder))
        return translator;
    return nullptr;
}

} // namespace jdx::ui
