/*
 * Tests the designer's input check. Each case edits the start-up entries on a fresh Rig and runs
 * CheckInputs. It then compares the messages gathered in rig.errors, in rule order, with the
 * expected list, along with the text of any CalcError thrown while reading a number. A conversion
 * error ends the check, so the cases that expect one expect no messages. Further tests show that
 * the frequency and pulse count reach the designer state even when a rule fails, but not when
 * reading the frequency throws.
 */
#include <gtest/gtest.h>

#include <functional>

#include "rig.h"

namespace lcf::test {
namespace {

// These texts must match the collected messages exactly: all of them but the ripple and half-wave
// texts end in a space.
const std::string kRipple = "Коэффициент пульсаций слишким мал";
const std::string kCurrent = "Ток нагрузки не соответствует разрешенному диапазону ";
const std::string kHeat = "Перегрев не соответствует разрешенному диапазону ";
const std::string kPower = "Мощность нагрузки не соответствует разрешенному диапазону ";
const std::string kDuty = "Коэффициент заполнения не соответствует разрешенному диапазону ";
const std::string kFreq = "Частота преобразования не соответствует разрешенному диапазону ";
const std::string kHalfWave = "Расчет для однополупериодного выпрямителя (число пульсаций 1) не предусмотрен";
// The voltage message repeats the entry exactly as typed, so " 500 " keeps its blanks and "2,9"
// keeps its comma.
std::string Volt(const std::string& text) {
  return "Напряжение на нагрузке " + text + "В не соответствует разрешенному диапазону ";
}

// One check run: set edits the start-up entries, messages is the exact expected list, and error is
// the what() of an expected CalcError, empty when none is expected.
struct Case {
  const char* name;
  std::function<void(EntryValues&)> set;
  std::vector<std::string> messages;  // in order; empty: every rule holds
  std::string error = "";             // a conversion error that ends the check
};

TEST(CheckInputs, RulesInTheirOrder) {
  const Case cases[] = {
      {"start-up entries", [](EntryValues&) {}, {}},
      {"300 V passes",
       [](EntryValues& e) {
         // At 300 V and 3 A the power is 900, under 1000, so only the voltage bound is at stake;
         // 300 passes while 301 fails.
         e.load_voltage = "300";
         e.nom_current = "3";
       },
       {}},
      {"301 V",
       [](EntryValues& e) {
         e.load_voltage = "301";
         e.nom_current = "3";
       },
       {Volt("301")}},
      {"3 V passes", [](EntryValues& e) { e.load_voltage = "3"; }, {}},
      {"2,9 V", [](EntryValues& e) { e.load_voltage = "2,9"; }, {Volt("2,9")}},
      {"blanks repeated",
       [](EntryValues& e) {
         // The blanks do not stop the conversion: 500 is read and fails the voltage rule rather
         // than throwing.
         e.load_voltage = " 500 ";
         e.nom_current = "1";
       },
       {Volt(" 500 ")}},
      {"ripple 0,1 passes, 1000 passes", [](EntryValues& e) { e.pulse_coef = "1000"; }, {}},
      {"ripple 0,09", [](EntryValues& e) { e.pulse_coef = "0,09"; }, {kRipple}},
      {"power exactly 1000",
       [](EntryValues& e) {
         // The power is current times voltage: 100 × 10 = 1000 passes, while 100 × 10,1 = 1010
         // below fails the power rule alone.
         e.nom_current = "100";
         e.load_voltage = "10";
       },
       {}},
      {"power above 1000",
       [](EntryValues& e) {
         e.nom_current = "100";
         e.load_voltage = "10,1";
       },
       {kPower}},
      {"voltage and power", [](EntryValues& e) { e.load_voltage = "400"; }, {Volt("400"), kPower}},
      {"nominal 0,5 leaves the minimal unread",
       [](EntryValues& e) {
         // A nominal current of 0,5 fails at once and the minimal "x" is never converted; with 5
         // the minimal is read and "x" throws.
         e.nom_current = "0,5";
         e.min_current = "x";
       },
       {kCurrent}},
      {"nominal 5 reads the minimal",
       [](EntryValues& e) {
         e.nom_current = "5";
         e.min_current = "x";
       },
       {},
       "'x' is not a valid floating point value"},
      {"minimal above nominal passes", [](EntryValues& e) { e.min_current = "20"; }, {}},
      {"minimal 0,1 passes", [](EntryValues& e) { e.min_current = "0,1"; }, {}},
      {"minimal 0,09 fails", [](EntryValues& e) { e.min_current = "0,09"; }, {kCurrent}},
      {"overheating 20 passes", [](EntryValues& e) { e.over_heat = "20"; }, {}},
      {"overheating 100 passes", [](EntryValues& e) { e.over_heat = "100"; }, {}},
      {"overheating 19,9", [](EntryValues& e) { e.over_heat = "19,9"; }, {kHeat}},
      {"fractional overheating", [](EntryValues& e) { e.over_heat = "50,5"; }, {}},
      {"duty 0,5 with 2 pulses", [](EntryValues& e) { e.gamma = "0,5"; }, {kDuty}},
      {"duty 0,49 with 2 pulses", [](EntryValues& e) { e.gamma = "0,49"; }, {}},
      {"duty 0,51", [](EntryValues& e) { e.gamma = "0,51"; }, {kDuty}},
      {"duty 0", [](EntryValues& e) { e.gamma = "0"; }, {kDuty}},
      {"duty -0,2", [](EntryValues& e) { e.gamma = "-0,2"; }, {kDuty}},
      {"duty 1 with 1 pulse",
       [](EntryValues& e) {
         // The pulse count is an integer field, not text, so it never raises a conversion error.
         e.pulses = 1;
         e.gamma = "1";
       },
       {kDuty}},
      {"duty 0,9 with 1 pulse",
       [](EntryValues& e) {
         e.pulses = 1;
         e.gamma = "0,9";
       },
       {}},
      {"5 kHz passes", [](EntryValues& e) { e.conv_freq = "5"; }, {}},
      {"100 kHz passes", [](EntryValues& e) { e.conv_freq = "100"; }, {}},
      {"4,9 kHz", [](EntryValues& e) { e.conv_freq = "4,9"; }, {kFreq}},
      {"101 kHz", [](EntryValues& e) { e.conv_freq = "101"; }, {kFreq}},
      {"mains reads neither frequency nor duty",
       [](EntryValues& e) {
         // On mains the frequency and duty entries are not read, so "x" and "y" raise nothing; one
         // pulse there gives only the half-wave message.
         e.mains = true;
         e.pulses = 6;
         e.conv_freq = "x";
         e.gamma = "y";
       },
       {}},
      {"mains with one pulse",
       [](EntryValues& e) {
         e.mains = true;
         e.pulses = 1;
       },
       {kHalfWave}},
      {"every rule broken",
       [](EntryValues& e) {
         // The messages come in rule order, with power after heat although it is derived from
         // voltage and current.
         e.load_voltage = "1000";
         e.pulse_coef = "0";
         e.nom_current = "200";
         e.over_heat = "5";
         e.gamma = "2";
         e.conv_freq = "1";
       },
       {Volt("1000"), kRipple, kCurrent, kHeat, kPower, kDuty, kFreq}},
      {"point where the comma is the separator",
       [](EntryValues& e) { e.pulse_coef = "0.1"; },
       {},
       "'0.1' is not a valid floating point value"},
      {"first non-number in rule order",
       [](EntryValues& e) {
         // Voltage is converted before overheating, so the error names 'b' although overheating is
         // also unreadable.
         e.over_heat = "a";
         e.load_voltage = "b";
       },
       {},
       "'b' is not a valid floating point value"},
  };
  // Each case gets a fresh Rig, so no state or message carries over from the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    c.set(rig.entries);
    std::string error;
    bool ok = false;
    // ok stays false when CalcError escapes, which is why its agreement with an empty message list
    // is checked only when no error is expected.
    try {
      ok = rig.designer.CheckInputs();
    } catch (const CalcError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(rig.errors.messages, c.messages);
    if (c.error.empty()) {
      EXPECT_EQ(ok, c.messages.empty());
    }
    // No file may stay open, whether the check passed, failed or threw.
    EXPECT_FALSE(rig.AnyOpen());
  }
}

// The frequency entry is in kHz: 101 is stored as 101000 Hz. On mains the stored frequency is 50
// whatever the entry says.
TEST(CheckInputs, WritesFrequencyAndPulsesEvenWhenARuleFails) {
  Rig rig;
  rig.entries.conv_freq = "101";
  rig.entries.pulses = 1;
  EXPECT_FALSE(rig.designer.CheckInputs());
  EXPECT_EQ(rig.designer.State().Freq, 101000);
  EXPECT_EQ(rig.designer.State().PulseNum, 1);

  rig.entries.mains = true;
  rig.entries.pulses = 3;
  rig.entries.load_voltage = "1";
  EXPECT_FALSE(rig.designer.CheckInputs());
  EXPECT_EQ(rig.designer.State().Freq, 50);
  EXPECT_EQ(rig.designer.State().PulseNum, 3);
  EXPECT_EQ(rig.designer.State().NomCur, 0);  // nothing else is written
}

// 1e4930 fits a long double, but the ×1000 scaling does not, so a kOverflow CalcError is thrown
// before the frequency or pulse count is written, and both stay 0.
TEST(CheckInputs, FaultsAndConversionErrorsLeaveFrequencyAlone) {
  Rig rig;
  rig.entries.conv_freq = "1e4930";  // ×1000 overflows
  try {
    rig.designer.CheckInputs();
    FAIL();
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), kOverflow);
  }
  EXPECT_EQ(rig.designer.State().Freq, 0);
  EXPECT_EQ(rig.designer.State().PulseNum, 0);
}

// With '.' as the separator, "0.4" and "0.1" read as numbers; the start-up frequency entry of 20
// kHz becomes 20000 Hz.
TEST(CheckInputs, PointSeparator) {
  Rig rig;
  rig.entries.separator = '.';
  rig.entries.gamma = "0.4";
  rig.entries.pulse_coef = "0.1";
  EXPECT_TRUE(rig.designer.CheckInputs());
  EXPECT_EQ(rig.designer.State().Freq, 20000);
  EXPECT_EQ(rig.designer.State().PulseNum, 2);
}

}  // namespace
}  // namespace lcf::test
