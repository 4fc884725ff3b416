#pragma once
// The capacitor bank of the design: what share of the capacitance each of
// `count` capacitors in parallel must hold, and the surge voltage it must stand.
#include <cmath>
#include <cstdint>

#include "engine/formulas/numbers.h"

namespace lcf::bank {

inline constexpr int kMicro = 1000000;  // F to µF
inline constexpr Real kVoltageMargin = 1.2L;

// µF: a capacitor takes part when its capacity is strictly above it.
inline Ext Share(Ext C, int32_t count) { return (C / Ext(count)) * Ext(kMicro); }

// The drop of the load current the surge comes from, A.
inline Ext Swing(Real nom_current, Real min_current) { return Ext(nom_current) - Ext(min_current); }

inline Ext Root(Ext x) { return Sqrt(x); }
inline Real Root(Real x) { return sqrtl(x); }

// The voltage the choke's stored energy can push onto a bank of `count`
// capacitors of this capacity (µF) when the load drops from nominal to minimal
// current (`swing`, A), with margin. In Ext as the design computes it; in Real,
// the same bits without the fault checks, for a search that evaluates it
// where the design would not and must not fault there.
template <class Num>
Num SurgeVoltage(Num choke_ind, Num capacity, int32_t count, Num swing, Num load) {
  return ((Root((choke_ind * Num(kMicro)) / (capacity * Num(count))) * swing) + load) * Num(kVoltageMargin);
}

}  // namespace lcf::bank
