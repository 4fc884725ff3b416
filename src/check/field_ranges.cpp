#include "check/field_ranges.h"

#include <strings.h>

#include <numbers>
#include <string>

namespace lcf::check {
namespace {

// Each range holds every part a choke filter is built of, with room to spare,
// and leaves out the same figure written in the next unit along.
constexpr FieldRange kRanges[] = {
    // Saturation of soft magnetic materials: about 0.2 T for the weakest
    // ferrites when hot, 2.4 T for cobalt iron, the highest there is. Millitesla
    // or gauss written for tesla lie far above.
    {"Bsat", "T", 0.05, 2.5},
    // The thermal classes of insulation run from Y, 90 °C, to 250 °C; enamelled
    // winding wires from 105 to 240 °C. Kelvin (378 for 105 °C) lies above.
    {"TempClass", "degrees C", 90, 250},
    // Dissipation factors: about 2·10⁻⁴ for polypropylene film, the best
    // dielectric in use, up to some tenths for low-voltage electrolytics.
    // Above 1 the part is more resistor than capacitor, and a percentage
    // written as a number (8 for 8 %) lands there.
    {"TanDelta", "", 1e-5, 1},
    // The frequencies makers rate at: 50 Hz to 100 kHz, a few at 1 MHz. Most
    // figures written in kHz for Hz fall below 10 (1 for 1 kHz).
    {"TanDeltaFreq", "Hz", 10, 1e7},
    {"RippleFreq", "Hz", 10, 1e7},
    // Equivalent series resistance: some hundred µΩ for the largest film
    // blocks and screw-terminal cans, tens of ohms for the smallest
    // electrolytics.
    {"ESR", "ohm", 1e-5, 1e3},
    // Rated ripple current: some milliamperes for the smallest electrolytics,
    // hundreds of amperes for power film blocks.
    {"RippleCur", "A", 1e-4, 1e3},
    // Whether the catalogue's row was estimated rather than taken from a
    // published table: 1 or 0, nothing between.
    {"Estimated", "", 0, 1, true},
};

}  // namespace

const FieldRange* OptionalFieldRange(std::string_view field) {
  const std::string name(field);
  for (const FieldRange& range : kRanges)
    if (::strcasecmp(range.field, name.c_str()) == 0) return &range;
  return nullptr;
}

bool InFieldRange(const FieldRange& range, long double value) {
  if (range.mark) return value == range.low || value == range.high;
  return value >= range.low && value <= range.high;
}

double EsrAllowedByTanDelta(double tan_delta, double freq_Hz, double capacity_uF) {
  return tan_delta / (2 * std::numbers::pi * freq_Hz * capacity_uF * 1e-6);
}

}  // namespace lcf::check
