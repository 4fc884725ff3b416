#include "calc/plot_command.h"

#include <QApplication>
#include <QChart>
#include <QCoreApplication>
#include <QTranslator>
#include <QLibraryInfo>
#include <QFileInfo>
#include <clocale>
#include <iterator>
#include <memory>
#include <string>

#include "base/calc_error.h"
#include "locale/language.h"
#include "plot/chart_svg.h"
#include "plot/design_charts.h"

namespace lcf::cli {
namespace {

// In the order of plot::DesignCharts' members, and of PlotFiles::design.
constexpr const char* kPictureFiles[] = {"response.svg", "waveform.svg", "trials.svg"};
static_assert(std::size(kPictureFiles) == std::tuple_size_v<decltype(PlotFiles::design)>);
constexpr const char* kParetoFile = "pareto.svg";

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

}  // namespace

PlotFiles AddPlotFiles(OutputBatch& batch, const std::string& folder, bool pareto) {
  batch.MakeFolder(folder);
  const std::string base = folder.back() == '/' ? folder : folder + '/';
  PlotFiles files;
  for (size_t i = 0; i < files.design.size(); ++i) files.design[i] = batch.Add(base + kPictureFiles[i]);
  if (pareto) files.pareto = batch.Add(base + kParetoFile);
  return files;
}

void WritePlots(OutputBatch& batch, const PlotFiles& files, const check::DesignFacts& facts,
                const std::vector<Trial>& trials, const optimal::Result* optimal, char separator) {
  QByteArray svg[std::size(kPictureFiles)];
  QByteArray pareto_svg;
  const bool pareto = files.pareto && optimal;
  {
    OffscreenApplication application;
    const plot::DesignCharts charts = plot::MakeCharts(facts, trials, separator);
    QChart* const drawn[] = {charts.response.get(), charts.waveform.get(), charts.trials.get()};
    for (size_t i = 0; i < files.design.size(); ++i) svg[i] = plot::ChartSvg(*drawn[i], drawn[i]->title());
    if (pareto) {
      const auto chart = plot::ParetoChart(plot::ParetoFront(*optimal), separator);
      pareto_svg = plot::ChartSvg(*chart, chart->title());
    }
  }
  auto write = [&batch](size_t file, const QByteArray& bytes, const char* name) {
    if (bytes.isEmpty()) throw CalcError(std::string("Cannot draw ") + name);
    batch.Write(file, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  };
  for (size_t i = 0; i < files.design.size(); ++i) write(files.design[i], svg[i], kPictureFiles[i]);
  if (pareto) write(*files.pareto, pareto_svg, kParetoFile);
}

}  // namespace lcf::cli
