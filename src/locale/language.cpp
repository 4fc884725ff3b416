/*
 * Switches the program's language. It loads that language's translation file into one translator
 * shared by the whole process, hands the engine a callback that translates through it, and
 * remembers the choice for DecimalSeparator. Russian needs no file.
 */
#include "locale/language.h"

#include <QDir>
#include <QFileInfo>
#include <QTranslator>

#include "locale/system_separator.h"

namespace lcf::i18n {
namespace {

Language g_language = Language::Russian;

// An empty result tells the engine the text has no translation.
std::string EngineTranslation(const char* context, const char* source) {
  return ProgramTranslator().translate(context, source).toStdString();
}

}  // namespace

std::string TranslationsFolder(const std::string& executable_folder) {
  const QString beside = QString::fromStdString(executable_folder) + QStringLiteral("translations/");
  if (QFileInfo(beside).isDir()) return beside.toStdString();
  // The folder is joined by plain appending, so it must end in a separator. For example,
  // "/opt/x/bin/" with no translations folder beside it gives
  // "/opt/x/bin/../share/lcfilter/translations/".
  return executable_folder + "../share/lcfilter/translations/";
}

QTranslator& ProgramTranslator() {
  static QTranslator translator;
  return translator;
}

bool UseLanguage(Language language, const std::string& folder) {
  if (language == Language::Russian) {
    SetTranslator(nullptr);
    // An empty translator translates nothing, wherever it is installed.
    (void)ProgramTranslator().load(QString());
  } else {
    // The trial load into a throwaway translator lets a missing file return false while the shared
    // translator and the current language stay as they were.
    QTranslator loaded;
    const QString name = QStringLiteral("lcfilter_") + QString::fromLatin1(LanguageCode(language));
    if (!loaded.load(name, QString::fromStdString(folder))) return false;
    (void)ProgramTranslator().load(name, QString::fromStdString(folder));
    SetTranslator(&EngineTranslation);
  }
  g_language = language;
  return true;
}

Language CurrentLanguage() { return g_language; }

// English always uses '.', and every other language uses the system's separator.
char DecimalSeparator() { return g_language == Language::English ? '.' : cli::SystemDecimalSeparator(); }

}  // namespace lcf::i18n
