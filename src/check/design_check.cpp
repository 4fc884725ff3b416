// The checks of a finished design, each a verdict on one way a filter fails on
// the bench. The limits without a catalogue value are engineering figures for
// the materials the catalogues hold.
#include "check/design_check.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>
#include <limits>
#include <utility>

#include "base/translate.h"
#include "check/choke_heat.h"
#include "check/number_text.h"
#include "check/physics.h"
#include "check/switch_on.h"

namespace lcf::check {
namespace {

using namespace physics;

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

// The checks' texts are whole sentences with their numbers as %1, %2, ….
// Said after a ripple figure computed without the capacitors' ESR.
std::string UnknownEsr(bool known) {
  return known ? std::string() : Tr("Checks", "; ЭПС конденсатора неизвестно, принято 0");
}

// Flux limits without a catalogue Bsat (estimates from the materials' curves):
// cold-rolled steel 3422 leaves its steep part near 1.6 T, ferrite 2000НМ
// saturates near 0.3 T once warm. A catalogue Bsat replaces the fail limit and
// the warning keeps its ratio to it.
constexpr Real kSteelWarnT = 1.4L, kSteelFailT = 1.6L;
constexpr Real kFerriteWarnT = 0.25L, kFerriteFailT = 0.30L;
constexpr Real kVoltageWarnShare = 0.9L;  // of the rated voltage
constexpr Real kDropWarnPercent = 3;
constexpr int kChokesWarn = 4, kChokesFail = kMaxChokes, kCapsWarn = 20, kCapsFail = kMaxCapacitors;
constexpr Real kFringingWarn = 1.2L;
// McLyman's fringing formula assumes a gap short beside the pole's width and
// the winding's length; past a quarter of either (estimate) the gap to build
// is only a first guess to trim on the bench.
constexpr Real kGapRangeShare = 0.25L;
// Supply lines as near the resonance as the ripple's fail and warn bands:
// within a factor √2, or 2, on either side.
constexpr Real kLineFailRatio = 1.41421356237309504880L, kLineWarnRatio = 2;
// A choke within a tenth of its permitted overheating warns, as a capacitor
// near its rated voltage does: thermal models of a wound part differ by tens
// of per cent (docs/checks.md).
constexpr Real kHeatWarnShare = 0.9L;

// A value that is no finite number (an infinite resonance of a choke without
// inductance, a NaN from nonsense catalogue values) says nothing: no data.
Status Grade(Real value, Real warn, Real fail) {
  if (!std::isfinite(value)) return Status::NoData;
  if (value > fail) return Status::Fail;
  if (value > warn) return Status::Warn;
  return Status::Ok;
}

Status Worse(Status a, Status b) {
  auto rank = [](Status s) { return s == Status::Fail ? 3 : s == Status::Warn ? 2 : s == Status::NoData ? 1 : 0; };
  return rank(a) >= rank(b) ? a : b;
}

// The model and the responses every check shares, computed once.
// The response over every harmonic is the costly part, and the ripple check
// needs only the first: each is computed when first asked for.
class Context {
 public:
  const DesignFacts& facts;
  char sep;
  bool texts;
  FilterModel model;

  // The searches' checks (without texts) need the circuit alone.
  Context(const DesignFacts& f, char separator, bool with_texts = true)
      : facts(f), sep(separator), texts(with_texts), model(with_texts ? BuildModel(f) : BuildCircuit(f)) {}
  Context(const DesignFacts& f, FilterModel circuit, char separator, bool with_texts)
      : facts(f), sep(separator), texts(with_texts), model(std::move(circuit)) {}
  const RippleResponse& Nominal() const {
    if (!has_nominal_) nominal_ = Respond(facts, model, model.R_load_ohm, kHarmonics, false);
    has_nominal_ = true;
    return nominal_;
  }
  Real FirstHarmonicAtLoad() const {
    if (has_nominal_) return nominal_.load_first_V;
    return check::FirstHarmonicAtLoad(facts, model, model.R_load_ohm);
  }
  // Integrated once for both of its checks.
  const SwitchOnPeaks& SwitchOn() const {
    if (!has_switch_on_) switch_on_ = SwitchOnAtCrest(facts, model);
    has_switch_on_ = true;
    return switch_on_;
  }
  const ChokeHeat& Heat() const {
    if (!has_heat_) heat_ = HeatOfChokes(facts, model, Nominal());
    has_heat_ = true;
    return heat_;
  }
  std::string N(Real v) const { return FormatNumber(v, sep); }
  Real GapM() const { return facts.gap_mm * 1e-3L; }

