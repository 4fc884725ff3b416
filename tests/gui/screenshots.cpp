// Pictures of every window of the program as shipped, for the documents:
//   gui_screenshots OUTPUT_FOLDER
// writes main-P.png, results-P.png, analysis-P.png and catalog-editor-P.png
// for P = 100, 150 and 200 (per cent), each drawn on a 1920 × 1080 screen of
// the offscreen platform, after a press of "Расчет" with the start-up entries
// and the catalogues the build made from data/. `cmake --build build --target
// screenshots` writes them into docs/screenshots.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "catalog/paradox/catalog_files.h"
#include "gui/windows/analysis_form.h"
#include "gui/windows/catalog_editor.h"
#include "gui/windows/error_box.h"
#include "gui/widgets/glyphs.h"
#include "gui/windows/main_form.h"
#include "gui/windows/result_form.h"
#include "gui/widgets/window_font.h"

namespace {

constexpr const char* kScaleVariable = "LCF_SCREENSHOT_SCALE";
const char* const kScales[] = {"1", "1.5", "2"};

void Save(QWidget& window, const QString& path) {
  if (!window.grab().save(path)) {
    std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
    QCoreApplication::exit(1);
    return;
  }
  std::printf("%s %dx%d\n", qPrintable(path), window.width(), window.height());
}

// The scale of a run is fixed when the application starts: one run of this
// program for each, under the same screen.
int RunEveryScale(const QString& program, const QString& out) {
  for (const char* scale : kScales) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=" LCF_SCREENS_DIR "/1920x1080.json"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    env.insert(QString::fromLatin1(kScaleVariable), QString::fromLatin1(scale));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(program, {out});
    if (!run.waitForFinished(120000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
      std::fprintf(stderr, "the run at scale %s failed\n", scale);
      return 1;
    }
  }
  return 0;
}

int ShootAtThisScale(int argc, char* argv[], const QString& out) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(lcf::ProgramIcon());
  lcf::UseWindowFontThroughout();
  lcf::SetErrorBoxHandler([](const QString& text) { std::fprintf(stderr, "error box: %s\n", qPrintable(text)); });
  const QString percent = QString::number(qRound(qEnvironmentVariable(kScaleVariable).toDouble() * 100));

  lcf::ProgramCatalogs catalogs;
  lcf::TResultForm results;
  lcf::TMainForm form(results, catalogs.refs());
  form.show();
  form.findChild<QPushButton*>(QStringLiteral("GoButton"))->click();
  // The editor on a copy, so that nothing can touch the build's tables.
  QTemporaryDir copy;
  const QString folder = QString::fromStdString(lcf::CatalogFolder(lcf::ExecutableFolder()));
  for (const char* file : {"S_Core.Db", "F_Core.Db", "Wires.Db", "Cap.Db"})
    QFile::copy(folder + file, copy.filePath(QString::fromLatin1(file)));
  lcf::CatalogEditor editor(copy.path().toStdString());
  editor.setAttribute(Qt::WA_DeleteOnClose, false);

  QTimer::singleShot(700, [&] {
    Save(form, out + "/main-" + percent + ".png");
    Save(results, out + "/results-" + percent + ".png");
    results.findChild<QPushButton*>(QStringLiteral("AnalysisButton"))->click();
    editor.show();
    QTimer::singleShot(700, [&] {
      if (QWidget* analysis = results.AnalysisForm()) Save(*analysis, out + "/analysis-" + percent + ".png");
      Save(editor, out + "/catalog-editor-" + percent + ".png");
      app.quit();
    });
  });
  return app.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  const QString out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".")).absolutePath();
  if (qEnvironmentVariableIsSet(kScaleVariable)) return ShootAtThisScale(argc, argv, out);
  QCoreApplication app(argc, argv);
  QDir().mkpath(out);
  return RunEveryScale(QCoreApplication::applicationFilePath(), out);
}
