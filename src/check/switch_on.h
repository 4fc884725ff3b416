#pragma once
// The filter at rest switched on at the crest of its supply: the chokes linear,
// the bank empty, the lightest load. Integrated in time, since the event is a
// transient the ripple model's phasors cannot describe.
#include <string>

#include "check/design_facts.h"
#include "check/filter_model.h"

namespace lcf::check {

// The mains may run this much above the nominal voltage (the public supply
// standard's tolerance); the converter's pulses keep their nominal height.
inline constexpr Real kSupplyHigh = 1.1L;

// When the filter is switched on, for people: "на гребне напряжения сети (+10 %)".
std::string SwitchOnMoment(bool mains);

// What drives the filter from t = 0, which is a crest of it.
struct Supply {
  enum class Shape { Step, Rectified, Pulses };
  Shape shape = Shape::Step;
  Real crest_V = 0;         // the step's height, the sine's peak, the pulses' height
  int pulses = 2;           // rectified: pulses per period of the mains
  Real ripple_Hz = 0;       // rectified and pulses: the rate of the pulses
  Real duty = 1;            // pulses: the share of a period each pulse lasts
};

// The circuit the supply drives: R_L and L in series into the bank (C with ESR
// in series) in parallel with the load.
struct SwitchOnCircuit {
  Real L_H = 0, R_L_ohm = 0, C_F = 0, ESR_ohm = 0, load_ohm = 0;
};

struct SwitchOnPeaks {
  Real load_V = 0;   // highest load voltage
  Real choke_A = 0;  // highest choke current
};

// The highest values over `duration_s` from rest, by fourth-order Runge–Kutta
// with the steps placed on the supply's kinks and edges. NaN where the circuit
// holds no finite positive L and C.
SwitchOnPeaks IntegrateSwitchOn(const SwitchOnCircuit& circuit, const Supply& supply, Real duration_s);

// The design's supply and circuit for the event, and the event itself over two
// periods of the LC resonance (the first overshoot and the next).
Supply SwitchOnSupply(const DesignFacts& facts);
SwitchOnCircuit SwitchOnCircuitOf(const DesignFacts& facts, const FilterModel& model);
Real SwitchOnDuration(const SwitchOnCircuit& circuit, const Supply& supply);
SwitchOnPeaks SwitchOnAtCrest(const DesignFacts& facts, const FilterModel& model);

}  // namespace lcf::check
