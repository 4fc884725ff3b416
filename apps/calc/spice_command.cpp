/*
 * Checks a design against ngspice and reports the result as text lines and as the body of a JSON
 * object. VerifyWithNgspice opens the object, AddLoads writes the nominal and minimal current
 * members, then AddSwitchOn appends the switch-on member with a leading comma, so AddLoads must
 * run first and write at least one member.
 */
#include "calc/spice_command.h"

#include "base/translate.h"
#include "check/check_types.h"
#include "check/filter_model.h"
#include "check/number_text.h"
#include "analysis/spice.h"
#include "check/switch_on.h"
#include "calc/json_output.h"

namespace lcf::cli {
namespace {

// ngspice's first harmonic against the permitted ripple, which the ripple
// check sets for the model's figure.
check::Status RippleVerdict(Real spice_first_V, Real limit_V) {
  // A figure exactly at the limit passes.
  return spice_first_V <= limit_V ? check::Status::Ok : check::Status::Fail;
}

void AddLoads(const check::DesignFacts& facts, char sep, Verification& v) {
  const auto rows = check::CompareWithModel(facts, check::RunNgspice(check::SpiceNetlist(facts)));
  const char* names[] = {"nominal", "minimal"};
  const char* words[] = {LCF_TR_NOOP("Verification", "при номинальном токе"),
                         LCF_TR_NOOP("Verification", "при минимальном токе")};
  // The permitted ripple is a fraction of the load voltage: for 0.01 and 27 V the limit is 0.27 V,
  // and both loads are judged against it.
  const Real limit = facts.permitted_ripple * facts.load_V;
  auto n = [sep](Real x) { return check::FormatNumber(x, sep); };
  v.text += Tr("Verification", "Проверка в ngspice (первая гармоника пульсаций на нагрузке):") + "\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    const check::SpiceComparison& r = rows[i];
    const check::Status status = RippleVerdict(r.spice.ripple_first_V, limit);
    // The words are translated here through Tr, under the same context they were marked with.
    const std::string load = Tr("Verification", words[i]);
    // Only a non-negative difference needs its sign added; a negative one already carries its
    // minus from the formatter.
    const std::string difference = (r.difference_percent >= 0 ? "+" : "") + n(r.difference_percent);
    v.text += Fill(Tr("Verification", " %1: расчет %2 В, ngspice %3 В (%4 %), размах %5 В, среднее %6 В"),
                   {load, n(r.model_first_V), n(r.spice.ripple_first_V), difference, n(r.spice.ripple_pp_V),
                    n(r.spice.mean_V)}) +
              "\n";
    v.text +=
        Fill(Tr("Verification", " %1: допустимо %2 В, по ngspice %3"), {load, n(limit), check::StatusText(status)}) +
        "\n";
    // The first member goes without a comma; each one holds the model's and ngspice's figures, the
    // limit and the verdict by its status name.
    v.json += std::string(i ? "," : "") + "\"" + names[i] + "\":{\"model_first_V\":" + JsonReal(r.model_first_V) +
              ",\"spice_first_V\":" + JsonReal(r.spice.ripple_first_V) +
              ",\"spice_pp_V\":" + JsonReal(r.spice.ripple_pp_V) + ",\"spice_mean_V\":" + JsonReal(r.spice.mean_V) +
              ",\"limit_V\":" + JsonReal(limit) + ",\"status\":\"" + check::StatusName(status) + "\"}";
  }
}

void AddSwitchOn(const check::DesignFacts& facts, char sep, Verification& v) {
  // The model's peaks come from switching on at the crest, while ngspice runs its own switch-on
  // netlist; the text and JSON put both side by side.
  const check::SwitchOnPeaks model = check::SwitchOnAtCrest(facts, check::BuildModel(facts));
  const check::SwitchOnSpice spice = check::RunSwitchOnNgspice(check::SwitchOnNetlist(facts));
  auto n = [sep](Real x) { return check::FormatNumber(x, sep); };
  v.text +=
      Fill(Tr("Verification",
              "Проверка в ngspice: включение %1 при минимальном токе: напряжение на нагрузке расчет %2 В, "
              "ngspice %3 В; ток дросселей расчет %4 А, ngspice %5 А"),
           {check::SwitchOnMoment(facts.mains), n(model.load_V), n(spice.peak_V), n(model.choke_A), n(spice.peak_A)}) +
      "\n";
  v.json += ",\"switch_on\":{\"peak_V\":" + JsonReal(model.load_V) + ",\"peak_A\":" + JsonReal(model.choke_A) +
            ",\"spice_peak_V\":" + JsonReal(spice.peak_V) + ",\"spice_peak_A\":" + JsonReal(spice.peak_A) + "}";
}

}  // namespace

Verification VerifyWithNgspice(const check::DesignFacts& facts, char sep) {
  Verification v;
  v.json = "{";
  AddLoads(facts, sep, v);
  AddSwitchOn(facts, sep, v);
  v.json += "}";
  return v;
}

}  // namespace lcf::cli
