// The switch-on transient of the linear filter. The state is the choke current
// i and the voltage v on the capacitance behind the ESR; the load voltage
// follows from them:
//   L·di/dt = u(t) − R_L·i − v_out,   v_out = (R·i·ESR + R·v) / (R + ESR),
//   C·dv/dt = (R·i − v) / (R + ESR).
#include "check/switch_on.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/translate.h"
#include "check/filter_model.h"
#include "check/physics.h"

namespace lcf::check {
namespace {

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kStepsPerResonance = 100;  // with the parabola, 0.001 % of the peak against finer steps
constexpr Real kStepsPerTimeConstant = 20;  // the fastest decay, for stability
// A cap of the rectified wave needs a few steps to follow; a pulse's flat top
// needs none beyond what the circuit itself asks.
constexpr int kMinStepsPerCap = 16;
constexpr long kMaxSteps = 2000000;  // a bound on the cost for nonsense values
constexpr Real kResonancePeriods = 2;
constexpr Real kMinRipplePeriods = 4;

// The circuit as x' = A·x + b·u with x = (i, v), in double: the integration
// takes thousands of steps per design, and its figures need no more digits
// than double gives.
struct Linear {
  double a11, a12, a21, a22, b1;
  double out_i, out_v;  // v_out = out_i·i + out_v·v
};

Linear LinearOf(const SwitchOnCircuit& c) {
  const double r = static_cast<double>(c.load_ohm), esr = static_cast<double>(c.ESR_ohm);
  const double L = static_cast<double>(c.L_H), C = static_cast<double>(c.C_F);
  const double out_i = r * esr / (r + esr), out_v = r / (r + esr);
  return {-(static_cast<double>(c.R_L_ohm) + out_i) / L, -out_v / L, r / ((r + esr) * C), -1 / ((r + esr) * C),
          1 / L, out_i, out_v};
}

struct State {
  double i = 0, v = 0;
};

State Slope(const Linear& a, const State& x, double u) {
  return {a.a11 * x.i + a.a12 * x.v + a.b1 * u, a.a21 * x.i + a.a22 * x.v};
}

double LoadVoltage(const Linear& a, const State& x) { return a.out_i * x.i + a.out_v * x.v; }

// The supply over one smooth piece, as a function of the time from the
// piece's crest: the pulses are flat; a cap of the rectified wave is a cosine
// (below zero the one-pulse rectifier gives nothing).
struct Piece {
  double level = 0;     // step and pulses
  double omega = 0;     // rectified: of the mains; 0 for a flat piece
  double crest_t = 0;
  bool clip = false;    // one pulse
  double At(double t) const {
    if (omega == 0) return level;
    const double u = level * std::cos(omega * (t - crest_t));
    return clip && u < 0 ? 0 : u;
  }
};

Piece PieceOf(const Supply& s, Real inside, bool top) {
  Piece p;
  p.level = static_cast<double>(s.crest_V);
  if (s.shape == Supply::Shape::Pulses) {
    if (!top) p.level = 0;
  } else if (s.shape == Supply::Shape::Rectified) {
    p.omega = static_cast<double>(2 * kPi * s.ripple_Hz / s.pulses);
    p.crest_t = static_cast<double>(roundl(inside * s.ripple_Hz) / s.ripple_Hz);
    p.clip = s.pulses == 1;
  }
  return p;
}

// The supply's kinks and edges in turn, at these offsets within each period
// from the crest at 0: where each smooth piece of it ends.
class Edges {
 public:
  explicit Edges(const Supply& s) {
    if (s.shape == Supply::Shape::Step) return;
    period_ = 1 / s.ripple_Hz;
    offset_[0] = s.duty * period_;
    offset_[1] = period_;
    // The caps' cusps; with more than one pulse the crest between them is
    // a break too, where nothing happens.
    if (s.shape == Supply::Shape::Rectified) {
      offset_[0] = s.pulses == 1 ? period_ / 4 : period_ / 2;
      offset_[1] = s.pulses == 1 ? 3 * period_ / 4 : period_;
    }
  }
  // The end of the next piece, never past `end`; whether it is a pulse's top.
  Real Next(Real end, bool* top) {
    *top = which_ == 0;
    if (period_ == 0) return end;
    const Real edge = period_ * count_ + offset_[which_];
    if (++which_ == 2) which_ = 0, ++count_;
    return std::min(edge, end);
  }

 private:
  Real period_ = 0;
  Real offset_[2] = {0, 0};
  long count_ = 0;
  int which_ = 0;
};

// The highest of the samples, and where the middle of three is the highest,
// the top of the parabola through them (steps h0 and h apart), so that a peak
// between two steps is not cut off.
class Peak {
 public:
  void Add(double y, double h) {
    if (count_ >= 2 && y1_ >= y0_ && y1_ >= y) {
      const double d0 = (y0_ - y1_) / h0_, d1 = (y - y1_) / h;
      const double a = (d0 + d1) / (h0_ + h), b = d1 - a * h;
      if (a < 0) best_ = std::max(best_, y1_ - b * b / (4 * a));
    }
    best_ = std::max(best_, y);
    y0_ = y1_, y1_ = y, h0_ = h;
    count_ = std::min(count_ + 1, 2);
  }
  // At an edge of the pulses the slopes jump: no parabola spans it, and the
  // sample on the edge itself is the peak there.
  void Restart() { count_ = 1; }
  double Value() const { return best_; }

