/*
 * Keeps the desktop's language in QSettings under one key, with Russian wherever nothing valid is
 * stored, and switches the running application's translators. ApplyLanguage takes both translators
 * off, lets the i18n layer load the program's, then reloads Qt's own for the language current
 * afterwards, installing each only when it has content. The menu's actions store a new choice and
 * pass it to the caller's callback; they do not apply it themselves.
 */
#include "gui/windows/language_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

#include "locale/language.h"

namespace lcf {
namespace {

const QString kLanguageKey = QStringLiteral("language");

QSettings ProgramSettings() { return QSettings(QStringLiteral("lcfilter"), QStringLiteral("lcfilter")); }

// Qt's own texts: the file dialog's "Folder", the sizes' "KiB", the buttons.
QTranslator& QtTranslator() {
  static QTranslator translator;
  return translator;
}

}  // namespace

Language StoredLanguage() {
  const std::string code = ProgramSettings().value(kLanguageKey).toString().toStdString();
  return LanguageFromCode(code).value_or(Language::Russian);
}

void StoreLanguage(Language language) {
  ProgramSettings().setValue(kLanguageKey, QString::fromLatin1(LanguageCode(language)));
}

bool ApplyLanguage(Language language, const std::string& folder) {
  // Both come off before reloading, so that a failed load leaves no stale translation installed.
  QCoreApplication::removeTranslator(&i18n::ProgramTranslator());
  QCoreApplication::removeTranslator(&QtTranslator());
  const bool loaded = i18n::UseLanguage(language, folder);
  // Qt's texts follow the language current after the attempt, which is not `language` when its
  // loading failed.
  const QString code = QString::fromLatin1(LanguageCode(i18n::CurrentLanguage()));
  if (QtTranslator().load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&QtTranslator());
  if (!i18n::ProgramTranslator().isEmpty()) QCoreApplication::installTranslator(&i18n::ProgramTranslator());
  return loaded;
}

void AddLanguageMenu(QWidget& window, std::function<void(Language)> changed) {
  // The group is exclusive, so picking one language unticks the other.
  auto* group = new QActionGroup(&window);
  // Each language by its own name, so that a user who cannot read the
  // current one still finds theirs.
  const std::pair<Language, QString> languages[] = {{Language::Russian, QStringLiteral("Русский")},
                                                    {Language::English, QStringLiteral("English")}};
  for (const auto& [language, name] : languages) {
    auto* action = new QAction(name, group);
    action->setObjectName(QStringLiteral("Language_") + QString::fromLatin1(LanguageCode(language)));
    action->setCheckable(true);
    action->setChecked(language == i18n::CurrentLanguage());
    QObject::connect(action, &QAction::triggered, &window, [language = language, changed] {
      // Choosing the ticked language again stores nothing and rebuilds nothing.
      if (language == i18n::CurrentLanguage()) return;
      StoreLanguage(language);
      changed(language);
    });
    window.addAction(action);
  }
  // The window's actions become its right-click menu.
  window.setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace lcf