 private:
  mutable RippleResponse nominal_;
  mutable bool has_nominal_ = false;
  mutable SwitchOnPeaks switch_on_;
  mutable bool has_switch_on_ = false;
  mutable ChokeHeat heat_;
  mutable bool has_heat_ = false;
};

// A check's unit as people read it and as scripts read it ("Cel": degrees
// Celsius in the ASCII form of UCUM, since "°C" is not ASCII).
struct Unit {
  const char* shown;
  const char* si;
};
constexpr Unit kTesla{"Тл", "T"}, kPercent{"%", "%"}, kAmpere{"А", "A"}, kVolt{"В", "V"}, kHertz{"Гц", "Hz"},
    kCount{"шт", "1"}, kRatio{"", "1"}, kCelsius{"°C", "Cel"}, kMillimetre{"мм", "mm"}, kKelvin{"К", "K"};

// Texts cost more than the numbers; the search asks for verdicts only.
template <typename Text>
Check Make(const Context& c, const char* id, Real value, Real limit, const Unit& unit, Status status, Text text) {
  return Check{id, value, limit, unit.shown, status, c.texts ? text() : std::string(), unit.si};
}

void FluxLimits(const DesignFacts& f, Real* warn, Real* fail) {
  const Real w = f.mains ? kSteelWarnT : kFerriteWarnT;
  const Real x = f.mains ? kSteelFailT : kFerriteFailT;
  if (f.core_bsat_T && *f.core_bsat_T > 0) {
    *fail = *f.core_bsat_T;
    *warn = *f.core_bsat_T * (w / x);
  } else {
    *warn = w;
    *fail = x;
  }
}

// A minimal current above the nominal one is accepted by the entries' rules,
// but no load draws both: the design's ranges of current are then nonsense.
Check EntriesCheck(const Context& c) {
  const Real minimal = c.facts.minimal_A, nominal = c.facts.nominal_A;
  const bool wrong = minimal > nominal;
  return Make(c, "entries", minimal, nominal, kAmpere, wrong ? Status::Fail : Status::Ok, [&] {
    return Fill(wrong ? Tr("Checks", "Минимальный ток нагрузки %1 А больше номинального %2 А")
                      : Tr("Checks", "Минимальный ток нагрузки %1 А не больше номинального %2 А"),
                {c.N(minimal), c.N(nominal)});
  });
}

Check FluxDc(const Context& c) {
  Real warn, fail;
  FluxLimits(c.facts, &warn, &fail);
  const Real b = GappedFluxDensity(c.facts.turns, c.facts.nominal_A, c.GapM());
  return Make(c, "flux_dc", b, fail, kTesla, Grade(b, warn, fail), [&] {
    return Fill(Tr("Checks", "Индукция в сердечнике при номинальном токе %1 Тл, допустимо %2 Тл"), {c.N(b), c.N(fail)});
  });
}

Check FluxPeak(const Context& c) {
  Real warn, fail;
  FluxLimits(c.facts, &warn, &fail);
  const Real peak_A = c.facts.nominal_A + c.Nominal().choke_peak_A;
  const Real b = GappedFluxDensity(c.facts.turns, peak_A, c.GapM());
  return Make(c, "flux_peak", b, fail, kTesla, Grade(b, warn, fail), [&] {
    return Fill(Tr("Checks", "Индукция при пике тока %1 А (с пульсациями) %2 Тл, допустимо %3 Тл"),
                {c.N(peak_A), c.N(b), c.N(fail)});
  });
}

Check Ripple(const Context& c) {
  const Real percent = c.FirstHarmonicAtLoad() / c.facts.load_V * 100;
  const Real limit = c.facts.permitted_ripple * 100;
  const bool known = c.model.esr_known;
  return Make(c, "ripple", percent, limit, kPercent, known ? Grade(percent, limit, limit) : Status::NoData, [&] {
    return Fill(Tr("Checks",
                   "Пульсации на нагрузке (первая гармоника, с ЭПС конденсаторов и сопротивлением обмоток) %1 %, "
                   "допустимо %2 %"),
                {c.N(percent), c.N(limit)}) +
           UnknownEsr(known);
  });
}

// Rated ripple current of one capacitor at the ripple frequency.
Real RippleRating(const CapacitorData& cap, Real f_Hz) {
  if (!cap.ripple_current_A) return kNaN;
  if (cap.kind == CapacitorKind::Film) return *cap.ripple_current_A;
  return *cap.ripple_current_A * ElectrolyticRippleFactor(f_Hz) /
         ElectrolyticRippleFactor(cap.ripple_freq_Hz.value_or(100));
}

Check CapRippleCurrent(const Context& c) {
  const Real current = c.Nominal().capacitor_rms_A;
  const Real rating = RippleRating(c.facts.capacitor, c.model.f_ripple_Hz);
  if (std::isnan(rating))
    return Make(c, "cap_ripple_current", current, kNaN, kAmpere, Status::NoData, [&] {
      return Fill(
          Tr("Checks", "Ток пульсаций каждого конденсатора %1 А (действующий); допустимый ток в каталоге не указан"),
          {c.N(current)});
    });
  return Make(c, "cap_ripple_current", current, rating, kAmpere, Grade(current, rating, rating), [&] {
    return Fill(Tr("Checks", "Ток пульсаций каждого конденсатора %1 А (действующий), допустимо %2 А на %3 Гц"),
                {c.N(current), c.N(rating), c.N(c.model.f_ripple_Hz)});
  });
}

Check CapVoltage(const Context& c) {
  const DesignFacts& f = c.facts;
  const Real rated = f.capacitor.voltage_V;
  const Real step = std::max<Real>(0, f.nominal_A - f.minimal_A);
  const Real overshoot = f.load_V + LoadStepOvershoot(step, c.model.L_H, c.model.C_F);
  const Real no_load = NoLoadVoltage(f);
  Real worst = overshoot;
  const char* cause = LCF_TR_NOOP("Checks", "выброс при сбросе нагрузки");
  if (no_load > worst) worst = no_load, cause = LCF_TR_NOOP("Checks", "холостой ход");
  // The ripple's peak needs the whole spectrum; a search that only wants the
  // verdict does without it once the rating is exceeded anyway.
  if (c.texts || !(worst > rated)) {
    const Real with_ripple = f.load_V + c.Nominal().load_peak_V;
    if (with_ripple > worst) worst = with_ripple, cause = LCF_TR_NOOP("Checks", "напряжение с пульсациями");
  }
  return Make(c, "cap_voltage", worst, rated, kVolt, Grade(worst, rated * kVoltageWarnShare, rated), [&] {
    return Fill(Tr("Checks", "Наибольшее напряжение на конденсаторах %1 В (%2), номинальное %3 В"),
                {c.N(worst), Tr("Checks", cause), c.N(rated)});
  });
}

Check WindingDrop(const Context& c) {
  const Real percent = c.model.R_L_hot_ohm * c.facts.nominal_A / c.facts.load_V * 100;
  return Make(
      c, "winding_drop", percent, kDropFailPercent, kPercent, Grade(percent, kDropWarnPercent, kDropFailPercent), [&] {
        return Fill(
            Tr("Checks", "Падение напряжения на обмотках дросселей %1 % от напряжения нагрузки (%2 Ом при %3 °C)"),
            {c.N(percent), c.N(c.model.R_L_hot_ohm), c.N(WindingTemperature(c.facts))});
      });
}

Check Chain(const Context& c, bool with_bank) {
  Status s = Grade(c.facts.chokes, kChokesWarn, kChokesFail);
  if (with_bank) s = Worse(s, Grade(c.facts.capacitors, kCapsWarn, kCapsFail));
  Check chain = Make(c, "chain", c.facts.chokes, kChokesFail, kCount, s, [&] {
    const std::string chokes = std::to_string(c.facts.chokes), capacitors = std::to_string(c.facts.capacitors);
    const std::string most_chokes = std::to_string(kChokesFail), most_capacitors = std::to_string(kCapsFail);
    if (with_bank)
      return Fill(Tr("Checks", "Дросселей последовательно %1, конденсаторов параллельно %2 (допустимо до %3 и %4)"),
                  {chokes, capacitors, most_chokes, most_capacitors});
    return Fill(Tr("Checks", "Дросселей последовательно %1 (допустимо до %2 и %3)"),
                {chokes, most_chokes, most_capacitors});
  });
  if (with_bank) chain.bank_value = c.facts.capacitors, chain.bank_limit = kCapsFail;
  return chain;
}

// How near f0 lies to a line at f_line, on either side, in the ripple's bands.
Status LineNearness(Real f0, Real f_line) {
  if (!std::isfinite(f0)) return Status::NoData;
  const Real ratio = f0 > f_line ? f0 / f_line : f_line / f0;
  return ratio < kLineFailRatio ? Status::Fail : ratio < kLineWarnRatio ? Status::Warn : Status::Ok;
}

// The worst nearness of f0 to the lines the supply's unbalance puts on the
// rectified voltage, and the line it is: Ok and 0 without such lines.
Status UnbalanceLinesNearness(const DesignFacts& f, Real f0, Real* worst_line_Hz) {
  Status worst = Status::Ok;
  *worst_line_Hz = 0;
  for (int n = 1; n <= 2; ++n) {
    if (!f.mains || UnbalanceLine(f.pulses, n, kSupplyUnbalance) == 0) continue;
    const Status s = LineNearness(f0, n * f.base_freq_Hz);
    if (Worse(s, worst) != worst) worst = s, *worst_line_Hz = n * f.base_freq_Hz;
  }
  return worst;
}

Check Resonance(const Context& c) {
  const Real f0 = ResonantFrequency(c.model.L_H, c.model.C_F);
  const Real f = c.model.f_ripple_Hz;
  const Real light_load = c.facts.minimal_A > 0 ? c.facts.load_V / c.facts.minimal_A : kNaN;
  const Real q = LoadedQuality(light_load, c.model.L_H, c.model.C_F);
  // Above √2·f0 an LC low-pass attenuates at all; below 2·f0 it attenuates less
  // than three times.
  const Real fail = f / sqrtl(2);
  Real line_Hz = 0;
  const Status by_lines = UnbalanceLinesNearness(c.facts, f0, &line_Hz);
  const Status s = Grade(f0, f / 2, fail);
  return Make(c, "resonance", f0, fail, kHertz, std::isfinite(f0) ? Worse(s, by_lines) : s, [&] {
    std::string text =
        Fill(Tr("Checks", "Резонанс фильтра %1 Гц при частоте пульсаций %2 Гц; добротность при минимальном токе %3"),
             {c.N(f0), c.N(f), c.N(q)});
    if (line_Hz > 0)
      text += Fill(Tr("Checks", "; рядом линия %1 Гц от несимметрии сети (см. ripple_unbalance)"), {c.N(line_Hz)});
    return text;
  });
}

Check GapFringing(const Context& c) {
  const Real area = c.facts.core_section_cm2 * 1e-4L;
  const Real factor = FringingFactor(c.GapM(), area, c.facts.winding_length_mm * 1e-3L);
  // Fringing only shifts the inductance and the flux the other checks compute;
  // it warns and never fails by itself.
  const Status s = !std::isfinite(factor) ? Status::NoData : factor > kFringingWarn ? Status::Warn : Status::Ok;
  return Make(c, "gap_fringing", factor, kFringingWarn, kRatio, s, [&] {
    return Fill(Tr("Checks", "Поле у зазора %1 мм увеличит индуктивность и индукцию примерно в %2 раза"),
                {c.N(c.facts.gap_mm), c.N(factor)});
  });
}

// The method holds the overheating from the copper loss at the design's
// resistance; at the working temperature the loss, and so the overheating,
// grow by the hot copper's factor (one step: the factor is not iterated).
Check WireTemperature(const Context& c) {
  const Real factor = HotCopperFactor(WindingTemperature(c.facts));
  const Real hot = kAmbientC + c.facts.overheat_K * factor;
  const std::optional<Real>& grade = c.facts.wire_temp_class_C;
  const Real limit = grade ? *grade : kNaN;
  return Make(c, "wire_temperature", hot, limit, kCelsius, grade ? Grade(hot, limit, limit) : Status::NoData, [&] {
    return Fill(
               Tr("Checks",
                  "Температура обмотки до %1 °C (окружающая %2 °C и допустимый перегрев с потерями горячей меди, ×%3)"),
               {c.N(hot), c.N(kAmbientC), c.N(factor)}) +
           (grade ? Fill(Tr("Checks", ", класс нагревостойкости провода %1 °C"), {c.N(limit)})
                  : Tr("Checks", "; класс провода в каталоге не указан"));
  });
}

Check RippleWorst(const Context& c) {
  const Real percent = WorstCornerFirstHarmonic(c.facts, c.model) / c.facts.load_V * 100;
  const Real limit = c.facts.permitted_ripple * 100;
  const bool known = c.model.esr_known;
  return Make(c, "ripple_worst", percent, limit, kPercent, known ? Grade(percent, limit, limit) : Status::NoData, [&] {
    return Fill(Tr("Checks",
                   "Пульсации на нагрузке в худшем случае (амплитуда первой гармоники; емкость −20 %, ЭПС ×2, обмотки "
                   "при %1 °C) %2 %, допустимо %3 %"),
                {c.N(WindingTemperature(c.facts)), c.N(percent), c.N(limit)}) +
           UnknownEsr(known);
  });
}

Check RippleUnbalance(const Context& c) {
  const Real limit = c.facts.permitted_ripple * 100;
  const DesignFacts& f = c.facts;
  if (!f.mains || UnbalanceLine(f.pulses, 2, kSupplyUnbalance) == 0)
    return Make(c, "ripple_unbalance", 0, limit, kPercent, Status::Ok, [&] {
      return f.mains ? Tr("Checks", "Несимметрия сети не относится к этой схеме: однофазное питание")
                     : Tr("Checks", "Несимметрия сети не относится к этой схеме: питание от преобразователя");
    });
  Real percent = 0, line_Hz = 0;
  for (int n = 1; n <= 2; ++n) {
    const Real p = UnbalanceAtLoad(f, c.model, n) / f.load_V * 100;
    if (!(p <= percent)) percent = p, line_Hz = n * f.base_freq_Hz;
  }
  const bool known = c.model.esr_known;
  return Make(
      c, "ripple_unbalance", percent, limit, kPercent, known ? Grade(percent, limit, limit) : Status::NoData, [&] {
        return Fill(Tr("Checks",
                       "Пульсации на нагрузке от несимметрии сети %1 % (амплитуда линии %2 Гц) %3 %, допустимо %4 %"),
                    {c.N(kSupplyUnbalance * 100), c.N(line_Hz), c.N(percent), c.N(limit)}) +
               UnknownEsr(known);
      });
}

// Never fails: the gap only has to be cut as computed. It warns where the
// fringing formula no longer holds.
Check GapBuild(const Context& c) {
  const Real total_mm = c.model.gap_build_m * 1e3L;
  const int count = c.model.gap_count;
  const Real spacer_mm = total_mm / count;
  const Real reach_mm = std::min(sqrtl(c.facts.core_section_cm2) * 10, c.facts.winding_length_mm);
  const Real bound_mm = kGapRangeShare * reach_mm;
  const bool outside = spacer_mm > bound_mm;
  const Status s = !std::isfinite(total_mm) ? Status::NoData : outside ? Status::Warn : Status::Ok;
  return Make(c, "gap_build", total_mm, bound_mm * count, kMillimetre, s, [&] {
    const std::string pattern =
        count == 1 ? Tr("Checks",
                        "Зазор для изготовления: прокладка %1 мм (всего %2 мм вместо эквивалентного %3 мм); с полем у "
                        "зазора индуктивность и индукция — как в расчете")
                   : Tr("Checks",
                        "Зазор для изготовления: %4 прокладки по %1 мм (всего %2 мм вместо эквивалентного %3 мм); с "
                        "полем у зазора индуктивность и индукция — как в расчете");
    return Fill(pattern, {c.N(spacer_mm), c.N(total_mm), c.N(c.facts.gap_mm), std::to_string(count)}) +
           (outside ? Tr("Checks", "; зазор велик для формулы выпучивания, подобрать на стенде") : std::string());
  });
}

// The filter at rest switched on at the crest: these checks warn only, since
// a precharge or a soft start removes the event.

Status WarnAbove(Real value, Real limit) {
  if (!std::isfinite(value) || std::isnan(limit)) return Status::NoData;
  return value > limit ? Status::Warn : Status::Ok;
}

Check SwitchOn(const Context& c) {
  const Real peak = c.SwitchOn().load_V, rated = c.facts.capacitor.voltage_V;
  const Status s = WarnAbove(peak, rated);
  return Make(c, "switch_on", peak, rated, kVolt, s, [&] {
    return Fill(Tr("Checks",
                   "При включении %1 напряжение на нагрузке при минимальном токе достигает %2 В, номинальное "
                   "напряжение конденсаторов %3 В"),
                {SwitchOnMoment(c.facts.mains), c.N(peak), c.N(rated)}) +
           (s == Status::Warn ? Tr("Checks", "; нужен предварительный заряд или плавный пуск") : std::string());
  });
}

// The limit is the current at which the flux reaches the core's limit.
Check Inrush(const Context& c) {
  Real warn, fail;
  FluxLimits(c.facts, &warn, &fail);
  const Real peak = c.SwitchOn().choke_A;
  const Real b = GappedFluxDensity(c.facts.turns, peak, c.GapM());
  const Real limit = peak * fail / b;
  return Make(c, "inrush", peak, limit, kAmpere, WarnAbove(b, fail), [&] {
    return Fill(Tr("Checks", "При включении %1 ток дросселей достигает %2 А, индукция %3 Тл, допустимо %4 Тл"),
                {SwitchOnMoment(c.facts.mains), c.N(peak), c.N(b), c.N(fail)}) +
           (b > fail ? Tr("Checks", "; дроссель насытится, нужен предварительный заряд или плавный пуск")
                     : std::string());
  });
}

// Said after a core loss taken from an estimated row of the loss tables
// (core_loss.cpp): the figure is a guess, however exact it prints.
std::string EstimatedCoreLoss(bool estimated) {
  return estimated
             ? Tr("Checks", "; потери в сердечнике — оценка, таблица потерь материала не из опубликованных данных")
             : std::string();
}

// Core loss only adds heat: a choke too hot from its copper alone fails
// whatever its core, and one within its limit without the core's loss could
// not be checked.
Check ChokeTemperature(const Context& c) {
  const ChokeHeat& h = c.Heat();
  const Real limit = c.facts.overheat_K;
  const bool core_known = !std::isnan(h.core_W);
  Status s = Grade(h.rise_K, limit * kHeatWarnShare, limit);
  if (!core_known && s != Status::Fail) s = Status::NoData;
  return Make(c, "choke_temperature", h.rise_K, limit, kKelvin, s, [&] {
    const Real chokes = c.facts.chokes;
    const std::string rise = c.N(h.rise_K), most = c.N(limit), copper = c.N(h.copper_W / chokes),
                      surface = c.N(h.surface_m2 * 1e4L);
    if (core_known)
      return Fill(Tr("Checks",
                     "Перегрев дросселя %1 К, допустимо %2 К (на дроссель потери в меди %3 Вт с током пульсаций, в "
                     "сердечнике %4 Вт, поверхность %5 см²)"),
                  {rise, most, copper, c.N(h.core_W / chokes), surface}) +
             EstimatedCoreLoss(h.core_estimated);
    return Fill(Tr("Checks",
                   "Перегрев дросселя %1 К, допустимо %2 К (на дроссель потери в меди %3 Вт с током пульсаций, в "
                   "сердечнике неизвестны, поверхность %4 см²); марка материала сердечника в каталоге не указана или "
                   "неизвестна, учтена только медь"),
                {rise, most, copper, surface});
  });
}

// The chosen parts whose catalogue rows are estimates, as people name them.
std::vector<std::string> EstimatedPartNames(const Context& c) {
  const EstimateMarks& e = c.facts.estimates;
  const CapacitorData& cap = c.facts.capacitor;
  std::vector<std::string> names;
  if (e.core.value_or(false)) names.push_back(Fill(Tr("Checks", "сердечник %1"), {e.core_name}));
  if (e.wire.value_or(false)) names.push_back(Fill(Tr("Checks", "провод диаметром %1 мм"), {c.N(e.wire_diameter_mm)}));
  if (e.capacitor.value_or(false))
    names.push_back(
        Fill(Tr("Checks", "конденсатор %1 %2 мкФ %3 В"), {e.capacitor_type, c.N(cap.capacity_uF), c.N(cap.voltage_V)}));
  return names;
}

// The parts whose tables do not mark estimates at all.
std::string UnmarkedParts(const EstimateMarks& e) {
  std::string text;
  auto add = [&](const std::optional<bool>& mark, const char* part) {
    if (!mark) text += (text.empty() ? "" : ", ") + Tr("Checks", part);
  };
  add(e.core, LCF_TR_NOOP("Checks", "сердечников"));
  add(e.wire, LCF_TR_NOOP("Checks", "проводов"));
  add(e.capacitor, LCF_TR_NOOP("Checks", "конденсаторов"));
  return text;
}

// An estimated row is a guess printed as a part: it only warns, since the
// design may well hold with the real part, and a catalogue that marks nothing
// is judged as one without estimates, so that no verdict hangs on the mark.
Check EstimatedParts(const Context& c) {
  const std::vector<std::string> names = EstimatedPartNames(c);
  const Status s = names.empty() ? Status::Ok : Status::Warn;
  return Make(c, "estimated_parts", static_cast<Real>(names.size()), kNaN, kCount, s, [&] {
    if (!names.empty()) {
      std::string list;
      for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
      return Fill(
          Tr("Checks", "Данные каталога оценочные, не из опубликованных таблиц: %1; сверьте с данными изготовителя"),
          {list});
    }
    const EstimateMarks& e = c.facts.estimates;
    if (!e.core && !e.wire && !e.capacitor)
      return Tr("Checks", "Каталог не отмечает оценочные данные (поля Estimated нет)");
    const std::string unmarked = UnmarkedParts(e);
    if (unmarked.empty()) return Tr("Checks", "Все детали взяты из опубликованных таблиц каталога");
    return Fill(Tr("Checks", "Оценочных данных среди отмеченных нет; каталог не отмечает оценочные данные для %1"),
                {unmarked});
  });
}

}  // namespace

namespace {

using CheckOf = Check (*)(const Context&);

Check BankChain(const Context& c) { return Chain(c, true); }
Check CoreChain(const Context& c) { return Chain(c, false); }

// The checks that may turn a design down, in the order of CheckDesign.
constexpr CheckOf kRefusingChecks[] = {EntriesCheck,    FluxDc,      FluxPeak,        Ripple,    CapRippleCurrent,
                                       CapVoltage,      WindingDrop, BankChain,       Resonance, GapFringing,
                                       WireTemperature, RippleWorst, RippleUnbalance, GapBuild,  ChokeTemperature};

std::vector<Check> ChecksThatRefuse(const Context& c) {
  std::vector<Check> checks;
  checks.reserve(std::size(kRefusingChecks));
  for (CheckOf check : kRefusingChecks) checks.push_back(check(c));
  return checks;
}

}  // namespace

std::vector<Check> CheckDesign(const DesignFacts& facts, char separator) {
  const Context c(facts, separator);
  std::vector<Check> checks = ChecksThatRefuse(c);
  // The choke's temperature stays last, so that the sweep's columns keep their order.
  checks.insert(checks.end() - 1, {SwitchOn(c), Inrush(c), EstimatedParts(c)});
  return checks;
}

std::vector<Check> CheckDesignToRefuse(const DesignFacts& facts, char separator) {
  return ChecksThatRefuse(Context(facts, separator));
}

namespace {

// The checks in turn, up to the first that refuses when asked to stop there.
std::vector<Check> Run(const Context& c, std::initializer_list<CheckOf> checks, Stop stop) {
  std::vector<Check> out;
  out.reserve(checks.size());
  for (CheckOf check : checks) {
    out.push_back(check(c));
    if (stop != Stop::Never && Refuses(out.back(), stop == Stop::AtFailure)) break;
  }
  return out;
}

std::vector<Check> RunBankChecks(const Context& c, Stop stop) {
  return Run(c, {BankChain, Ripple, RippleWorst, RippleUnbalance, CapVoltage, CapRippleCurrent}, stop);
}

}  // namespace

std::vector<Check> CheckDesignToRefuse(const DesignFacts& facts, Stop stop) {
  // The gap to build is iterated, and only its own check reads it.
  const Context c(facts, BuildCircuit(facts), ',', false);
  std::vector<Check> out;
  for (CheckOf check : kRefusingChecks) {
    out.push_back(check == GapBuild ? GapBuild(Context(facts, WithBuiltGap(c.model, facts), ',', false)) : check(c));
    if (stop != Stop::Never && Refuses(out.back(), stop == Stop::AtFailure)) break;
  }
  return out;
}

Real NoLoadVoltage(const DesignFacts& f) {
  return f.mains ? f.load_V * RectifiedPeakOverMean(f.pulses) : f.load_V / (f.pulses * f.gamma);
}

Real FluxFailLimit(const DesignFacts& facts) {
  Real warn, fail;
  FluxLimits(facts, &warn, &fail);
  return fail;
}

std::vector<Check> CheckBank(const DesignFacts& facts, char separator, Stop stop) {
  return RunBankChecks(Context(facts, separator, stop == Stop::Never), stop);
}

std::vector<Check> CheckBank(const DesignFacts& facts, const FilterModel& choke_circuit, char separator, Stop stop) {
  // The texts report the gap to build, which the circuit alone leaves out.
  if (stop == Stop::Never) return CheckBank(facts, separator, stop);
  return RunBankChecks(Context(facts, WithBank(choke_circuit, facts), separator, false), stop);
}

std::vector<Check> CheckCore(const DesignFacts& facts, Real capacitance_F, char separator, Stop stop) {
  DesignFacts ideal = facts;
  ideal.capacitors = 1;
  ideal.capacitor = CapacitorData{};
  ideal.capacitor.capacity_uF = capacitance_F * 1e6L;
  const Context c(ideal, separator, stop == Stop::Never);
  return Run(c, {EntriesCheck, CoreChain, FluxDc, WindingDrop, FluxPeak, ChokeTemperature}, stop);
}

}  // namespace lcf::check
