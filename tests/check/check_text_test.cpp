// The check table's cells as people read them: every row with a unit, every
// limit a maximum that says whether passing it fails or only warns.
#include "check/check_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace lcf::check {
namespace {

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

TEST(CheckText, ValueAndLimitCells) {
  Check chain{"chain", 2, 8, "шт", Status::Ok, ""};
  chain.bank_value = 4;
  chain.bank_limit = 20;
  const struct {
    Check check;
    const char* value;
    const char* limit;
  } cases[] = {
      {{"flux_dc", 1.25L, 1.6L, "Тл", Status::Ok, ""}, "1,25 Тл", "до 1,6 Тл, иначе отказ"},
      {{"entries", 1, 10, "А", Status::Ok, ""}, "1 А", "до 10 А, иначе отказ"},
      // A ratio without a unit of its own, and a limit that only warns.
      {{"gap_fringing", 1.05L, 1.2L, "", Status::Ok, ""}, "1,05 о. е.", "до 1,2 о. е., иначе внимание"},
      {{"inrush", 30, 45, "А", Status::Warn, ""}, "30 А", "до 45 А, иначе внимание"},
      {chain, "2 и 4 шт", "до 8 и 20 шт, иначе отказ"},
      // Without a bank the chain counts its chokes alone.
      {{"chain", 2, 8, "шт", Status::Ok, ""}, "2 шт", "до 8 шт, иначе отказ"},
      {{"cap_ripple_current", 0.5L, kNaN, "А", Status::NoData, ""}, "0,5 А", "—"},
      {{"wire_temperature", kNaN, 155, "°C", Status::NoData, ""}, "—", "до 155 °C, иначе отказ"},
      {{"estimated_parts", 1, kNaN, "шт", Status::Warn, ""}, "1 шт", "—"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ValueText(c.check, ','), c.value) << c.check.id;
    EXPECT_EQ(LimitText(c.check, ','), c.limit) << c.check.id;
  }
}

TEST(CheckText, TitlesForPeopleCarryNoIds) {
  EXPECT_EQ(CheckTitles({"ripple", "gap_fringing"}), "«Пульсации на нагрузке», «Выпучивание поля в зазоре»");
  EXPECT_EQ(CheckNames({"ripple"}), "\"Пульсации на нагрузке\" (ripple)");
}

}  // namespace
}  // namespace lcf::check
