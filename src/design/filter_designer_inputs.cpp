// The gate in front of every calculation: fixed ranges for the entries, one
// message per failed rule, and the two values that depend on the mode.
#include "base/translate.h"
#include "design/filter_designer.h"

namespace lcf {

// Entries are converted anew at every use, so the first entry in the order of
// the rules that is not a number is the one reported.
Real FilterDesigner::Read(Entry entry) const { return ParseReal(entries_.Text(entry), entries_.DecimalSeparator()); }

// The text is read each time as the plain definition reads it; only its
// conversion is kept while the text stays the same.
Real FilterDesigner::HeatLimit() {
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
    fail(Fill(Tr("InputCheck", "Напряжение на нагрузке %1В не соответствует разрешенному диапазону "),
              {entries_.Text(E::LoadVoltage)}));
  if (Read(E::PulseCoef) < 0.1L) fail(Tr("InputCheck", "Коэффициент пульсаций слишким мал"));
  if (Read(E::NomCurrent) > 100 || Read(E::NomCurrent) < 1 || Read(E::MinCurrent) > 100 || Read(E::MinCurrent) < 0.1L)
    fail(Tr("InputCheck", "Ток нагрузки не соответствует разрешенному диапазону "));
  if (Read(E::OverHeat) > 100 || Read(E::OverHeat) < 20)
    fail(Tr("InputCheck", "Перегрев не соответствует разрешенному диапазону "));
  if (Ext(Read(E::NomCurrent)) * Ext(Read(E::LoadVoltage)) > Ext(1000))
    fail(Tr("InputCheck", "Мощность нагрузки не соответствует разрешенному диапазону "));

  const bool converter = entries_.ConverterChecked();
  // Written whatever the rules gave, and in converter mode before rule 7 has
  // looked at the frequency.
  state_.Freq = converter ? (Ext(Read(E::ConvFreq)) * Ext(1000)).value() : 50;
  state_.PulseNum = entries_.CheckedPulseCount();

  if (!converter && state_.PulseNum == 1)
    // A single pulse has no ripple harmonic to smooth in this model: the input
    // ripple coefficient would divide by zero.
    fail(Tr("InputCheck", "Расчет для однополупериодного выпрямителя (число пульсаций 1) не предусмотрен"));
  if (converter) {
    // At γ = 1/m the converter output is continuous, the critical inductance is
    // zero and nothing can be optimised from it, so the upper bound is excluded.
    if (Ext(Read(E::Gamma)) >= Ext(1) / Ext(state_.PulseNum) || Read(E::Gamma) <= 0)
      fail(Tr("InputCheck", "Коэффициент заполнения не соответствует разрешенному диапазону "));
    if (Read(E::ConvFreq) > 100 || Read(E::ConvFreq) < 5)
      fail(Tr("InputCheck", "Частота преобразования не соответствует разрешенному диапазону "));
  }
  return result;
}

// The method's rules leave the two currents unrelated (the capacitor bank's
// surge voltage then merely falls below 1.2 U); a load whose minimal current
// exceeds its nominal one is a typing error, not a design case.
bool FilterDesigner::CheckCurrentOrder() {
  if (Read(Entry::MinCurrent) <= Read(Entry::NomCurrent)) return true;
  errors_.ShowError(kCurrentOrderMessage);
  return false;
}

void FilterDesigner::SetCatalogFolder(const std::string& folder) {
  catalogs_.s_core.SetTableName(folder + "S_Core.Db");
  catalogs_.f_core.SetTableName(folder + "F_Core.Db");
  catalogs_.wires.SetTableName(folder + "Wires.Db");
  catalogs_.cap.SetTableName(folder + "Cap.Db");
}

}  // namespace lcf
