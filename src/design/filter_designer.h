#pragma once
// The filter design engine: the input check, the calculation run, the choke and
// capacitor-bank design, the inductance optimisation and the report. It works on
// one design state, reads the entries through Entries and the parts through the
// four catalogues, exactly in the order the design is defined, so that every real
// it produces is the same to the last bit of the 80-bit arithmetic.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/translate.h"
#include "engine/inputs/catalog.h"
#include "check/check_types.h"
#include "check/design_facts.h"
#include "check/filter_model.h"
#include "check/optional_field.h"
#include "design/design.h"
#include "design/design_state.h"
#include "engine/inputs/entries.h"
#include "engine/inputs/error_sink.h"
#include "design/optimal/optimal_search.h"
#include "engine/search/searches.h"

namespace lcf {
namespace test {
class DesignerHook;
}

// What both front ends show when the minimal current exceeds the nominal one.
inline constexpr const char* kCurrentOrderMessage = "Минимальный ток нагрузки больше номинального";

// What the main window shows when a press finds no design.
// In Russian; NoDesignMessage() gives it in the chosen language.
inline constexpr const char* kNoDesignMessage =
    LCF_TR_NOOP("Designer", "Не удается рассчитать фильтр на элементах из имеющейся базы данных");

class FilterDesigner final : private DesignHooks {
 public:
  FilterDesigner(const Entries& entries, ErrorSink& errors, Catalogs catalogs);

  // Tests the entries, shows a message per failed rule, writes Freq and PulseNum.
  bool CheckInputs();
  // The front ends' rule beyond the method's: a minimal current above the
  // nominal one describes no load, so both programs refuse it as an input
  // error. Call it after CheckInputs passed; shows its message when it fails.
  bool CheckCurrentOrder();
  // Gives the catalogues their file names: the folder (with its trailing
  // separator) followed by "S_Core.Db", "F_Core.Db", "Wires.Db", "Cap.Db".
  void SetCatalogFolder(const std::string& folder);
  // One calculation run, after CheckInputs: the design found, or none when no
  // filter can be made of the catalogues' parts (NoDesignMessage says why).
  // Throws CalcError; the catalogues are closed again on every exit.
  std::optional<Design> Press();
  // The same run for tests that follow it through State(): true when a filter
  // was designed, its report lines then appended to `report`.
  bool Calculate(std::vector<std::string>& report);

  // Runs every search as its plain definition scans, without the shortcuts that
  // skip what cannot change the result: slow, for checking the shortcuts.
  void SetReferenceSearches(bool on);

  // Checked design: the same method, with the design check's limits added to
  // its acceptance tests, so that it returns the lightest design it finds for
  // which no check fails. Off by default; the report then gains one line. It
  // searches plainly: the shortcuts take a part on the method's tests alone.
  void SetCheckedMode(bool on);
  bool CheckedMode() const { return checked_; }
  // In the checked design a check that cannot be made for want of catalogue
  // data refuses the part like a failure, unless this accepts it. Off by default.
  void SetAcceptNoData(bool on);
  bool AcceptsNoData() const { return accept_no_data_; }
  // Optimal design: the lightest filter of the catalogues' parts that fails no
  // check, choosing the core, turns, gap, wire and strands, chokes, capacitor
  // and count freely (engine/optimal). Off by default; wins over checked mode.
  // The report gains a line; the state's Gap is then the gap to cut.
  void SetOptimalMode(bool on) { optimal_mode_ = on; }
  bool OptimalMode() const { return optimal_mode_; }
  // With the optimal design, also the front of mass against loss.
  void SetPareto(bool on) { pareto_ = on; }
  // The message for a press that found no design: in checked mode it names the
  // check that could not be met, or that had no data.
  std::string NoDesignMessage() const;

  DesignMode Mode() const;
  // The run's working state, also where a run stopped early or failed (see
  // DesignState); the front ends read the Design a press returns instead.
  const DesignState& State() const { return state_; }
  const std::vector<Trial>& Trials() const { return trials_; }

  // The steps of a run, open for tests that drive them one by one.
  bool OptimizeFilter();
  bool DesignFilter(Real& design_mass, Real L, Real C);
  // The report of the design left by the last DesignFilter call, composed whole.
  std::vector<std::string> WriteReport();

 private:
  // Tests set the state a run would leave before driving its steps
  // (tests/support/designer_hook.h).
  friend class test::DesignerHook;

  Real Read(Entry entry) const;
  // The permitted overheating, read at every core that fits its window.
  Real HeatLimit();
  bool Mains() const { return entries_.MainsChecked(); }
  Catalog& CoreCatalog() { return Mains() ? catalogs_.s_core : catalogs_.f_core; }
  // The plain scans when asked for or when the design adds acceptance tests.
  void ChooseSearches();

