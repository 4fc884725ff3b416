/*
 * Draws random duties and small part catalogues for the optimal search's property tests. One
 * seeded 64-bit Mersenne Twister feeds every draw, so the same seed and the same sequence of calls
 * reproduce the same data. Make chooses a mains or converter supply and derives the input ripple
 * and stack factor from it. MakeParts draws cores, wires and capacitors shaped for that supply
 * kind. Every draw advances the shared generator, so changing the order of calls changes every
 * later value.
 */
#pragma once
// Random entries and small catalogues for the optimal search's property tests.
#include <array>
#include <cmath>
#include <random>
#include <string>

#include "design/optimal/optimal_search.h"

namespace lcf::optimal::fixtures {

class RandomDuty {
 public:
  explicit RandomDuty(uint64_t seed) : rng_(seed) {}

  // The draw is made in double and converted back, so values carry only double precision and fall
  // in [low, high).
  Real Uniform(Real low, Real high) {
    return std::uniform_real_distribution<double>(static_cast<double>(low), static_cast<double>(high))(rng_);
  }
  // Both ends are included, so Int(0, 1) gives 0 or 1 with equal odds.
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool Coin() { return Int(0, 1) == 1; }

  Duty Make() {
    Duty d;
    check::DesignFacts& f = d.supply;
    f.mains = Coin();
    // Mains supplies get 2, 3 or 6 pulses; converters get 1 or 2.
    f.pulses = f.mains ? std::array{2, 3, 6}[Int(0, 2)] : Int(1, 2);
    f.base_freq_Hz = f.mains ? 50 : Uniform(5000, 100000);
    // Dividing by the pulse count keeps gamma × pulses within 0.1 to 0.9.
    f.gamma = f.mains ? 0 : Uniform(0.1L, 0.9L) / f.pulses;
    f.load_V = Uniform(5, 60);
    f.nominal_A = Uniform(1, 10);
    f.minimal_A = f.nominal_A * Uniform(0.05L, 1);
    f.permitted_ripple = Uniform(0.002L, 0.05L);
    f.overheat_K = Uniform(20, 80);
    // Mains with 2 pulses gives 2/(4−1) ≈ 0.667 and with 6 pulses 2/35 ≈ 0.057; a converter with
    // gamma × pulses = 0.5 gives 2·sin(π/2)/π ≈ 0.637.
    const Real in_pulse = f.mains ? 2.0L / (f.pulses * f.pulses - 1) : 2 * sinl(kPi * f.gamma * f.pulses) / kPi;
    d.input_ripple_V = in_pulse * f.load_V;
    d.stack_factor = f.mains ? 0.85L : 1;
    return d;
  }

  // Small windows keep the brute force's turns few. Up to `most` records of
  // each catalogue.
  Parts MakeParts(bool mains, int most = 2) {
    Parts p;
    // The loop runs Int(0, most−1)+1 times, so each catalogue holds 1 to most records, named
    // downwards from the highest index.
    for (int i = Int(0, most - 1); i >= 0; --i) {
      CoreRow c;
      c.name = "core" + std::to_string(i);
      c.a_mm = Uniform(4, 20), c.b_mm = Uniform(4, 25), c.lc_cm = Uniform(3, 15);
      // The mass follows a × b × lc with a density-like factor and a ±10% spread.
      c.mass_g = c.a_mm * c.b_mm * c.lc_cm * (mains ? 0.7L : 0.48L) * Uniform(0.9L, 1.1L);
      if (mains) {
        // A mains core derives its outer sizes from the window and a; a ring's outer diameter is
        // the hole plus 2a.
        c.c_mm = Uniform(4, 9), c.h_mm = Uniform(8, 16), c.cc_mm = c.c_mm * 2 + 2 * c.a_mm, c.hh_mm = c.h_mm + c.a_mm;
      } else {
        c.d_mm = Uniform(6, 10), c.dd_mm = c.d_mm + 2 * c.a_mm;
      }
      if (Coin()) c.bsat_T = mains ? Uniform(1.3L, 1.8L) : Uniform(0.25L, 0.45L);
      // Now and then a core whose loss no table gives.
      if (Int(0, 3) > 0) c.material = mains ? std::array{"3411", "3413"}[Int(0, 1)] : "3C90";
      p.cores.push_back(c);
    }
    for (int i = Int(0, most - 1); i >= 0; --i) {
      WireRow w;
      w.diam_mm = Uniform(0.8L, 1.6L);
      w.iso_diam_mm = w.diam_mm * 1.08L;
      w.section_mm2 = kPi / 4 * w.diam_mm * w.diam_mm;
      // A cross-section in mm² times 8.9 gives grams per metre of copper.
      w.g_per_m = w.section_mm2 * 8.9L;
      if (Coin()) w.temp_class_C = std::array{105, 130, 155, 200}[Int(0, 3)];
      p.wires.push_back(w);
    }
    for (int i = Int(0, most - 1); i >= 0; --i) {
      CapacitorRow c;
      c.type = "cap" + std::to_string(i);
      c.data.capacity_uF = mains ? Uniform(100, 10000) : Uniform(1, 1000);
      c.data.voltage_V = Uniform(10, 160);
      // The added 1 g keeps every capacitor's mass above zero.
      c.mass_g = c.data.capacity_uF * c.data.voltage_V * Uniform(0.0005L, 0.002L) + 1;
      c.data.kind = check::CapacitorKind::Electrolytic;
      // Five draws in six give a tan delta, and five in six a ripple current, each rated at 100
      // Hz; otherwise they are left unset.
      if (Int(0, 5) > 0) c.data.tan_delta = Uniform(0.05L, 0.3L), c.data.tan_delta_freq_Hz = 100;
      if (Int(0, 5) > 0) c.data.ripple_current_A = Uniform(0.2L, 5), c.data.ripple_freq_Hz = 100;
      p.capacitors.push_back(c);
    }
    return p;
  }

 private:
  std::mt19937_64 rng_;
};

}  // namespace lcf::optimal::fixtures
