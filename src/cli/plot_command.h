#pragma once
// --plot: the design's frequency response, load voltage and optimisation trials
// as SVG files.
#include <string>
#include <vector>

#include "engine/check/design_facts.h"
#include "engine/filter_designer.h"

namespace lcf::cli {

// Writes response.svg, waveform.svg and trials.svg into `folder`; throws
// CalcError with a message naming what could not be written.
void WritePlots(const std::string& folder, const check::DesignFacts& facts, const std::vector<Trial>& trials,
                const DesignState& state, char separator);

}  // namespace lcf::cli
