// The library lcfilter-calc loads for --plot (analysis/plot_library.h): the
// charts of the desktop program drawn as SVG on Qt's offscreen platform.
#include <QApplication>
#include <QChart>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>
#include <exception>
#include <type_traits>
#include <memory>
#include <string>

#include "analysis/plot_library.h"
#include "base/calc_error.h"
#include "locale/language.h"
#include "plot/chart_svg.h"
#include "plot/design_charts.h"

namespace lcf::plot {
namespace {

// Qt's own notes ("XDG_RUNTIME_DIR not set", the locale it switched to) are
// none of the user's business on a command line whose output scripts read.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Where Qt would look for it: without it, QApplication would end the program.
bool OffscreenPluginInstalled() {
  QStringList folders;
  for (const QString& folder : QCoreApplication::libraryPaths()) folders << folder + QStringLiteral("/platforms");
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
  const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!own.isEmpty()) folders << own;
  for (const QString& folder : folders)
    if (QFileInfo::exists(folder + QStringLiteral("/libqoffscreen.so"))) return true;
  return false;
}

// The charts need a QApplication, and the command line has none and may have
// no display: one on the offscreen platform lives for as long as the plots
// take. Qt sets the C library's locale from the environment when it starts;
// the report's numbers are written through that locale, so it is put back.
class OffscreenApplication {
 public:
  OffscreenApplication() : previous_handler_(qInstallMessageHandler(Quiet)) {
    if (QCoreApplication* existing = QCoreApplication::instance()) {
      if (!qobject_cast<QApplication*>(existing)) throw CalcError("Cannot draw the plots without a QApplication");
      return;
    }
    if (!OffscreenPluginInstalled())
      throw CalcError("Cannot draw the plots: the Qt platform plugin \"offscreen\" is not installed");
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    app_ = std::make_unique<QApplication>(argc_, argv_);
    std::setlocale(LC_ALL, locale.c_str());
    // The charts' texts in the language of the run (--lang).
    if (!i18n::ProgramTranslator().isEmpty()) QCoreApplication::installTranslator(&i18n::ProgramTranslator());
  }
  ~OffscreenApplication() {
    app_.reset();
    qInstallMessageHandler(previous_handler_);
  }
  OffscreenApplication(const OffscreenApplication&) = delete;
  OffscreenApplication& operator=(const OffscreenApplication&) = delete;

 private:
  QtMessageHandler previous_handler_;
  // The command line the application parses: the platform chosen there wins
  // over QT_QPA_PLATFORM, so that a display named in the environment is never
  // needed nor used.
  char name_[14] = "lcfilter-calc";
  char option_[10] = "-platform";
  char platform_[10] = "offscreen";
  char* argv_[4] = {name_, option_, platform_, nullptr};
  int argc_ = 3;
  std::unique_ptr<QApplication> app_;
};

std::string Svg(QChart& chart, const char* name) {
  const QByteArray bytes = ChartSvg(chart, chart.title());
  if (bytes.isEmpty()) throw CalcError(std::string("Cannot draw ") + name);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void Draw(const analysis::PlotRequest& request, analysis::PlotPictures& pictures) {
  if (!i18n::UseLanguage(request.language, request.translations_folder))
    throw CalcError("Cannot load the translation of the plots' texts");
  OffscreenApplication application;
  const DesignCharts charts = MakeCharts(*request.facts, *request.trials, request.separator);
  pictures.response = Svg(*charts.response, "response.svg");
  pictures.waveform = Svg(*charts.waveform, "waveform.svg");
  pictures.trials = Svg(*charts.trials, "trials.svg");
  if (request.pareto) {
    const auto chart = ParetoChart(ParetoFront(*request.pareto), request.separator);
    pictures.pareto = Svg(*chart, "pareto.svg");
  }
}

}  // namespace
}  // namespace lcf::plot

extern "C" __attribute__((visibility("default"))) bool lcf_draw_plots(const lcf::analysis::PlotRequest& request,
                                                                       lcf::analysis::PlotPictures& pictures,
                                                                       std::string& error) {
  try {
    lcf::plot::Draw(request, pictures);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// The type the calculator looks the entry point up as.
static_assert(std::is_same_v<decltype(&lcf_draw_plots), lcf::analysis::DrawPlotsFunction>);
