#pragma once
// The plots of a design as Qt charts, for a window or for a file: the filter's
// frequency response, the load voltage at the nominal and the minimal current,
// the mass of each inductance the optimisation tried, and an optimal design's
// front of mass against loss. Every axis says its
// quantity and unit in Russian; numbers are written with the user's separator.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "check/design_facts.h"
#include "analysis/plot_data.h"
#include "design/filter_designer.h"

class QChart;

namespace lcf::plot {

std::unique_ptr<QChart> ResponseChart(const check::ResponseData& data, char separator);
std::unique_ptr<QChart> WaveformChart(const check::WaveformData& data, char separator);
std::unique_ptr<QChart> TrialsChart(const check::TrialsData& data, char separator);

struct DesignCharts {
  std::unique_ptr<QChart> response, waveform, trials;
};
// The three charts of a finished design; `trials` as a Design holds them.
DesignCharts MakeCharts(const check::DesignFacts& facts, const std::vector<Trial>& trials, char separator);

// The front of an optimal search as its chart shows it: mass against total
// loss of each design on the front, by mass, and the design chosen (the
// lightest), which the chart marks. Made here alone, from optimal::Result,
// for --plot and the desktop's analysis window alike.
struct ParetoPoint {
  Real mass_g = 0;
  Real loss_W = 0;
};
struct ParetoData {
  std::vector<ParetoPoint> front;
  std::optional<ParetoPoint> chosen;
};
ParetoData ParetoFront(const optimal::Result& result);
std::unique_ptr<QChart> ParetoChart(const ParetoData& data, char separator);

// `value` with `decimals` digits after `separator`, and a true minus sign.
QString FormatNumber(double value, int decimals, char separator);

}  // namespace lcf::plot
