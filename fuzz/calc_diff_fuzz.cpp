// The engine's searches with their shortcuts against the plain scans that
// define them, on the same press: the same error, the same verdict, every
// design-state field to the last bit, the same design calls and the same report.
#include "calc_outcome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lcf::fuzz;
  FuzzInput in(data, size);
  const CalcCase c = DecodeCalcCase(in);

  const Outcome fast = Press(c, false);
  const Outcome plain = Press(c, true);
  CheckOutcome(plain, c);
  LCF_FUZZ_CHECK(fast.error == plain.error, "error: '" + fast.error + "' against '" + plain.error + "'");
  LCF_FUZZ_CHECK(fast.checked == plain.checked && fast.messages == plain.messages, "input check");
  LCF_FUZZ_CHECK(fast.found == plain.found, "found");
  const std::string field = lcf::test::StateDifference(fast.state, plain.state);
  LCF_FUZZ_CHECK(field.empty(), "design state field " + field);
  LCF_FUZZ_CHECK(fast.trials.size() == plain.trials.size(), "number of design calls");
  for (size_t i = 0; i < fast.trials.size(); ++i) {
    const lcf::Trial &a = fast.trials[i], &b = plain.trials[i];
    LCF_FUZZ_CHECK(a.ok == b.ok && SameBits(a.L, b.L) && SameBits(a.C, b.C) && SameBits(a.mass, b.mass),
                   "design call " + std::to_string(i + 1));
  }
  LCF_FUZZ_CHECK(fast.report == plain.report, "report");
  LCF_FUZZ_CHECK(SameParts(fast.chosen, plain.chosen), "chosen parts");
  return 0;
}
