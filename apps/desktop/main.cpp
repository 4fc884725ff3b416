// lcfilter: the desktop program. Two windows: the main window, whose closing
// ends the program, and the results window, hidden until the first report.
// Choosing another language makes both windows anew in it.
#include <QApplication>
#include <QEvent>

#include "catalog/paradox/catalog_files.h"
#include "gui/windows/command_line.h"
#include "locale/language.h"
#include "gui/windows/entry_memory.h"
#include "gui/widgets/glyphs.h"
#include "gui/windows/language_menu.h"
#include "gui/windows/main_form.h"
#include "gui/windows/result_form.h"
#include "gui/widgets/window_font.h"

namespace {

// For timing the start-up (bench/): with LCF_QUIT_AFTER_FIRST_PAINT set in the
// environment, the program ends once the main window has been painted.
class QuitAfterFirstPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return false;
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before QApplication, which needs a display.
  if (const std::optional<int> status = lcf::AnswerWithoutWindows(std::vector<std::string>(argv + 1, argv + argc)))
    return *status;
  QApplication app(argc, argv);
  // QApplication has taken the options that are Qt's out of argv.
  if (const std::optional<int> status = lcf::RefuseLeftArguments(std::vector<std::string>(argv + 1, argv + argc)))
    return *status;
  QApplication::setWindowIcon(lcf::ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("lcfilter"));
  const std::string translations = lcf::i18n::TranslationsFolder(lcf::ExecutableFolder());
  // A missing translation leaves the program in Russian, its own language.
  lcf::ApplyLanguage(lcf::StoredLanguage(), translations);
  constexpr int kNewLanguage = -64;
  std::optional<lcf::EntryMemory> entries;  // what was entered before a change of language
  for (;;) {
    // The captions the font is fitted to are the chosen language's.
    lcf::UseWindowFontThroughout();
    lcf::ProgramCatalogs catalogs;
    lcf::TResultForm result_form;
    lcf::TMainForm main_form(result_form, catalogs.refs());
    if (entries) lcf::RestoreEntries(main_form, *entries, QChar::fromLatin1(lcf::i18n::DecimalSeparator()));
    lcf::AddLanguageMenu(main_form, [&](lcf::Language language) {
      entries = lcf::RememberEntries(main_form, QChar::fromLatin1(lcf::i18n::DecimalSeparator()));
      lcf::ApplyLanguage(language, translations);
      QCoreApplication::exit(kNewLanguage);
    });
    QuitAfterFirstPaint quit_after_first_paint;
    if (qEnvironmentVariableIsSet("LCF_QUIT_AFTER_FIRST_PAINT")) main_form.installEventFilter(&quit_after_first_paint);
    main_form.show();
    const int status = app.exec();
    if (status != kNewLanguage) return status;
  }
}
