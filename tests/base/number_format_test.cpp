// Numbers as text: each form of the one formatter, ties rounded either way,
// and the signs, separators and non-finite values the callers ask for.
#include "base/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace lcf {
namespace {

using Digits = NumberFormat::Digits;
using Ties = NumberFormat::Ties;

constexpr NumberFormat Form(Digits digits, int precision, Ties ties = Ties::kToEven) {
  NumberFormat f;
  f.digits = digits;
  f.precision = precision;
  f.ties = ties;
  return f;
}

// As the checks write a figure: three significant digits, an exponent only
// for the very small and the very large.
constexpr NumberFormat CheckLike() {
  NumberFormat f = Form(Digits::kSignificant, 3);
  f.max_decimals = 5;
  f.exponent_below = 1e-3;
  f.exponent_from = 1e9;
  f.trim_zeros = true;
  return f;
}

// As the plots write a figure: a true minus, and none before a zero.
constexpr NumberFormat PlotLike(Digits digits, int precision) {
  NumberFormat f = Form(digits, precision, Ties::kAwayFromZero);
  f.minus = "\u2212";
  f.minus_on_zero = false;
  f.trim_zeros = digits == Digits::kSignificant;
  return f;
}

TEST(FormatNumber, WritesEachFormAsWorkedByHand) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = HUGE_VAL;
  NumberFormat comma = CheckLike();
  comma.separator = ',';
  NumberFormat dash = CheckLike();
  dash.not_finite = "—";
  struct Case {
    double value;
    NumberFormat format;
    const char* text;
  } cases[] = {
      {0.1, {}, "0.1"},
      {1e21, {}, "1e+21"},
      {-2.5, {}, "-2.5"},
      {1e-4, Form(Digits::kShortestFixed, 0), "0.0001"},
      {1e7, Form(Digits::kShortestFixed, 0), "10000000"},
      {1234567, Form(Digits::kGeneral, 3), "1.23e+06"},
      {0.0001234, Form(Digits::kGeneral, 3), "0.000123"},
      {1, Form(Digits::kScientific, 3), "1.000e+00"},
      // Exact ties: to_chars rounds to even, Qt away from zero.
      {0.125, Form(Digits::kFixed, 2), "0.12"},
      {0.125, Form(Digits::kFixed, 2, Ties::kAwayFromZero), "0.13"},
      {2.5, Form(Digits::kFixed, 0), "2"},
      {2.5, Form(Digits::kFixed, 0, Ties::kAwayFromZero), "3"},
      {-2.5, Form(Digits::kFixed, 0, Ties::kAwayFromZero), "-3"},
      {99.5, Form(Digits::kFixed, 0, Ties::kAwayFromZero), "100"},
      {0.1, Form(Digits::kFixed, 0, Ties::kAwayFromZero), "0"},  // below half: no tie
      {1234.5, CheckLike(), "1234"},
      {1234.5, PlotLike(Digits::kSignificant, 3), "1235"},
      // Three significant digits, their zeros trimmed.
      {0, CheckLike(), "0"},
      {-0.0, CheckLike(), "0"},
      {10, CheckLike(), "10"},
      {0.012345, CheckLike(), "0.0123"},
      {-1.5, comma, "-1,5"},
      {1.5e-4, CheckLike(), "0.00015"},
      {1.5e-5, comma, "1,5e-05"},
      {1e10, CheckLike(), "1e+10"},                    // an exponent's zeros are no decimals
      {1e-7, PlotLike(Digits::kSignificant, 3), "0"},  // six places at most
      // Signs.
      {-1.5, PlotLike(Digits::kFixed, 1), "\u22121.5"},
      {-1e-9, PlotLike(Digits::kFixed, 2), "0.00"},
      {-0.0, PlotLike(Digits::kFixed, 1), "0.0"},
      {-0.5, PlotLike(Digits::kFixed, 0), "\u22121"},
      {-0.0, Form(Digits::kFixed, 1), "-0.0"},
      // Values that are no number.
      {nan, {}, "nan"},
      {-nan, CheckLike(), "nan"},
      {-inf, PlotLike(Digits::kFixed, 1), "\u2212inf"},
      {inf, dash, "—"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.value;
}

TEST(FormatNumber, WritesAllTheDigitsOfALongDouble) {
  EXPECT_EQ(FormatNumber(0.1L, {}), "0.1");
  EXPECT_EQ(FormatNumber(1.0L / 3, {}), "0.33333333333333333334");
  EXPECT_EQ(FormatNumber(1.0L / 3, Form(Digits::kScientific, 20)), "3.33333333333333333342e-01");
  EXPECT_EQ(FormatNumber(2.5L, Form(Digits::kFixed, 0, Ties::kAwayFromZero)), "3");
  EXPECT_EQ(FormatNumber(0x1p256L, Form(Digits::kShortestFixed, 0)),  // longer than a first try holds
            "115792089237316195423570985008687907853269984665640564039457584007913129639936");
}

}  // namespace
}  // namespace lcf
