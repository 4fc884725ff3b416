#pragma once
// A whole press over a decoded case, and what any press must end in: a design
// with its report, the message that no design exists, the input check's
// messages, or one of the engine's errors; never anything else.
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calc_case.h"
#include "check/design_check.h"
#include "design/filter_designer.h"
#include "fuzz_input.h"
#include "rig.h"

namespace lcf::fuzz {

struct Outcome {
  bool checked = false;               // the input check passed
  std::vector<std::string> messages;  // of the input check
  std::string error;                  // a CalcError's text
  bool found = false;
  DesignState state;
  std::vector<Trial> trials;
  std::vector<std::string> report;
  ChosenParts chosen;                // meaningful when found
  std::vector<check::Check> checks;  // of the design found
};

inline bool SameBits(Real a, Real b) { return std::memcmp(&a, &b, 10) == 0; }

inline bool SameParts(const ChosenParts& a, const ChosenParts& b) {
  return a.core_type == b.core_type && a.cap_type == b.cap_type && SameBits(a.wire_section, b.wire_section) &&
         SameBits(a.wire_diam, b.wire_diam) && SameBits(a.wire_iso_diam, b.wire_iso_diam) &&
         SameBits(a.wire_g1m, b.wire_g1m) && SameBits(a.cap_capacity, b.cap_capacity) &&
         SameBits(a.cap_voltage, b.cap_voltage) && SameBits(a.cap_mass, b.cap_mass);
}

// Runs `presses` presses on one designer and returns the outcome of the last.
inline Outcome Press(const CalcCase& c, bool reference, int presses = 1, bool checked_mode = false) {
  test::Rig rig(c.wires, c.steel, c.ferrite, c.caps);
  rig.entries = c.entries;
  rig.designer.SetReferenceSearches(reference);
  rig.designer.SetCheckedMode(checked_mode);
  Outcome o;
  for (int i = 0; i < presses; ++i) {
    o = Outcome{};
    rig.errors.messages.clear();
    std::optional<Design> design;
    try {
      o.checked = rig.designer.CheckInputs();
      if (o.checked) design = rig.designer.Press();
    } catch (const CalcError& e) {
      o.error = e.what();
    }
    LCF_FUZZ_CHECK(!rig.AnyOpen(), "a catalogue is left open");
    o.messages = rig.errors.messages;
    o.state = rig.designer.State();
    o.trials = rig.designer.Trials();
    o.found = design.has_value();
    if (design) {
      o.report = design->report;
      o.chosen = design->parts;
      o.checks = check::CheckDesign(design->facts);
    }
  }
  return o;
}

inline bool KnownError(const std::string& error, const EntryValues& e) {
  if (error == kDivByZero || error == kInvalidOp || error == kOverflow) return true;
  for (Entry entry : {Entry::ConvFreq, Entry::Gamma, Entry::LoadVoltage, Entry::PulseCoef, Entry::NomCurrent,
                      Entry::MinCurrent, Entry::OverHeat})
    if (error == NotANumberMessage(e.Text(entry))) return true;
  for (const char* catalog : {"S_Core: ", "F_Core: ", "Wires: ", "Cap: "}) {
    if (error.rfind(catalog, 0) != 0) continue;
    const std::string rest = error.substr(std::string(catalog).size());
    if (rest.rfind("Field '", 0) == 0 && rest.size() > 17 && rest.compare(rest.size() - 11, 11, "' not found") == 0)
      return true;
    if (rest.rfind("'", 0) == 0 && rest.find("' in field '") != std::string::npos && rest.size() > 16 &&
        rest.compare(rest.size() - 16, 16, " is not a number") == 0)
      return true;
  }
  return false;
}

inline void CheckOutcome(const Outcome& o, const CalcCase& c) {
  if (!o.error.empty()) {
    LCF_FUZZ_CHECK(KnownError(o.error, c.entries), "unexpected error: " + o.error);
    LCF_FUZZ_CHECK(o.report.empty(), "a report beside an error");
    return;
  }
  if (!o.checked) {
    LCF_FUZZ_CHECK(!o.messages.empty(), "the input check failed without a message");
    for (const auto& m : o.messages) LCF_FUZZ_CHECK(!m.empty(), "an empty message");
    return;
  }
  LCF_FUZZ_CHECK(o.messages.empty(), "a message although the input check passed");
  LCF_FUZZ_CHECK(!o.trials.empty(), "a calculation without a design call");
  if (!o.found) {
    // Only a failing first design ends without one: the final call repeats a
    // design that succeeded.
    LCF_FUZZ_CHECK(o.trials.size() == 1 && !o.trials[0].ok, "no design after a successful design call");
    LCF_FUZZ_CHECK(o.report.empty(), "a report without a design");
    return;
  }
  LCF_FUZZ_CHECK(o.report.size() >= 19 && o.report.size() <= 21,
                 "report of " + std::to_string(o.report.size()) + " lines");
  LCF_FUZZ_CHECK(o.trials.back().ok, "a design from a failed final call");
  const DesignState& s = o.state;
  for (int32_t count : {s.WireCount, s.ChokeCount, s.CapCount})
    LCF_FUZZ_CHECK(count >= 1 && count <= kMaxCount, "a count out of its bounds");
  LCF_FUZZ_CHECK(std::isfinite(s.FilterMass) && std::isfinite(s.Gap), "a design value that is not finite");
}

// A checked press: a known error, the input check's messages, no design (its
// walk may have tried several), or a design of which no check fails.
inline void CheckCheckedOutcome(const Outcome& o, const CalcCase& c) {
  if (!o.error.empty()) {
    LCF_FUZZ_CHECK(KnownError(o.error, c.entries), "unexpected error in checked mode: " + o.error);
    return;
  }
  if (!o.checked || !o.found) {
    LCF_FUZZ_CHECK(o.report.empty(), "a checked report without a design");
    return;
  }
  LCF_FUZZ_CHECK(o.report.size() >= 21 && o.report.size() <= 23,
                 "checked report of " + std::to_string(o.report.size()) + " lines");
  for (const check::Check& k : o.checks)
    LCF_FUZZ_CHECK(k.status != check::Status::Fail, "a checked design fails " + k.id + ": " + k.text);
}

}  // namespace lcf::fuzz
