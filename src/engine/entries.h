#pragma once
#include <string>

namespace lcf {

enum class Entry { ConvFreq, Gamma, LoadVoltage, PulseCoef, NomCurrent, MinCurrent, OverHeat };

// The main window as the engine sees it: the entry texts and the checked radio
// buttons, read at the moments the design needs them. The desktop program
// implements it over its controls, the command-line program over its arguments.
class Entries {
 public:
  virtual ~Entries() = default;
  virtual std::string Text(Entry entry) const = 0;
  // "50 Гц" (RadioButton1): mains rectifier, steel-core chokes.
  virtual bool MainsChecked() const = 0;
  // "Высокочастотный преобразователь" (RadioButton2): converter, ferrite-core chokes.
  virtual bool ConverterChecked() const = 0;
  // The caption of the checked pulse-count button: 1, 2, 3 or 6.
  virtual int CheckedPulseCount() const = 0;
  // The user's decimal separator, with which entries are read and reports written.
  virtual char DecimalSeparator() const = 0;
};

// A plain set of entries with the main window's initial state.
struct EntryValues final : Entries {
  bool mains = false;
  int pulses = 2;
  char separator = ',';
  std::string conv_freq = "20", gamma = "0,4", load_voltage = "5", pulse_coef = "0,1", nom_current = "10",
              min_current = "1", over_heat = "50";

  std::string Text(Entry entry) const override {
    switch (entry) {
      case Entry::ConvFreq:
        return conv_freq;
      case Entry::Gamma:
        return gamma;
      case Entry::LoadVoltage:
        return load_voltage;
      case Entry::PulseCoef:
        return pulse_coef;
      case Entry::NomCurrent:
        return nom_current;
      case Entry::MinCurrent:
        return min_current;
      case Entry::OverHeat:
        return over_heat;
    }
    return {};
  }
  bool MainsChecked() const override { return mains; }
  bool ConverterChecked() const override { return !mains; }
  int CheckedPulseCount() const override { return pulses; }
  char DecimalSeparator() const override { return separator; }
};

}  // namespace lcf
