#pragma once
// The language of both front ends: the program's own texts from Qt's
// translation files (translations/lcfilter_<code>.qm), installed for the
// engine's texts too (base/translate.h).
#include <QString>
#include <string>

#include "base/translate.h"

class QTranslator;

namespace lcf::i18n {

// Where the program's .qm files are: translations/ beside the executable (the
// build tree), else ../share/lcfilter/translations/ (an installed program).
std::string TranslationsFolder(const std::string& executable_folder);

// Makes `language` the language of every later text: loads its translation
// from `folder` (Russian needs none) and installs it for the engine. False,
// with the language unchanged, when the translation cannot be loaded.
bool UseLanguage(Language language, const std::string& folder);

Language CurrentLanguage();

// The program's translation of the current language, for
// QCoreApplication::installTranslator (empty under Russian).
QTranslator& ProgramTranslator();

// The decimal separator of numbers shown and read: the point in English, the
// user's regional one in Russian.
char DecimalSeparator();

}  // namespace lcf::i18n
