#pragma once
// The chokes' heat: the losses of the copper and the core at nominal current
// and the temperature rise they give one choke over its outer surface.
#include "check/design_facts.h"
#include "check/filter_model.h"

namespace lcf::check {

struct ChokeHeat {
  Real copper_W = 0;            // all chokes: the hot windings, the RMS current with the ripple
  Real core_W = 0;              // all chokes; NaN where the core's material has no loss data
  Real surface_m2 = 0;          // one choke's outer surface
  Real rise_K = 0;              // one choke's temperature rise from the losses known (McLyman)
  bool core_estimated = false;  // core_W comes from an estimated row of the loss tables
};

// One choke's outer surface from its core's catalogue sizes: the shell core's
// box with its coil in steel (mains), the wound ring in ferrite (converter).
Real ChokeSurface(const DesignFacts& facts);

// The loss of one choke's core at a sinusoidal flux of amplitude B̂ at f, W;
// NaN where its material is not in the loss tables (core_loss.h). Ferrite is
// taken at the windings' working temperature.
Real CoreLossOfOneChoke(const DesignFacts& facts, Real flux_amplitude_T, Real freq_Hz);
// Whether that loss comes from a row of the loss tables marked estimated;
// false where the tables do not know the material (there is no loss at all).
bool CoreLossEstimated(const DesignFacts& facts);

// The heat at nominal current, with the response `nominal` of the model at
// the nominal load. The flux swing is the first harmonic's: the higher ones
// carry a current falling as 1/k² or faster, and their share of a loss growing
// as f^1.5·B̂^2.75 is a fraction of a per cent.
ChokeHeat HeatOfChokes(const DesignFacts& facts, const FilterModel& model, const RippleResponse& nominal);

}  // namespace lcf::check