 private:
  double y0_ = 0, y1_ = 0, h0_ = 0, best_ = 0;
  int count_ = 1;  // the state at rest is the first sample
};

// One step of fourth-order Runge–Kutta from x at t, the supply at t, t + h/2
// and t + h given.
State RungeKutta(const Linear& a, const State& x, double h, double u0, double u_half, double u1) {
  auto add = [](const State& s, const State& d, double k) { return State{s.i + k * d.i, s.v + k * d.v}; };
  const State k1 = Slope(a, x, u0);
  const State k2 = Slope(a, add(x, k1, h / 2), u_half);
  const State k3 = Slope(a, add(x, k2, h / 2), u_half);
  const State k4 = Slope(a, add(x, k3, h), u1);
  return {x.i + h / 6 * (k1.i + 2 * k2.i + 2 * k3.i + k4.i), x.v + h / 6 * (k1.v + 2 * k2.v + 2 * k3.v + k4.v)};
}

// The longest step that follows the resonance and the fastest decay.
Real LongestStep(const SwitchOnCircuit& c) {
  const Real resonance = 2 * kPi * sqrtl(c.L_H * c.C_F);
  const Real fast = c.L_H / (c.R_L_ohm + std::min(c.ESR_ohm, c.load_ohm));
  return std::min(resonance / kStepsPerResonance, fast / kStepsPerTimeConstant);
}

bool Sensible(const Supply& s, Real duration_s) {
  if (!(s.crest_V >= 0) || !std::isfinite(s.crest_V) || !(duration_s > 0) || !std::isfinite(duration_s)) return false;
  if (s.shape == Supply::Shape::Step) return true;
  const bool pieces_bounded = s.ripple_Hz > 0 && duration_s * s.ripple_Hz * 2 * kMinStepsPerCap < kMaxSteps;
  return pieces_bounded && s.pulses >= 1 && (s.shape == Supply::Shape::Rectified || (s.duty > 0 && s.duty <= 1));
}

bool Sensible(const SwitchOnCircuit& c) {
  return c.L_H > 0 && c.C_F > 0 && std::isfinite(c.L_H) && std::isfinite(c.C_F) && c.R_L_ohm >= 0 &&
         c.ESR_ohm >= 0 && c.load_ohm > 0 && std::isfinite(c.R_L_ohm + c.ESR_ohm);
}

}  // namespace

SwitchOnPeaks IntegrateSwitchOn(const SwitchOnCircuit& c, const Supply& supply, Real duration_s) {
  if (!Sensible(c) || !Sensible(supply, duration_s)) return {kNaN, kNaN};
  const Real longest = LongestStep(c);
  if (!(longest > 0) || duration_s / longest > kMaxSteps) return {kNaN, kNaN};
  const Linear a = LinearOf(c);
  State x;
  Peak peak_V, peak_A;
  Edges edges(supply);
  bool top = true;
  double level = static_cast<double>(supply.crest_V);  // the supply's jumps are the pulses' edges
  for (Real t = 0; t < duration_s;) {
    const Real end = edges.Next(duration_s, &top);
    if (!(end > t)) continue;  // a pulse without a gap after it
    const long fewest = supply.shape == Supply::Shape::Rectified ? kMinStepsPerCap : 1;
    const long steps = std::max<long>(fewest, lroundl(ceill((end - t) / longest)));
    const Piece piece = PieceOf(supply, (t + end) / 2, top);
    const double t0 = static_cast<double>(t), h = static_cast<double>((end - t) / steps);
    double u0 = piece.At(t0);
    if (piece.level != level) peak_V.Restart(), peak_A.Restart();
    level = piece.level;
    for (long k = 0; k < steps; ++k) {
      const double u1 = piece.At(t0 + static_cast<double>(k + 1) * h);
      x = RungeKutta(a, x, h, u0, piece.At(t0 + (static_cast<double>(k) + 0.5) * h), u1);
      u0 = u1;
      peak_V.Add(LoadVoltage(a, x), h);
      peak_A.Add(x.i, h);
    }
    t = end;
  }
  if (!std::isfinite(x.i) || !std::isfinite(x.v)) return {kNaN, kNaN};
  return {peak_V.Value(), peak_A.Value()};
}

std::string SwitchOnMoment(bool mains) {
  return mains ? Tr("Checks", "на гребне напряжения сети (+10 %)") : Tr("Checks", "на фронте импульса");
}

Supply SwitchOnSupply(const DesignFacts& f) {
  Supply s;
  s.ripple_Hz = f.pulses * f.base_freq_Hz;
  s.pulses = f.pulses;
  if (f.mains) {
    s.shape = Supply::Shape::Rectified;
    s.crest_V = kSupplyHigh * f.load_V * physics::RectifiedPeakOverMean(f.pulses);
  } else {
    s.shape = Supply::Shape::Pulses;
    s.duty = f.pulses * f.gamma;
    s.crest_V = f.load_V / s.duty;
  }
  return s;
}

SwitchOnCircuit SwitchOnCircuitOf(const DesignFacts& f, const FilterModel& m) {
  return {m.L_H, m.R_L_ohm, m.C_F, m.ESR_ohm, LightLoadOhm(f)};
}

Real SwitchOnDuration(const SwitchOnCircuit& c, const Supply& s) {
  const Real resonance = 2 * kPi * sqrtl(c.L_H * c.C_F);
  return std::max(kResonancePeriods * resonance, kMinRipplePeriods / s.ripple_Hz);
}

SwitchOnPeaks SwitchOnAtCrest(const DesignFacts& f, const FilterModel& m) {
  const Supply s = SwitchOnSupply(f);
  const SwitchOnCircuit c = SwitchOnCircuitOf(f, m);
  return IntegrateSwitchOn(c, s, SwitchOnDuration(c, s));
}

}  // namespace lcf::check
