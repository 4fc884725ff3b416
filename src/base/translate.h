#pragma once
// The texts people read, in the language a front end chose. The engine holds
// each text once, in Russian, the program's own language; a front end with a
// translation installs it here (Qt's translation system), and without one
// every text stays the Russian source, byte for byte.
//
// lupdate reads Tr("Context", "text") as QCoreApplication::translate and
// LCF_TR_NOOP("Context", "text") as QT_TRANSLATE_NOOP (translations/README).
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// Marks a text of a table for translation where it is used through Tr.
#define LCF_TR_NOOP(context, text) text

namespace lcf {

// The languages the program speaks; Russian is its own.
enum class Language { Russian, English };
// "ru" or "en" (ISO 639-1); nothing for any other code.
std::optional<Language> LanguageFromCode(std::string_view code);
const char* LanguageCode(Language language);

// Returns the translation of `source` in `context`, or nothing when there is
// none (an empty result is taken as "none").
using Translator = std::string (*)(const char* context, const char* source);

// Installs the translation every later Tr uses; nullptr restores the sources.
void SetTranslator(Translator translator);

// `source` in the chosen language.
std::string Tr(const char* context, const char* source);

// A template's %1 … %9 replaced by the arguments, in one pass, so that an
// argument holding "%1" stays as it is; any other "%" is itself. Templates keep a
// sentence whole, so that a language can put its parts in its own order.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace lcf
