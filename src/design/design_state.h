#pragma once
#include <cstdint>

#include "engine/formulas/numbers.h"

namespace lcf {

// The share of a steel core's section that is steel, with which the turns are
// computed; the shipped catalogue's core masses (data/generate.py) use it too.
inline constexpr Real kSteelStackingFactor = 0.85L;

// What one calculation reads, derives and chooses. Zero when created and never
// reset: a run that stops early leaves the later fields as the previous run set them.
struct DesignState {
  Real Freq = 0;         // Hz: 50 in mains mode, ConvFreq × 1000 in converter mode
  Real InPulse = 0;      // ripple coefficient at the filter input
  Real SmoothCoef = 0;   // InPulse / OutPulse, never below 3
  Real GammaVal = 0;     // duty cycle of the converter
  Real OutPulse = 0;     // permitted ripple at the load, as a fraction
  Real NomCur = 0;       // A
  Real MinCur = 0;       // A
  Real LCProd = 0;       // H·F
  Real Omega = 0;        // rad/s
  Real LCrit = 0;        // H, critical inductance
  Real LoadVolt = 0;     // V
  Real InRippleAmp = 0;  // V, ripple amplitude at the filter input
  Real StackFactor = 0;  // 0.85 steel, 1 ferrite
  Real WindowFill = 0;   // 0.3
  Real CurDensity = 0;   // A/mm², 4
  Real WireDiam = 0;     // mm, bare
  Real WireIsoDiam = 0;  // mm, over the insulation
  Real Gap = 0;          // mm
  Real FilterMass = 0;   // g
  int32_t PulseNum = 0;
  int32_t WireCount = 0;
  int32_t CapCount = 0;
  int32_t ChokeCount = 0;
  int32_t Turns = 0;
};

}  // namespace lcf
