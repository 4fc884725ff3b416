#pragma once
// The desktop's language: remembered between runs, chosen from the main
// window's context menu (its layout is fixed to the pixel and has no room for
// another control), and applied to the program's texts, the engine's and
// those of Qt's own dialogs.
#include <functional>
#include <string>

#include "base/translate.h"

class QWidget;

namespace lcf {

// The remembered language (QSettings), Russian where none was chosen.
Language StoredLanguage();
void StoreLanguage(Language language);

// Makes `language` the language of the windows made from now on: the
// program's translation from `folder`, the engine's texts, and Qt's own
// (qtbase_<code>.qm, where installed). False, with nothing changed, when the
// program's translation cannot be loaded.
bool ApplyLanguage(Language language, const std::string& folder);

// Puts the languages into `window`'s context menu, the current one ticked;
// choosing another remembers it and calls `changed`, which rebuilds the
// windows in it.
void AddLanguageMenu(QWidget& window, std::function<void(Language)> changed);

}  // namespace lcf
