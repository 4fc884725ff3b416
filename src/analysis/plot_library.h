#pragma once
// The pictures of a design are drawn by a library of their own, loaded only
// when they are asked for: the calculator links no graphics, and starts and
// runs a press without them. This is the whole of what passes between the two.
#include <string>
#include <vector>

#include "base/translate.h"
#include "check/design_facts.h"
#include "design/filter_designer.h"

namespace lcf::analysis {

struct PlotRequest {
  const check::DesignFacts* facts = nullptr;
  const std::vector<Trial>* trials = nullptr;
  const optimal::Result* pareto = nullptr;  // the front to draw, or none
  char separator = ',';
  // The charts' texts: the library installs this language from this folder.
  Language language = Language::Russian;
  std::string translations_folder;
};

// SVG documents; `pareto` stays empty when no front was asked for.
struct PlotPictures {
  std::string response, waveform, trials, pareto;
};

// The library's one entry point. True with the pictures drawn; false with
// `error` saying why, for the user.
using DrawPlotsFunction = bool (*)(const PlotRequest& request, PlotPictures& pictures, std::string& error);
inline constexpr const char* kDrawPlotsSymbol = "lcf_draw_plots";
inline constexpr const char* kPlotLibraryFile = "lcfilter-plot.so";

}  // namespace lcf::analysis
