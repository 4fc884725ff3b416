#pragma once
#include <string>
#include <string_view>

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

// The main window's state at start-up, which the command line also takes for
// an option it is not given: the converter mode with 2 pulses, and these texts,
// their decimal fractions written with `separator`.
inline constexpr bool kStartupMains = false;
inline constexpr int kStartupPulses = 2;
std::string StartupText(Entry entry, char separator);

// The separator entries are read and reports written with, from the decimal
// point of the user's locale (UTF-16, as Qt gives it): the engine reads numbers
// with a one-byte separator, so anything but a single ASCII character falls
// back to the full stop.
char EntrySeparatorFor(std::u16string_view locale_decimal_point);

// A plain set of entries with the main window's initial state.
struct EntryValues final : Entries {
  bool mains = kStartupMains;
  int pulses = kStartupPulses;
  char separator = ',';
  std::string conv_freq = StartupText(Entry::ConvFreq, ','), gamma = StartupText(Entry::Gamma, ','),
              load_voltage = StartupText(Entry::LoadVoltage, ','), pulse_coef = StartupText(Entry::PulseCoef, ','),
              nom_current = StartupText(Entry::NomCurrent, ','), min_current = StartupText(Entry::MinCurrent, ','),
              over_heat = StartupText(Entry::OverHeat, ',');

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
