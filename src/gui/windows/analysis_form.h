#pragma once
// The analysis window: the last design's frequency response, its load voltage
// at both currents and the optimisation's trials (for an optimal design, which
// makes no trials, its front of mass against loss) as charts, beside the table
// of its checks.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check/check_types.h"
#include "check/filter_model.h"
#include "design/design.h"
#include "plot/design_charts.h"

class QChartView;
class QLabel;
class QTableWidget;

namespace lcf {

class TAnalysisForm : public QWidget {
  Q_OBJECT

 public:
  explicit TAnalysisForm(QWidget* parent = nullptr);

  // Shows this design in place of the one before; numbers with `separator`.
  // An optimal design's front stands where the trials' chart would.
  void ShowDesign(std::shared_ptr<const Design> design, const std::vector<check::Check>& checks, char separator);

  QChartView* ResponseView() const { return response_; }
  QChartView* WaveformView() const { return waveform_; }
  QChartView* TrialsView() const { return trials_; }
  QChartView* ParetoView() const { return pareto_; }
  QTableWidget* CheckTable() const { return check_table_; }

  // Keeps the window within `area` (a screen's available area), its page
  // scrolling where the charts need more.
  void FitTo(const QRect& area);
  // Saves the chart of this view (one of the four) as SVG, or as PNG for a
  // name ending in ".png", in a file the user chooses; false on cancel or
  // failure (shown in an error box). Each chart's context menu offers it.
  bool SaveChart(QChartView& view);
  // The save dialog, replaceable in tests: the proposed name in, the chosen
  // path out, empty on cancel.
  std::function<QString(const QString& proposed)> askChartFileName;

 private:
  void OfferSaving(QChartView& view);
  std::string ChartFileBytes(QChartView& view, const QString& path) const;

  std::shared_ptr<const Design> design_;
  std::optional<plot::ParetoData> front_;
  char separator_ = ',';
  bool has_design_ = false;
  QLabel* model_label_ = nullptr;
  QChartView* response_ = nullptr;
  QChartView* waveform_ = nullptr;
  QChartView* trials_ = nullptr;
  QChartView* pareto_ = nullptr;
  QTableWidget* check_table_ = nullptr;
};

// The model's elements in one line: L, R_L, C, ESR, the load and the ripple.
QString ModelLine(const check::FilterModel& model, char separator);

}  // namespace lcf
