#pragma once
// The plots of a design as Qt charts, for a window or for a file: the filter's
// frequency response, the load voltage at the nominal and the minimal current,
// and the mass of each inductance the optimisation tried. Every axis says its
// quantity and unit in Russian; numbers are written with the user's separator.
#include <QString>
#include <memory>
#include <vector>

#include "engine/check/design_facts.h"
#include "engine/check/plot_data.h"
#include "engine/filter_designer.h"

class QChart;

namespace lcf::plot {

std::unique_ptr<QChart> ResponseChart(const check::ResponseData& data, char separator);
std::unique_ptr<QChart> WaveformChart(const check::WaveformData& data, char separator);
std::unique_ptr<QChart> TrialsChart(const check::TrialsData& data, char separator);

struct DesignCharts {
  std::unique_ptr<QChart> response, waveform, trials;
};
// The three charts of a finished design; `trials` as FilterDesigner::Trials().
DesignCharts MakeCharts(const check::DesignFacts& facts, const std::vector<Trial>& trials, char separator);

// `value` with `decimals` digits after `separator`, and a true minus sign.
QString FormatNumber(double value, int decimals, char separator);

}  // namespace lcf::plot
