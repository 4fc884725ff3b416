#pragma once
// The loss of a choke's core at its flux swing: steel from the specific-loss
// table of its grade, ferrite from its material's fitted loss curve. A core
// whose catalogue names no grade or material this table knows has no loss
// figure (NaN), and the check says it could not count it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/formulas/numbers.h"

namespace lcf::check {

// Cold-rolled grain-oriented steel: the largest specific total loss its grade
// allows at 1.0 T and 1.5 T, 50 Hz, sinusoidal flux, W/kg.
struct SteelGrade {
  const char* name;  // as the catalogue's Grade field writes it
  Real loss_1T0_W_kg;
  Real loss_1T5_W_kg;
  bool estimated;  // not read from the grade's own table (see core_loss.cpp); the check says so
};

// A ferrite's power-loss fit Pv = Cm·f^x·B̂^y·(ct0 − ct1·T + ct2·T²), kW/m³ with
// f in Hz, B̂ (peak of a sinusoidal flux) in T and T in °C; the temperature
// factor is 1 at the fit's reference temperature.
struct FerriteMaterial {
  const char* name;  // as the catalogue's Material field writes it
  Real cm, x, y;
  Real ct0, ct1, ct2;
  bool estimated;
};

const SteelGrade* FindSteelGrade(std::string_view name);
const FerriteMaterial* FindFerriteMaterial(std::string_view name);
// The names the catalogue tool accepts in Grade and Material.
std::vector<std::string> SteelGradeNames();
std::vector<std::string> FerriteMaterialNames();

// Specific loss of steel at a sinusoidal flux of amplitude B̂ and frequency f,
// W/kg: P = P1.5·(f/50)^m·(B̂/1.5)^n. n comes from the grade's two table
// points, n = ln(P1.5/P1.0)/ln 1.5; m = 1.68, the frequency exponent McLyman
// fits to 0.3 mm (12 mil) grain-oriented silicon steel ("Transformer and
// Inductor Design Handbook", 3rd ed., ch. 2, table of core loss equation
// factors, W/kg = k·f^m·B^n). Estimate: that table could not be read, and
// 1.68 is its figure as remembered; it lies between hysteresis (f¹) and
// classical eddy-current loss (f²), as any fit of such steel must. Thinner
// tape loses less of its loss to eddy currents, whose share grows as f², so
// m = 1.68 overstates its loss above 50 Hz: the figure errs towards the hot
// side. Every steel row is marked estimated, so the check says so anyway.
Real SteelSpecificLoss(const SteelGrade& grade, Real flux_amplitude_T, Real freq_Hz);
inline constexpr Real kSteelFrequencyExponent = 1.68L;

// Volume loss of ferrite, W/m³, by the material's fit at `temperature_C`.
Real FerriteVolumeLoss(const FerriteMaterial& material, Real flux_amplitude_T, Real freq_Hz, Real temperature_C);

}  // namespace lcf::check
