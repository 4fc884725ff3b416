// Looks for the slowest presses among the inputs the main window accepts:
// a grid over every entry's accepted range, ends included, in both modes, then
// random inputs, then the slowest again, repeated. Prints them slowest first;
// the worst cases in press_bench come from here. Usage:
//   lcf_worst_search [random presses (default 20000)] [records per synthetic catalogue]
#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench_catalogs.h"

namespace {

using namespace lcf;
using namespace lcf::bench;

struct Input {
  bool mains;
  int pulses;
  double volts, amps, min_amps, ripple, heat, khz, gamma;

  std::string Describe() const {
    char buffer[256];
    if (mains)
      std::snprintf(buffer, sizeof buffer, "mains m=%d U=%g I=%g Imin=%g ripple=%g heat=%g", pulses, volts, amps,
                    min_amps, ripple, heat);
    else
      std::snprintf(buffer, sizeof buffer, "conv m=%d f=%g gamma=%g U=%g I=%g Imin=%g ripple=%g heat=%g", pulses, khz,
                    gamma, volts, amps, min_amps, ripple, heat);
    return buffer;
  }
};

std::string Text(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

struct Result {
  Input input;
  double ms = 0;
  std::string outcome;
  int calls = 0, wires = 0, chokes = 0, caps = 0;
};

Result Press(Engine& engine, const Input& in) {
  EntryValues& e = engine.entries;
  e.separator = '.';
  e.mains = in.mains;
  e.pulses = in.pulses;
  e.load_voltage = Text(in.volts);
  e.nom_current = Text(in.amps);
  e.min_current = Text(in.min_amps);
  e.pulse_coef = Text(in.ripple);
  e.over_heat = Text(in.heat);
  e.conv_freq = Text(in.khz);
  e.gamma = Text(in.gamma);
  Result r;
  r.input = in;
  // Processor time of this thread: the machine's other load does not count.
  timespec t0, t1;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  try {
    r.outcome = engine.Press() ? "design" : "no design";
  } catch (const CalcError& error) {
    r.outcome = error.what();
  }
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
  r.ms = static_cast<double>(t1.tv_sec - t0.tv_sec) * 1e3 + static_cast<double>(t1.tv_nsec - t0.tv_nsec) / 1e6;
  const DesignState& s = engine.designer().State();
  r.calls = static_cast<int>(engine.designer().Trials().size());
  r.wires = s.WireCount;
  r.chokes = s.ChokeCount;
  r.caps = s.CapCount;
  return r;
}

bool Accepted(const Input& in) { return in.volts * in.amps <= 1000 && (in.mains || in.gamma < 1.0 / in.pulses); }

}  // namespace

int main(int argc, char** argv) {
  const long random_presses = argc > 1 ? std::atol(argv[1]) : 20000;
  const size_t records = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 0;
  Engine engine(records ? SyntheticCatalogs(records) : ShippedCatalogs());

  std::vector<Result> results;
  auto run = [&](const Input& in) {
    if (Accepted(in)) results.push_back(Press(engine, in));
  };
  // The grid: the ends of every range and points between.
  const double volts[] = {3, 5, 12, 48, 150, 300};
  const double amps[] = {1, 3.33, 10, 33.3, 100};
  const double min_amps[] = {0.1, 1, 10, 100};
  const double ripples[] = {0.1, 1, 10, 1000};
  const double heats[] = {20, 50, 100};
  for (double v : volts)
    for (double i : amps)
      for (double i_min : min_amps)
        for (double ripple : ripples)
          for (double heat : heats) {
            for (int m : {2, 3, 6}) run({true, m, v, i, i_min, ripple, heat, 20, 0.4});
            for (int m : {1, 2})
              for (double khz : {5.0, 20.0, 100.0})
                for (double g : {1e-6, 0.001, 0.25 / m, 0.999 / m, 0.999999 / m})
                  run({false, m, v, i, i_min, ripple, heat, khz, g});
          }
  const size_t grid = results.size();
  // Random inputs, log-uniform over each range.
  std::mt19937_64 rng(20261215);
  auto log_uniform = [&](double lo, double hi) {
    return lo * std::pow(hi / lo, std::uniform_real_distribution<double>(0, 1)(rng));
  };
  for (long k = 0; k < random_presses; ++k) {
    Input in{};
    in.mains = rng() % 2;
    in.pulses = in.mains ? (int[]){2, 3, 6}[rng() % 3] : 1 + static_cast<int>(rng() % 2);
    in.volts = log_uniform(3, 300);
    in.amps = log_uniform(1, std::min(100.0, 1000 / in.volts));
    in.min_amps = log_uniform(0.1, 100);
    in.ripple = log_uniform(0.1, 100);
    in.heat = log_uniform(20, 100);
    in.khz = log_uniform(5, 100);
    in.gamma = log_uniform(0.001, 0.999) / in.pulses;
    run(in);
  }
  // The slowest of all, and the extremes of each kind: the slowest press
  // without a design, and the presses with the most design calls, wires,
  // chokes and capacitors.
  auto by = [&](auto key) {
    return *std::max_element(results.begin(), results.end(),
                             [&](const Result& a, const Result& b) { return key(a) < key(b); });
  };
  std::vector<std::pair<std::string, Result>> shown;
  std::sort(results.begin(), results.end(), [](const Result& a, const Result& b) { return a.ms > b.ms; });
  for (size_t k = 0; k < std::min<size_t>(results.size(), 5); ++k) shown.push_back({"slowest", results[k]});
  shown.push_back({"slowest without design", by([](const Result& r) { return r.outcome != "design" ? r.ms : -1; })});
  shown.push_back({"most design calls", by([](const Result& r) { return r.calls; })});
  shown.push_back({"most wires", by([](const Result& r) { return r.wires; })});
  shown.push_back({"most chokes", by([](const Result& r) { return r.chokes; })});
  shown.push_back({"most capacitors", by([](const Result& r) { return r.caps; })});
  // Measured again, several times, for a steadier figure.
  for (auto& [kind, r] : shown) {
    double best = r.ms;
    for (int k = 0; k < 5; ++k) best = std::min(best, Press(engine, r.input).ms);
    r.ms = best;
  }
  // The first entries are the slowest; order them by the steadier figure.
  const auto slowest_end = std::find_if(shown.begin(), shown.end(), [](const auto& e) { return e.first != "slowest"; });
  std::sort(shown.begin(), slowest_end, [](const auto& a, const auto& b) { return a.second.ms > b.second.ms; });
  std::printf("%zu grid presses, %ld random; processor time, best of 6:\n", grid, random_presses);
  for (const auto& [kind, r] : shown)
    std::printf("%-24s %9.3f ms  %s: %s, %d design calls, wires %d, chokes %d, caps %d\n", kind.c_str(), r.ms,
                r.input.Describe().c_str(), r.outcome.c_str(), r.calls, r.wires, r.chokes, r.caps);
  return 0;
}
