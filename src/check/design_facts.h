#pragma once
// Everything the design check reads: the entries, the design's counts and
// dimensions, and the chosen parts' catalogue values. Filled from a finished
// design; the check never changes the design.
#include <optional>
#include <string>

#include "engine/formulas/numbers.h"

namespace lcf::check {

enum class CapacitorKind { Unknown, Electrolytic, Film };

// One capacitor as its catalogue record describes it. The optional values come
// from catalogue fields that older catalogue sets lack.
struct CapacitorData {
  Real capacity_uF = 0;
  Real voltage_V = 0;  // rated
  CapacitorKind kind = CapacitorKind::Unknown;
  std::optional<Real> tan_delta;  // dissipation factor at tan_delta_freq_Hz
  std::optional<Real> tan_delta_freq_Hz;
  std::optional<Real> esr_ohm;           // high-frequency ESR (impedance floor)
  std::optional<Real> ripple_current_A;  // rated RMS ripple current at ripple_freq_Hz
  std::optional<Real> ripple_freq_Hz;
};

// Which chosen parts come from catalogue rows marked estimated (not taken
// from a published table), with what names them. A mark is absent where the
// part's table has no Estimated field: that catalogue does not mark estimates.
struct EstimateMarks {
  std::optional<bool> core, wire, capacitor;
  std::string core_name;  // TypeSize
  Real wire_diameter_mm = 0;
  std::string capacitor_type;  // Type
};

// The chosen core's body, for its loss and its surface (catalogue sizes, mm).
struct CoreBody {
  Real a_mm = 0, b_mm = 0;              // Size_a, Size_b: the section's sides
  Real c_mm = 0, cc_mm = 0, hh_mm = 0;  // steel: window width, overall width and height
  Real d_mm = 0, dd_mm = 0;             // ferrite: inner and outer diameter
  Real mass_g = 0;                      // Gst, one choke's core
  Real path_cm = 0;                     // Lc
  std::string material;                 // Grade (steel) or Material (ferrite); empty: not given
};

struct DesignFacts {
  // Supply and load, as the entries give them.
  bool mains = true;
  int pulses = 2;          // PulseNum
  Real base_freq_Hz = 50;  // Freq: 50, or the converter's switching frequency
  Real gamma = 0;          // duty cycle per pulse (converter)
  Real load_V = 0;
  Real nominal_A = 0;
  Real minimal_A = 0;
  Real permitted_ripple = 0;  // fraction (OutPulse)
  Real overheat_K = 0;        // permitted overheating of the choke

  // The choke: ChokeCount equal chokes of `turns` turns in series.
  int chokes = 1;
  int turns = 0;
  int wires_parallel = 1;
  Real gap_mm = 0;            // effective air path
  Real core_section_cm2 = 0;  // Size_a × Size_b
  Real stack_factor = 1;
  Real winding_length_mm = 0;  // length of the gap's neighbourhood the winding covers
  Real mean_turn_mm = 0;
  Real wire_section_mm2 = 0;
  std::optional<Real> core_bsat_T;        // catalogue Bsat
  std::optional<Real> wire_temp_class_C;  // catalogue TempClass
  CoreBody core;

  // The bank: `capacitors` equal capacitors in parallel.
  int capacitors = 1;
  CapacitorData capacitor;

  // Filled for the finished design only: the searches do not judge it.
  EstimateMarks estimates;
};

}  // namespace lcf::check
