// The loss tables of the core materials the catalogues name. Each row gives
// its source; a row that is an estimate says so, and data/README.md gives the
// reasoning for each.
#include "check/core_loss.h"

#include <cmath>

namespace lcf::check {
namespace {

constexpr SteelGrade kSteelGrades[] = {
    // ГОСТ 21427.1-83, table 3, 0.35 mm sheet: the largest P1.0/50 and
    // P1.5/50 each grade allows, as handbooks print the table. Estimated: the
    // standard's table could not be read (its stored copies give the grades,
    // clause 1.1, but not the table), so the figures are the handbook values
    // as remembered, unchecked.
    {"3411", 0.80L, 1.75L, true},
    {"3412", 0.70L, 1.50L, true},
    {"3413", 0.60L, 1.30L, true},
    // Tape 0.15 mm of ГОСТ 21427.4-78 (grades 3421–3425, 0.05–0.15 mm,
    // clause 1.1), whose table gives losses at 400 Hz and could not be read:
    // estimated as the lowest grade of the 50 Hz table above. The tape's
    // thinner strip can only lose less.
    {"3422", 0.80L, 1.75L, true},
};

constexpr FerriteMaterial kFerrites[] = {
    // Ferroxcube 3C90, the fit for 20–200 kHz of its application note
    // "Design of planar power transformers" (table of the power-loss
    // parameters): Cm 3.2·10⁻³, x 1.46, y 2.75, ct = 2.45 − 3.1·10⁻²·T +
    // 1.65·10⁻⁴·T², 1 at 100 °C. Estimated: the note's stored copies could
    // not be read as far as the table, so these are the parameters as
    // remembered. Against the one readable figure, MagNet's fit of its own
    // 3C90 measurements (102 kW/m³ at 100 kHz, 0.1 T), it reads 1.0–1.3 times
    // as high at its 100 °C and 1.8–2.3 times at 25 °C over 25–200 kHz: on the
    // hot side (data/README.md).
    {"3C90", 3.2e-3L, 1.46L, 2.75L, 2.45L, 3.1e-2L, 1.65e-4L, true},
    // 2000НМ has no published fit or loss table that could be read:
    // estimated as 3C90, a MnZn power ferrite of the same permeability
    // (µi 2300 against 2000).
    {"2000НМ", 3.2e-3L, 1.46L, 2.75L, 2.45L, 3.1e-2L, 1.65e-4L, true},
};

}  // namespace

const SteelGrade* FindSteelGrade(std::string_view name) {
  for (const SteelGrade& g : kSteelGrades)
    if (name == g.name) return &g;
  return nullptr;
}

const FerriteMaterial* FindFerriteMaterial(std::string_view name) {
  for (const FerriteMaterial& m : kFerrites)
    if (name == m.name) return &m;
  return nullptr;
}

std::vector<std::string> SteelGradeNames() {
  std::vector<std::string> names;
  for (const SteelGrade& g : kSteelGrades) names.emplace_back(g.name);
  return names;
}

std::vector<std::string> FerriteMaterialNames() {
  std::vector<std::string> names;
  for (const FerriteMaterial& m : kFerrites) names.emplace_back(m.name);
  return names;
}

Real SteelSpecificLoss(const SteelGrade& grade, Real flux_amplitude_T, Real freq_Hz) {
  const Real n = logl(grade.loss_1T5_W_kg / grade.loss_1T0_W_kg) / logl(1.5L);
  return grade.loss_1T5_W_kg * powl(freq_Hz / 50, kSteelFrequencyExponent) * powl(flux_amplitude_T / 1.5L, n);
}

Real FerriteVolumeLoss(const FerriteMaterial& m, Real flux_amplitude_T, Real freq_Hz, Real temperature_C) {
  const Real t = temperature_C;
  const Real temperature_factor = m.ct0 - m.ct1 * t + m.ct2 * t * t;
  return m.cm * powl(freq_Hz, m.x) * powl(flux_amplitude_T, m.y) * temperature_factor * 1000;
}

}  // namespace lcf::check
