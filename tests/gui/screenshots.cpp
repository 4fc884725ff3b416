// Saves pictures of the windows and glyphs for a look by eye:
//   gui_screenshots OUTPUT_FOLDER
// Under QT_QPA_PLATFORM=offscreen it grabs the widgets; under an X server
// (xvfb-run) it also grabs the whole screen with the window frames.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "gui/analysis_form.h"
#include "gui/error_box.h"
#include "gui/glyphs.h"
#include "gui/main_form.h"
#include "gui/result_form.h"
#include "test_catalogs.h"
#include "gui/text_printer.h"
#include "gui/window_font.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(lcf::ProgramIcon());
  lcf::UseWindowFontThroughout();
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(out);
  lcf::SetErrorBoxHandler([](const QString& text) { std::fprintf(stderr, "error box: %s\n", qPrintable(text)); });

  lcf::test::TestCatalogs catalogs;
  lcf::TResultForm results;
  lcf::TMainForm form(results, catalogs.refs());
  form.show();
  std::printf("font: %s %d px\n", qPrintable(form.font().family()), form.font().pixelSize());
  form.findChild<QPushButton*>(QStringLiteral("GoButton"))->click();

  QTimer::singleShot(700, [&] {
    const QString platform = QGuiApplication::platformName();
    form.grab().save(out + "/main-" + platform + ".png");
    results.grab().save(out + "/results-" + platform + ".png");
    // Enlarged: the memo and the table take the room, the buttons keep right.
    const QSize results_size = results.size();
    results.resize(results_size + QSize(260, 160));
    QApplication::processEvents();
    results.grab().save(out + "/results-enlarged-" + platform + ".png");
    results.resize(results_size);
    if (platform != QLatin1String("offscreen"))
      QGuiApplication::primaryScreen()->grabWindow(0).save(out + "/screen-" + platform + ".png");

    // The glyphs eight times enlarged, on the panel colour.
    const QPixmap glyphs[] = {lcf::CalculatorGlyph(), lcf::SaveGlyph(), lcf::PrintGlyph(), lcf::CloseGlyph()};
    QImage sheet(4 * 8 * 18, 8 * 18, QImage::Format_ARGB32);
    sheet.fill(form.palette().window().color());
    QPainter p(&sheet);
    for (int i = 0; i < 4; ++i) p.drawPixmap(QRect(i * 8 * 18 + 8, 8, 128, 128), glyphs[i]);
    p.end();
    sheet.save(out + "/glyphs.png");
    QImage scheme(99 * 4, 84 * 4, QImage::Format_ARGB32);
    scheme.fill(form.palette().window().color());
    QPainter ps(&scheme);
    ps.drawImage(QRect(0, 0, 99 * 4, 84 * 4), lcf::SchemeImage());
    ps.end();
    scheme.save(out + "/scheme.png");
    // The printout of the memo, as the print button would make it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out + "/results.pdf");
    printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());
    const QString error = lcf::PrintLines(printer, results.DisplayedLines(), results.font());
    if (!error.isEmpty()) std::fprintf(stderr, "print: %s\n", qPrintable(error));
    // The analysis window of the design at its designed size, in logical
    // pixels: QT_SCALE_FACTOR=1.5 gives the picture at 150 %.
    results.findChild<QPushButton*>(QStringLiteral("AnalysisButton"))->click();
    if (QWidget* analysis = results.AnalysisForm()) {
      analysis->resize(1100, 720);
      QApplication::processEvents();
      const int percent = qRound(analysis->devicePixelRatioF() * 100);
      analysis->grab().save(out + "/analysis-" + platform + "-" + QString::number(percent) + ".png");
    }
    lcf::ProgramIconImage(256).save(out + "/icon-256.png");
    lcf::ProgramIconImage(32).save(out + "/icon-32.png");

    // The real save dialog and the real error box, each grabbed and closed.
    auto grab_modal = [&](const QString& name) {
      QTimer::singleShot(500, [&, name] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
          modal->grab().save(out + "/" + name + "-" + platform + ".png");
          modal->close();
        }
      });
    };
    grab_modal(QStringLiteral("save-dialog"));
    results.findChild<QPushButton*>(QStringLiteral("SaveButton"))->click();
    lcf::SetErrorBoxHandler({});
    grab_modal(QStringLiteral("error-box"));
    lcf::ShowErrorBox(QString::fromUtf8(lcf::kNoDesignMessage));
    app.quit();
  });
  return app.exec();
}
