// lcfilter: the desktop program. Two windows: the main window, whose closing
// ends the program, and the results window, hidden until the first report.
#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "catalog/catalog_files.h"
#include "gui/command_line.h"
#include "gui/glyphs.h"
#include "gui/main_form.h"
#include "gui/result_form.h"
#include "gui/window_font.h"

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
  lcf::UseWindowFontThroughout();
  QGuiApplication::setDesktopFileName(QStringLiteral("lcfilter"));
  // The standard dialogs speak the user's language where Qt's translations
  // are installed.
  QTranslator qt_texts;
  if (qt_texts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qt_texts);

  lcf::ProgramCatalogs catalogs;
  lcf::TResultForm result_form;
  lcf::TMainForm main_form(result_form, catalogs.refs());
  QuitAfterFirstPaint quit_after_first_paint;
  if (qEnvironmentVariableIsSet("LCF_QUIT_AFTER_FIRST_PAINT")) main_form.installEventFilter(&quit_after_first_paint);
  main_form.show();
  return app.exec();
}