  // First half of DesignFilter: wire, core, turns, gap, chokes in series.
  bool ChooseWire(Ext copper_section);
  bool ChooseChoke(Ext L, Ext& choke_ind, Ext& mean_turn);
  bool ExamineSteelCore(Ext choke_ind, Ext energy, Ext& eff_perm, Ext& mean_turn);
  bool ExamineFerriteCore(Ext choke_ind, Ext energy, Ext& eff_perm, Ext& mean_turn, bool cut_short);
  // The ripple frequency's share of the ferrite loss, kept while its inputs stay.
  Ext FrequencyLossFactor(int32_t pulses);
  // Second half: capacitors in parallel.
  bool ChooseCapacitors(Ext C, Ext choke_ind);

  // What the searches ask of the design (DesignHooks).
  bool CoreTakesChoke(const ChokeTrial& trial, Ext& mean_turn, bool cut_short) override;
  void SetTurnsOfCore(const ChokeTrial& trial) override;
  bool CoreAccepted(Ext mean_turn) override;
  bool BankAccepted() override;
  CoreRunValues CoreRunNow(bool mains) override;
  CoreRecord ReadCoreRecord(bool mains) override;

  // The design check's view of the design on the current records; the choke's
  // part alone reads no capacitor, so a search that has not chosen one yet
  // reads nothing of Cap the plain method would not.
  check::DesignFacts CurrentFacts();
  // The supply and the load as the checks read them, no part chosen yet.
  check::DesignFacts SupplyFacts();
  check::DesignFacts ChokeFacts();
  // The chosen core's sizes, mass and material, for its loss and surface.
  void AddCoreBody(check::CoreBody& body);
  // The capacitor type on the current record of Cap and the count.
  void AddBankFacts(check::DesignFacts& facts);
  const check::CapacitorData& CurrentCapacitorData();
  check::CapacitorData ReadCapacitorData();
  // Which of the current records are marked estimated, and their names.
  void AddEstimateFacts(check::DesignFacts& facts);
  bool OptimizeChecked();
  // The optimal design (filter_designer_optimal.cpp).
  optimal::Parts ReadOptimalParts();
  optimal::Duty OptimalDuty();
  bool OptimizeOptimal();
  check::DesignFacts OptimalFacts();
  std::vector<std::string> OptimalReportLines(const check::DesignFacts& facts);
  // Checked mode's extra acceptance tests; each counts the checks that refused.
  bool CoreMeetsChecks(Ext C);
  bool BankMeetsChecks();
  bool DesignMeetsChecks();
  // True when none of the checks refuses (check::Refuses); counts each refusal.
  bool NoneRefuses(const std::vector<check::Check>& checks);
  check::Stop SearchStop() const;
  // The checked design's own lines of the report.
  std::vector<std::string> CheckedReportLines(const check::DesignFacts& facts);
  // The design the last search left on the records and in the state, and its report.
  Design TakeDesign();
  ChosenParts ReadChosenParts();

  const Entries& entries_;
  ErrorSink& errors_;
  Catalogs catalogs_;
  DesignState state_;
  std::vector<Trial> trials_;
  bool plain_searches_ = false;  // asked for by SetReferenceSearches
  bool checked_ = false;
  bool accept_no_data_ = false;
  bool optimal_mode_ = false, pareto_ = false;
  optimal::Parts optimal_parts_;
  optimal::Result optimal_;
  std::unique_ptr<Searches> searches_;
  Real mean_turn_ = 0;               // mm, of the core the last choke search accepted
  Real trial_capacitance_ = 0;       // F, of the design call under way
  bool bank_reached_ = false;        // checked mode: a core passed, a bank was tried
  check::DesignFacts bank_facts_;    // the choke's facts while its bank is chosen
  check::FilterModel bank_circuit_;  // and its circuit without the bank
  // The capacitor records as the checks read them, by record, for the open of
  // the table whose generation is kept: a bank search reads each record once
  // for every count it tries.
  std::vector<std::optional<check::CapacitorData>> capacitor_data_;
  uint64_t capacitor_data_generation_ = UINT64_MAX;
  std::map<std::string, int> refusals_;  // checked mode: refusing checks by id
  std::map<std::string, int> no_data_;   // of those, the refusals for want of data
  Real loss_factor_ = 0, loss_factor_freq_ = 0;
  int32_t loss_factor_pulses_ = 0;
  bool loss_factor_valid_ = false;
  std::string heat_text_;
  Real heat_limit_ = 0;
  bool heat_valid_ = false;

  // Fields looked up once per open of their catalogue.
  FieldRef wire_section_, wire_diam_, wire_iso_diam_, wire_g1m_;
  FieldRef s_gst_, s_scso_, s_lc_, s_a_, s_b_, s_c_, s_h_, s_cc_, s_hh_, s_type_;
  FieldRef f_gst_, f_scso_, f_lc_, f_a_, f_b_, f_d_, f_dd_, f_type_;
  FieldRef cap_capacity_, cap_voltage_, cap_mass_, cap_type_;
  // What the design check reads besides.
  check::OptionalField s_bsat_, f_bsat_, wire_temp_class_, cap_kind_, cap_tan_delta_, cap_tan_delta_freq_, cap_esr_,
      cap_ripple_current_, cap_ripple_freq_;
  check::OptionalField s_estimated_, f_estimated_, wire_estimated_, cap_estimated_;
  check::OptionalField s_grade_, f_material_;
};

}  // namespace lcf
