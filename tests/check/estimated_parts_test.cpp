// The estimated_parts check over the hand-worked bridge design: it names each
// chosen part whose catalogue row is an estimate, and a catalogue that marks
// nothing never costs the design its verdict.
#include <gmock/gmock.h>

#include "check/design_check.h"
#include "check_fixture.h"

namespace lcf::check::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Case {
  const char* what;
  EstimateMarks marks;
  Status status;
  int named;                          // parts named estimated
  std::vector<std::string> says;      // in the text
  std::vector<std::string> not_says;  // parts the text must not name
};

EstimateMarks Marks(std::optional<bool> core, std::optional<bool> wire, std::optional<bool> capacitor) {
  EstimateMarks m;
  m.core = core, m.wire = wire, m.capacitor = capacitor;
  m.core_name = "ШЛ50х64";
  m.wire_diameter_mm = 1.06L;
  m.capacitor_type = "К50-68";
  return m;
}

TEST(EstimatedParts, NamesEachEstimatedPartAndNeverFails) {
  const Case cases[] = {
      {"all published", Marks(false, false, false), Status::Ok, 0, {"опубликованных таблиц"}, {"ШЛ50х64", "К50-68"}},
      {"estimated core", Marks(true, false, false), Status::Warn, 1, {"сердечник ШЛ50х64"}, {"провод", "К50-68"}},
      {"estimated wire", Marks(false, true, false), Status::Warn, 1, {"провод диаметром 1,06 мм"}, {"ШЛ50х64"}},
      // The bridge design's bank: 1000 µF 63 V cans.
      {"estimated capacitor", Marks(false, false, true), Status::Warn, 1, {"конденсатор К50-68 1000 мкФ 63 В"}, {}},
      {"all three", Marks(true, true, true), Status::Warn, 3, {"ШЛ50х64", "1,06 мм", "К50-68"}, {}},
      // No table has the field: an older catalogue set, judged as unmarked.
      {"nothing marked", Marks(std::nullopt, std::nullopt, std::nullopt), Status::Ok, 0,
       {"не отмечает", "поля Estimated нет"}, {}},
      {"only Cap marks, and not this one", Marks(std::nullopt, std::nullopt, false), Status::Ok, 0,
       {"не отмечает оценочные данные для сердечников, проводов"}, {"конденсаторов"}},
      {"only the core marked, and estimated", Marks(true, std::nullopt, std::nullopt), Status::Warn, 1,
       {"сердечник ШЛ50х64"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignFacts f = BridgeFacts();
    f.estimates = c.marks;
    const Check check = Find(CheckDesign(f), "estimated_parts");
    EXPECT_EQ(StatusName(check.status), std::string(StatusName(c.status))) << check.text;
    EXPECT_EQ(check.value, c.named);
    EXPECT_TRUE(std::isnan(check.limit));
    for (const std::string& part : c.says) EXPECT_THAT(check.text, HasSubstr(part));
    for (const std::string& part : c.not_says) EXPECT_THAT(check.text, Not(HasSubstr(part)));
    // Checked mode refuses failures and, unless accepted, no data: never this check.
    EXPECT_FALSE(Refuses(check, false));
  }
}

}  // namespace
}  // namespace lcf::check::test
