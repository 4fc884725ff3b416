// The gate in front of every calculation: fixed ranges for the entries, one
// message per failed rule, and the two values that depend on the mode.
#include "engine/filter_designer.h"

namespace lcf {

FilterDesigner::FilterDesigner(const Entries& entries, ErrorSink& errors, Catalogs catalogs)
    : entries_(entries),
      errors_(errors),
      catalogs_(catalogs),
      wire_section_(catalogs.wires, "Section"),
      wire_diam_(catalogs.wires, "Diam"),
      wire_iso_diam_(catalogs.wires, "Iso_Diam"),
      wire_g1m_(catalogs.wires, "G1m"),
      s_gst_(catalogs.s_core, "Gst"),
      s_scso_(catalogs.s_core, "ScSo"),
      s_lc_(catalogs.s_core, "Lc"),
      s_a_(catalogs.s_core, "Size_a"),
      s_b_(catalogs.s_core, "Size_b"),
      s_c_(catalogs.s_core, "Size_c"),
      s_h_(catalogs.s_core, "Size_h"),
      s_cc_(catalogs.s_core, "Size_cc"),
      s_hh_(catalogs.s_core, "Size_hh"),
      s_type_(catalogs.s_core, "TypeSize"),
      f_gst_(catalogs.f_core, "Gst"),
      f_scso_(catalogs.f_core, "ScSo"),
      f_lc_(catalogs.f_core, "Lc"),
      f_a_(catalogs.f_core, "Size_a"),
      f_b_(catalogs.f_core, "Size_b"),
      f_d_(catalogs.f_core, "Size_d"),
      f_dd_(catalogs.f_core, "Size_dd"),
      f_type_(catalogs.f_core, "TypeSize"),
      cap_capacity_(catalogs.cap, "Capacity"),
      cap_voltage_(catalogs.cap, "Voltage"),
      cap_mass_(catalogs.cap, "Mass"),
      cap_type_(catalogs.cap, "Type"),
      s_bsat_(catalogs.s_core, "Bsat"),
      f_bsat_(catalogs.f_core, "Bsat"),
      wire_temp_class_(catalogs.wires, "TempClass"),
      cap_kind_(catalogs.cap, "Kind"),
      cap_tan_delta_(catalogs.cap, "TanDelta"),
      cap_tan_delta_freq_(catalogs.cap, "TanDeltaFreq"),
      cap_esr_(catalogs.cap, "ESR"),
      cap_ripple_current_(catalogs.cap, "RippleCur"),
      cap_ripple_freq_(catalogs.cap, "RippleFreq") {}

// Entries are converted anew at every use, so the first entry in the order of
// the rules that is not a number is the one reported.
Real FilterDesigner::Read(Entry entry) const { return ParseReal(entries_.Text(entry), entries_.DecimalSeparator()); }

// The text is read each time as the plain definition reads it; only its
// conversion is kept while the text stays the same.
Real FilterDesigner::HeatLimit() {
  if (reference_) return Read(Entry::OverHeat);
  std::string text = entries_.Text(Entry::OverHeat);
  if (!heat_valid_ || text != heat_text_) {
    heat_limit_ = ParseReal(text, entries_.DecimalSeparator());
    heat_text_ = std::move(text);
    heat_valid_ = true;
  }
  return heat_limit_;
}

bool FilterDesigner::CheckInputs() {
  bool result = true;
  auto fail = [&](const std::string& message) {
    errors_.ShowError(message);
    result = false;
  };
  using E = Entry;

  if (Read(E::LoadVoltage) > 300 || Read(E::LoadVoltage) < 3)
    fail("Напряжение на нагрузке " + entries_.Text(E::LoadVoltage) + "В не соответствует разрешенному диапазону ");
  if (Read(E::PulseCoef) < 0.1L) fail("Коэффициент пульсаций слишким мал");
  if (Read(E::NomCurrent) > 100 || Read(E::NomCurrent) < 1 || Read(E::MinCurrent) > 100 || Read(E::MinCurrent) < 0.1L)
    fail("Ток нагрузки не соответствует разрешенному диапазону ");
  if (Read(E::OverHeat) > 100 || Read(E::OverHeat) < 20) fail("Перегрев не соответствует разрешенному диапазону ");
  if (Ext(Read(E::NomCurrent)) * Ext(Read(E::LoadVoltage)) > Ext(1000))
    fail("Мощность нагрузки не соответствует разрешенному диапазону ");

  const bool converter = entries_.ConverterChecked();
  // Written whatever the rules gave, and in converter mode before rule 7 has
  // looked at the frequency.
  state_.Freq = converter ? (Ext(Read(E::ConvFreq)) * Ext(1000)).value() : 50;
  state_.PulseNum = entries_.CheckedPulseCount();

  if (!converter && state_.PulseNum == 1)
    // A single pulse has no ripple harmonic to smooth in this model: the input
    // ripple coefficient would divide by zero.
    fail("Расчет для однополупериодного выпрямителя (число пульсаций 1) не предусмотрен");
  if (converter) {
    // At γ = 1/m the converter output is continuous, the critical inductance is
    // zero and nothing can be optimised from it, so the upper bound is excluded.
    if (Ext(Read(E::Gamma)) >= Ext(1) / Ext(state_.PulseNum) || Read(E::Gamma) <= 0)
      fail("Коэффициент заполнения не соответствует разрешенному диапазону ");
    if (Read(E::ConvFreq) > 100 || Read(E::ConvFreq) < 5)
      fail("Частота преобразования не соответствует разрешенному диапазону ");
  }
  return result;
}

void FilterDesigner::SetCatalogFolder(const std::string& folder) {
  catalogs_.s_core.SetTableName(folder + "S_Core.Db");
  catalogs_.f_core.SetTableName(folder + "F_Core.Db");
  catalogs_.wires.SetTableName(folder + "Wires.Db");
  catalogs_.cap.SetTableName(folder + "Cap.Db");
}

}  // namespace lcf
