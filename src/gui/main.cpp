// lcfilter: the desktop program. Two windows: the main window, whose closing
// ends the program, and the results window, hidden until the first report.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "catalog_files.h"
#include "glyphs.h"
#include "main_form.h"
#include "result_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(lcf::ProgramIcon());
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
  main_form.show();
  return app.exec();
}
