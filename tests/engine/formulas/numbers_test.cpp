#include "engine/formulas/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace lcf {
namespace {

std::string Digits(Real v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.21Lg", v);
  return b;
}

TEST(Constants, AreTheNearestExtendedValues) {
  EXPECT_EQ(Digits(kPi), "3.14159265358979323851");
  EXPECT_EQ(Digits(kPointNinePi), "2.82743338823081391455");
  EXPECT_EQ(Digits(kOneOverPi), "0.318309886183790671538");
  EXPECT_EQ(Digits(kHalfPi), "1.57079632679489661926");
  EXPECT_EQ(kTwoPi, kPi * 2);
}

struct ParseCase {
  const char* text;
  char sep;
  bool ok;
  Real value;
};

TEST(ParseReal, FollowsTheEntryGrammar) {
  const ParseCase cases[] = {
      {"0,1", ',', true, 0.1L},   {"  12,345 ", ',', true, 12.345L},
      {"-0,2", ',', true, -0.2L}, {"+5", ',', true, 5},
      {"1e2", ',', true, 100},    {"1,5E-1", ',', true, 0.15L},
      {"5,", ',', true, 5},       {",5", ',', true, 0.5L},
      {"0.1", ',', false, 0},     {"0,1", '.', false, 0},
      {"0.1", '.', true, 0.1L},   {"", ',', false, 0},
      {" ", ',', false, 0},       {",", ',', false, 0},
      {"1e", ',', false, 0},      {"1 000", ',', false, 0},
      {"1,2,3", ',', false, 0},   {"\t5", ',', false, 0},
      {"1e5000", ',', false, 0},  {"1e-5000", ',', true, 0},
      {"0x10", ',', false, 0},    {"inf", ',', false, 0},
      {"nan", ',', false, 0},     {"--1", ',', false, 0},
  };
  for (const ParseCase& c : cases) {
    Real v = -1;
    EXPECT_EQ(TryParseReal(c.text, c.sep, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(ParseReal, ErrorCarriesTheTextAsTyped) {
  try {
    ParseReal(" 0.1 ", ',');
    FAIL();
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), "' 0.1 ' is not a valid floating point value");
  }
}

TEST(Ext, FaultsAreRaisedAtTheOperation) {
  auto message = [](auto f) {
    try {
      f();
    } catch (const CalcError& e) {
      return std::string(e.what());
    }
    return std::string("none");
  };
  EXPECT_EQ(message([] { return Ext(1) / Ext(0); }), kDivByZero);
  EXPECT_EQ(message([] { return Ext(0) / Ext(0); }), kInvalidOp);
  EXPECT_EQ(message([] { return Sqrt(Ext(-1)); }), kInvalidOp);
  EXPECT_EQ(message([] { return Ext(1e4000L) * Ext(1e4000L); }), kOverflow);
  EXPECT_EQ(message([] { return Power(Ext(-1), Ext(2.4L)); }), kInvalidOp);
  EXPECT_EQ(message([] { return Round(Ext(1e30L)); }), kInvalidOp);
  EXPECT_EQ(message([] { return Ext(1e-4000L) * Ext(1e-4000L); }), "none");  // underflow is no fault
}

TEST(Rounding, TiesGoToEvenAndFloorGoesDown) {
  EXPECT_EQ(Round(Ext(12.5L)), 12);
  EXPECT_EQ(Round(Ext(13.5L)), 14);
  EXPECT_EQ(Round(Ext(-2.5L)), -2);
  EXPECT_EQ(Floor(Ext(9.99L)), 9);
  EXPECT_EQ(Floor(Ext(-0.5L)), -1);
  EXPECT_EQ(Power(Ext(0), Ext(2.4L)).value(), 0);
  EXPECT_EQ(IntMul(65536, 65536), 0);  // 32-bit products wrap
}

// Floor goes by the nearest integer, which lies above x as often as below:
// where a tie rounds to the even neighbour, or x is just under an integer.
TEST(Rounding, FloorIsFloorlKeptTo32Bits) {
  for (const Real x : {2.5L, 3.5L, -2.5L, -3.5L, 7.0L, -7.0L, -0.0L, -1e-30L, 0.9999999999999999999L,
                       -4294967296.5L, 4294967298.5L, 9223372036854775807.0L, -9223372036854775808.0L}) {
    const auto expected = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(
        static_cast<int64_t>(floorl(x)))));
    EXPECT_EQ(Floor(Ext(x)), expected) << static_cast<double>(x);
  }
  EXPECT_THROW(Floor(Ext(9223372036854775808.0L)), CalcError);
  EXPECT_THROW(Floor(Ext(-9223372036854775809.0L)), CalcError);
}

}  // namespace
}  // namespace lcf
