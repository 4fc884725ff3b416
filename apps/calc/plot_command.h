#pragma once
// --plot: the design's frequency response, load voltage and optimisation trials
// as SVG files, and with --pareto the optimal search's front.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/output_batch.h"
#include "design/design.h"

namespace lcf::cli {

// response.svg, waveform.svg and trials.svg in their batch, and pareto.svg
// when the front is drawn.
struct PlotFiles {
  std::array<size_t, 3> design{};
  std::optional<size_t> pareto;
};

// Makes `folder` as far as it is missing and adds the pictures' places to
// `batch` (pareto.svg with `pareto`); throws CalcError naming the folder or
// file that cannot be made.
PlotFiles AddPlotFiles(OutputBatch& batch, const std::string& folder, bool pareto = false);

// Draws the design's pictures into their files, its optimal front into
// pareto.svg where its place was added; throws CalcError when they cannot be
// drawn or written.
void WritePlots(OutputBatch& batch, const PlotFiles& files, const Design& design, char separator);

}  // namespace lcf::cli
