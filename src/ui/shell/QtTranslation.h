#pragma once
// Qt's own texts (file dialogs, standard buttons, context menus) in the user's language:
// the qtbase catalogue of the locale when Qt ships one, else Chinese, the language of the
// program's own texts (a "C" locale, for one, has no catalogue).
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace jdx::ui {

// The loaded catalogue, or nullptr when neither the locale's nor the Chinese one is installed
// (package qt6-translations-l10n). The caller installs it and keeps it alive.
std::unique_ptr<QTranslator> LoadQtTranslation(const QLocale& locale = QLocale::system());

} // namespace jdx::ui
