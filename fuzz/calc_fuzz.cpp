// Whole presses of "Расчет" with any entry texts over small catalogues of any
// content: no crash, no hang, no sanitizer finding, and every press ends in a
// design, the no-design message, the input check's messages or a known error.
// A second press on the same designer must end exactly as the first. The same
// press in checked mode ends as well, and in a design no check fails.
#include "calc_outcome.h"
#include "engine/report/report_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lcf::fuzz;
  FuzzInput in(data, size);
  const CalcCase c = DecodeCalcCase(in);

  const Outcome first = Press(c, false);
  CheckOutcome(first, c);
  const std::string saved = lcf::EncodeForSaving(lcf::JoinLines(first.report));
  LCF_FUZZ_CHECK(first.report.empty() || !saved.empty(), "a report saved as nothing");

  const Outcome again = Press(c, false, 2);
  LCF_FUZZ_CHECK(again.error == first.error && again.found == first.found && again.report == first.report &&
                     again.messages == first.messages && SameParts(again.chosen, first.chosen),
                 "a second press ends otherwise");
  LCF_FUZZ_CHECK(lcf::test::StateDifference(again.state, first.state).empty(),
                 "a second press leaves another state: " + lcf::test::StateDifference(again.state, first.state));

  // The design check reads any design without faulting; the checked design
  // returns only designs it passes.
  CheckCheckedOutcome(Press(c, false, 1, true), c);
  return 0;
}
