// The netlist follows the model part for part, so that where ngspice and the
// model disagree the model is wrong: an ideal source of the rectifier's or
// converter's output, the chokes' inductance and winding resistance, the bank's
// capacitance and its ESR at the ripple frequency, and the load. The first
// harmonic is measured by integrating v·cos and v·sin over whole periods once
// the transient has died away.
#include "analysis/spice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string_view>

#include "base/calc_error.h"
#include "base/number_format.h"
#include "check/filter_model.h"
#include "analysis/ngspice_process.h"
#include "check/physics.h"
#include "check/switch_on.h"

namespace lcf::check {
namespace {

// The simulator's maximum step is period/kStepsPerPeriod, and both the settling time and the
// measuring window are whole ripple periods.
constexpr int kStepsPerPeriod = 200;  // 0.01 % of the first harmonic against finer steps
constexpr int kWindowPeriods = 20;    // measured over these
constexpr int kMinSettlePeriods = 20;
// Settling is clamped between these bounds, so the window never starts before 20 periods and never
// ends after 3020.
constexpr int kMaxSettlePeriods = 3000;   // a lightly damped filter is cut off here
constexpr Real kSettleTimeConstants = 7;  // the start's mismatch falls to 0.1 %
// The switch-on step is at most this fraction of the LC resonance period.
constexpr Real kSwitchOnStepsPerResonance = 1000;

// General notation at 12 significant digits, so that values written into the netlist keep their
// precision.
std::string Num(Real v) {
  return lcf::FormatNumber(static_cast<double>(v), {.digits = NumberFormat::Digits::kGeneral, .precision = 12});
}

// A resistor of nothing is no element to a simulator.
Real Resistance(Real r) { return r > 1e-9L ? r : 1e-9L; }

// The m-pulse rectified wave of unit peak; `wave` "sin" starts it at a zero of
// the mains, "cos" at a crest.
std::string RectifiedWave(const DesignFacts& f, const char* wave) {
  // ω·time as text, where ω = 2π·base frequency; for 3 or more pulses the three phases lie 2π/3
  // apart.
  const std::string wt = Num(2 * kPi * f.base_freq_Hz) + "*time";
  const std::string third = Num(2 * kPi / 3);
  auto phase = [&](const std::string& shift) { return std::string(wave) + "(" + wt + shift + ")"; };
  // 1 pulse gives the half wave, sin clipped at 0; 2 gives the full wave |sin|; 3 gives the
  // highest of three phases; any other count gives the highest |phase| of three, which has six
  // crests per mains period.
  switch (f.pulses) {
    case 1:
      return "max(" + phase("") + ", 0)";
    case 2:
      return "abs(" + phase("") + ")";
    case 3:
      return "max(max(" + phase("") + ", " + phase("-" + third) + "), " + phase("+" + third) + ")";
    default:
      return "max(max(abs(" + phase("") + "), abs(" + phase("-" + third) + ")), abs(" + phase("+" + third) + "))";
  }
}

std::string MainsSource(const DesignFacts& f) {
  // The peak is scaled from the mean so that the rectified wave's mean is LoadVolt.
  const Real peak = f.load_V * physics::RectifiedPeakOverMean(f.pulses);
  std::ostringstream s;
  s << "* The " << f.pulses << "-pulse rectified sine of a " << Num(f.base_freq_Hz) << " Hz supply, peak " << Num(peak)
    << " V, mean " << Num(f.load_V) << " V (ideal diodes, continuous conduction)\n"
    << "B1 in 0 V = " << Num(peak) << "*" << RectifiedWave(f, "sin") << "\n";
  return s.str();
}

std::string ConverterSource(const DesignFacts& f, Real period) {
  // Example: 2 pulses and gamma 0.25 give duty 0.5, and with LoadVolt 24 V a height of 48 V, whose
  // mean over a period is 24 V.
  const Real duty = f.pulses * f.gamma;
  const Real height = f.load_V / duty;
  // PULSE(low high delay rise fall width period): the flat top lasts duty·period − edge, and the
  // two edges add half an edge each, so the area is height·duty·period.
  const Real edge = period / 1000;
  std::ostringstream s;
  s << "* The converter's pulses: " << Num(1 / period) << " Hz, duty " << Num(duty) << ", height " << Num(height)
    << " V, mean " << Num(f.load_V) << " V (edges of " << Num(edge) << " s count half)\n"
    << "V1 in 0 PULSE(0 " << Num(height) << " 0 " << Num(edge) << " " << Num(edge) << " " << Num(duty * period - edge)
    << " " << Num(period) << ")\n";
  return s.str();
}

// Over whole periods, ∫v·cos = (A/2)·T·cos φ, and ∫v·sin is the same with sin. The first
// harmonic's amplitude is therefore 2·√(hc²+hs²)/T. The echoed line is what ReadFigures parses,
// keyed by `label`.
std::string Measurements(const std::string& label, Real from, Real to) {
  const std::string window = " from=" + Num(from) + " to=" + Num(to);
  return "meas tran vmean AVG v(out)" + window + "\nmeas tran vpp PP v(out)" + window + "\nmeas tran hc INTEG v(hc)" +
         window + "\nmeas tran hs INTEG v(hs)" + window + "\nlet vfirst = 2*sqrt(hc*hc+hs*hs)/" + Num(to - from) +
         "\necho \"LCF " + label + " mean $&vmean pp $&vpp first $&vfirst\"\n";
}

}  // namespace

std::string SpiceNetlist(const DesignFacts& f, const std::string& title) {
  const FilterModel m = BuildModel(f);
  const Real period = 1 / m.f_ripple_Hz;
  const Real r_min = LightLoadOhm(f);
  // The slowest decay of the LC resonance, at the lighter load: series losses
  // (R_L, ESR) and the load's damping of the bank.
  const Real series = (m.R_L_ohm + m.ESR_ohm) / (2 * m.L_H);
  // The larger load resistance damps the bank least, so it gives the slowest decay.
  const Real alpha = series + 1 / (2 * std::max(r_min, m.R_load_ohm) * m.C_F);
  // Example: α = 50/s and a period of 10 ms give 7/50 = 0.14 s, which is 14 periods and is clamped
  // up to 20.
  const Real settle_periods =
      std::clamp<Real>(ceill(kSettleTimeConstants / alpha / period), kMinSettlePeriods, kMaxSettlePeriods);
  const Real t_from = settle_periods * period, t_to = t_from + kWindowPeriods * period;
  const Real step = period / kStepsPerPeriod;
  // The bank starts at LoadVolt less the winding's drop at the nominal current, and the choke
  // starts carrying that current (uic takes the ic values), so the transient starts near the
  // steady state.
  const Real start_voltage = f.load_V - m.R_L_ohm * f.nominal_A;

  std::ostringstream s;
  // The nodes run in → RL → n1 → L1 → out; the bank runs from out through nc to ground, and the
  // load from out to ground. Bcos and Bsin drive nodes hc and hs with the products to be
  // integrated. .tran saves data only from one period before the window. The control block runs
  // and measures at the nominal load, then sets RLOAD to the light load with alter, runs and
  // measures again, and quits.
  s << "* " << title << "\n"
    << "* An LC smoothing filter: " << f.chokes << " choke(s) of " << f.turns << " turns in series, " << f.capacitors
    << " capacitor(s) of " << Num(f.capacitor.capacity_uF) << " uF in parallel, " << Num(f.load_V) << " V at "
    << Num(f.nominal_A) << " A and at " << Num(f.minimal_A) << " A.\n"
    << "* Run it as it is: ngspice -b FILE. Each run prints a line\n"
    << "*   LCF <nominal|minimal> mean <V> pp <V> first <V>\n"
    << "* with the load voltage's mean, its ripple peak to peak and the amplitude of\n"
    << "* the ripple's first harmonic at " << Num(m.f_ripple_Hz) << " Hz, measured over " << kWindowPeriods
    << " periods after " << Num(settle_periods) << ".\n\n"
    << (f.mains ? MainsSource(f) : ConverterSource(f, period)) << "\n"
    << "* The chokes in series: winding resistance and inductance (mu0 N^2 A / gap each)\n"
    << "RL in n1 " << Num(Resistance(m.R_L_ohm)) << "\n"
    << "L1 n1 out " << Num(m.L_H) << " ic=" << Num(f.nominal_A) << "\n\n"
    << "* The bank: capacitance and ESR at the ripple frequency\n"
    << "C1 out nc " << Num(m.C_F) << " ic=" << Num(start_voltage) << "\n"
    << "RESR nc 0 " << Num(Resistance(m.ESR_ohm)) << "\n\n"
    << "* The load at the nominal current; the second run takes the minimal one\n"
    << "RLOAD out 0 " << Num(m.R_load_ohm) << "\n\n"
    << "* v(out)·cos and v(out)·sin at the ripple frequency, integrated for its first harmonic\n"
    << "Bcos hc 0 V = v(out)*cos(" << Num(2 * kPi * m.f_ripple_Hz) << "*time)\n"
    << "Bsin hs 0 V = v(out)*sin(" << Num(2 * kPi * m.f_ripple_Hz) << "*time)\n\n"
    << "* Start at the operating point (choke current, bank voltage) to shorten the transient\n"
    << ".tran " << Num(step) << " " << Num(t_to) << " " << Num(t_from - period) << " " << Num(step) << " uic\n\n"
    << ".control\n"
    << "run\n"
    << Measurements("nominal", t_from, t_to) << "alter RLOAD = " << Num(r_min) << "\n"
    << "run\n"
    << Measurements("minimal", t_from, t_to)
    << "* Without it, batch mode would look for .print lines, find none and fail\n"
    << "quit\n"
    << ".endc\n"
    << ".end\n";
  return s.str();
}

// The switch-on as the engine integrates it (switch_on.cpp): the same source
// from a crest, the filter at rest, the lighter load, over the same time.
std::string SwitchOnNetlist(const DesignFacts& f, const std::string& title) {
  const FilterModel m = BuildModel(f);
  const Supply supply = SwitchOnSupply(f);
  const SwitchOnCircuit circuit = SwitchOnCircuitOf(f, m);
  const Real duration = SwitchOnDuration(circuit, supply);
  const Real period = 1 / m.f_ripple_Hz;
  // Example: L = 1 mH and C = 1000 µF give a resonance period of 2π·√1e-6 ≈ 6.28 ms, so a
  // thousandth is 6.28 µs; a ripple of 100 Hz gives 50 µs; the smaller of the two, 6.28 µs, is
  // taken.
  const Real step = std::min(2 * kPi * sqrtl(m.L_H * m.C_F) / kSwitchOnStepsPerResonance, period / kStepsPerPeriod);
  std::ostringstream s;
  s << "* " << title << "\n"
    << "* The filter at rest switched on at the crest of its supply"
    << (f.mains ? " (the mains 10 % above nominal)" : "") << ", at the minimal current.\n"
    << "* Run it as it is: ngspice -b FILE. It prints a line\n"
    << "*   LCF switch_on peak <V> current <A>\n"
    << "* with the highest load voltage and choke current over " << Num(duration) << " s.\n\n";
  // For the mains, the cos wave starts at its crest with the supply's crest voltage; a converter
  // gets the same pulse source as the steady netlist.
  if (f.mains)
    s << "* The " << f.pulses << "-pulse rectified sine from its crest, peak " << Num(supply.crest_V) << " V\n"
      << "B1 in 0 V = " << Num(supply.crest_V) << "*" << RectifiedWave(f, "cos") << "\n";
  else
    s << ConverterSource(f, period);
  // Choke and bank start empty (ic=0), and the run goes from time 0 over SwitchOnDuration,
  // measuring the highest v(out) and the highest i(L1).
  s << "\n* The chokes in series, at rest\n"
    << "RL in n1 " << Num(Resistance(m.R_L_ohm)) << "\n"
    << "L1 n1 out " << Num(m.L_H) << " ic=0\n\n"
    << "* The bank, empty: capacitance and ESR at the ripple frequency\n"
    << "C1 out nc " << Num(m.C_F) << " ic=0\n"
    << "RESR nc 0 " << Num(Resistance(m.ESR_ohm)) << "\n\n"
    << "* The load at the minimal current\n"
    << "RLOAD out 0 " << Num(circuit.load_ohm) << "\n\n"
    << ".tran " << Num(step) << " " << Num(duration) << " 0 " << Num(step) << " uic\n\n"
    << ".control\n"
    << "run\n"
    << "meas tran vpeak MAX v(out)\n"
    << "meas tran ipeak MAX i(L1)\n"
    << "echo \"LCF switch_on peak $&vpeak current $&ipeak\"\n"
    << "quit\n"
    << ".endc\n"
    << ".end\n";
  return s.str();
}

std::array<SpiceComparison, 2> CompareWithModel(const DesignFacts& f, const SpiceVerdict& verdict) {
  const FilterModel model = BuildModel(f);
  auto row = [&](Real current, Real load_ohm, const SpiceFigures& spice) {
    // The model's first-harmonic load amplitude at this load, set beside ngspice's; the difference
    // is taken relative to the model, so 0.50 V against 0.51 V gives +2 %.
    const Real computed = Respond(f, model, load_ohm, 1, false).load_first_V;
    return SpiceComparison{current, computed, spice, (spice.ripple_first_V - computed) / computed * 100};
  };
  // The two loads are the ones the netlist runs: the nominal RLOAD first, then LightLoadOhm.
  return {row(f.nominal_A, model.R_load_ohm, verdict.nominal), row(f.minimal_A, LightLoadOhm(f), verdict.minimal)};
}

namespace {

bool ReadFigures(const std::string& output, const std::string& label, SpiceFigures* out) {
  // Only the first line with this key counts, and it must read '<mean> pp <vpp> first <v1>', as in
  // 'LCF nominal mean 23.9 pp 0.12 first 0.05'.
  const std::string key = "LCF " + label + " mean ";
  const size_t at = output.find(key);
  if (at == std::string::npos) return false;
  // If no line feed follows, the unsigned length wraps to a huge value and substr takes the rest
  // of the output.
  std::istringstream line(output.substr(at + key.size(), output.find('\n', at) - at - key.size()));
  std::string pp, first;
  double mean = 0, vpp = 0, v1 = 0;
  if (!(line >> mean >> pp >> vpp >> first >> v1) || pp != "pp" || first != "first") return false;
  *out = SpiceFigures{v1, vpp, mean};
  return std::isfinite(mean) && std::isfinite(vpp) && std::isfinite(v1);
}

// The last `count` lines of a text, each with its line feed; nothing of an
// empty or blank one.
std::string LastLines(std::string_view text, int count) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // Walks back over up to `count` line feeds from the end; with fewer lines, the whole text is
  // kept. Example: "a\nb\nc\n" with count 2 is trimmed to "a\nb\nc", feeds are found at 3 and then
  // at 1, that feed is skipped, and the result is "b\nc\n".
  size_t start = text.size();
  for (int i = 0; i < count && start > 0; ++i) {
    const size_t feed = text.rfind('\n', start - 1);
    start = feed == std::string_view::npos ? 0 : feed;
  }
  while (start < text.size() && text[start] == '\n') ++start;
  return text.empty() ? std::string() : std::string(text.substr(start)) + "\n";
}

std::string NoFiguresMessage(const NgspiceRun& run) {
  const std::string what =
      run.ExitedCleanly() ? "ngspice gave no figures" : "ngspice " + EndingText(run) + " and gave no figures";
  // The last four lines of standard output, then the last four of standard error.
  const std::string said = LastLines(run.output, 4) + LastLines(run.errors, 4);
  return said.empty() ? what + "; it printed nothing" : what + ". The last lines it printed:\n" + said;
}

bool ReadSwitchOn(const std::string& output, SwitchOnSpice* out) {
  const std::string key = "LCF switch_on peak ";
  const size_t at = output.find(key);
  if (at == std::string::npos) return false;
  // The line must read '<V> current <A>'; as in ReadFigures, only its first occurrence counts.
  std::istringstream line(output.substr(at + key.size(), output.find('\n', at) - at - key.size()));
  std::string current;
  double volts = 0, amperes = 0;
  if (!(line >> volts >> current >> amperes) || current != "current") return false;
  *out = SwitchOnSpice{volts, amperes};
  return std::isfinite(volts) && std::isfinite(amperes);
}

}  // namespace

SwitchOnSpice RunSwitchOnNgspice(const std::string& netlist, int timeout_seconds) {
  // RunNgspiceProcess throws on its own when ngspice is missing, fails to start or runs out of
  // time, so only a run that ended reaches this point.
  const NgspiceRun run = RunNgspiceProcess(netlist, timeout_seconds);
  SwitchOnSpice figures;
  if (!run.ExitedCleanly() || !ReadSwitchOn(run.output, &figures)) throw CalcError(NoFiguresMessage(run));
  return figures;
}

SpiceVerdict RunNgspice(const std::string& netlist, int timeout_seconds) {
  const NgspiceRun run = RunNgspiceProcess(netlist, timeout_seconds);
  SpiceVerdict verdict;
  // Both runs' lines must be present and readable; any failure gives one message with how ngspice
  // ended and its last lines.
  if (!run.ExitedCleanly() || !ReadFigures(run.output, "nominal", &verdict.nominal) ||
      !ReadFigures(run.output, "minimal", &verdict.minimal))
    throw CalcError(NoFiguresMessage(run));
  return verdict;
}

}  // namespace lcf::check
