#pragma once
// Qt's own texts (file dialogs with their column titles, standard buttons, context menus)
// in Chinese, the language of every text of the program, whatever the user's locale says:
// a window whose own captions are Chinese and whose file dialog says "Date Modified" reads
// as two programs.
#include <QTranslator>

#include <memory>

namespace jdx::ui {

// The loaded qtbase catalogue for Chinese (China), or nullptr when it is not installed
// (package qt6-translations-l10n). The caller installs it and keeps it alive.
std::unique_ptr<QTranslator> LoadQtTranslation();

} // namespace jdx::ui
