// The report's "%f" against an independent reference: the exact decimal
// expansion of the 80-bit value, rounded to 18 significant digits (the nearest,
// an exact tie to even, as printf rounds), then at the second decimal with
// halves away from zero.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "engine/formulas/numbers.h"
#include "engine/report/report_format.h"

namespace {

using lcf::Real;

// An unsigned integer in base 10^9, least significant limb first.
using Limbs = std::vector<uint32_t>;
constexpr uint32_t kBase = 1000000000;

Limbs FromU64(uint64_t v) {
  Limbs limbs;
  do {
    limbs.push_back(static_cast<uint32_t>(v % kBase));
    v /= kBase;
  } while (v);
  return limbs;
}

void MulSmall(Limbs& a, uint32_t m) {
  uint64_t carry = 0;
  for (uint32_t& limb : a) {
    const uint64_t x = static_cast<uint64_t>(limb) * m + carry;
    limb = static_cast<uint32_t>(x % kBase);
    carry = x / kBase;
  }
  while (carry) {
    a.push_back(static_cast<uint32_t>(carry % kBase));
    carry /= kBase;
  }
}

std::string Digits(const Limbs& a) {
  std::string s = std::to_string(a.back());
  for (size_t i = a.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(a[i]);
    s += std::string(9 - part.size(), '0') + part;
  }
  return s;
}

// Adds one unit in the last place of a digit string; true when it carries out.
bool Increment(std::string& s) {
  for (size_t i = s.size(); i-- > 0;) {
    if (s[i] != '9') {
      ++s[i];
      return false;
    }
    s[i] = '0';
  }
  return true;
}

std::string Reference(Real value, char sep) {
  const std::string sign = value < 0 ? "-" : "";
  const Real v = fabsl(value);
  if (v < 0.004L) return sign + "0" + sep + "00";  // cannot reach half a hundredth

  int e = 0;
  const uint64_t m = static_cast<uint64_t>(ldexpl(frexpl(v, &e), 64));
  const int k = e - 64;  // v = m · 2^k exactly
  std::string digits;    // v = 0.digits × 10^point
  size_t point;
  if (k >= 0) {
    Limbs n = FromU64(m);
    int left = k;
    for (; left >= 29; left -= 29) MulSmall(n, 1u << 29);
    MulSmall(n, 1u << left);
    digits = Digits(n);
    point = digits.size();
  } else {
    const int shift = -k;  // below 64 + 8, since v ≥ 0.004
    const uint64_t whole = shift >= 64 ? 0 : m >> shift;
    const uint64_t rest = shift >= 64 ? m : m & ((uint64_t{1} << shift) - 1);
    // rest / 2^shift = rest · 5^shift / 10^shift
    Limbs frac = FromU64(rest);
    for (int i = 0; i < shift; ++i) MulSmall(frac, 5);
    std::string frac_digits = Digits(frac);
    frac_digits.insert(0, shift - frac_digits.size(), '0');
    digits = whole ? std::to_string(whole) : "";
    point = digits.size();
    digits += frac_digits;
  }

  // Nearest 18 significant digits, a tie to even.
  const size_t first = digits.find_first_not_of('0');
  const size_t cut = first + 18;
  if (cut < digits.size()) {
    const bool beyond = digits.find_first_not_of('0', cut + 1) != std::string::npos;
    const char d = digits[cut];
    const bool odd = (digits[cut - 1] - '0') % 2 == 1;
    const bool up = d > '5' || (d == '5' && (beyond || odd));
    digits.resize(cut);
    if (up && Increment(digits)) {
      digits.insert(digits.begin(), '1');
      ++point;
    }
  }
  // Then the hundredths, halves away from zero.
  if (digits.size() < point + 3) digits.resize(point + 3, '0');
  const bool up = digits[point + 2] >= '5';
  digits.resize(point + 2);
  if (up && Increment(digits)) {
    digits.insert(digits.begin(), '1');
    ++point;
  }
  std::string whole = digits.substr(0, point);
  const size_t nonzero = whole.find_first_not_of('0');
  whole = nonzero == std::string::npos ? "0" : whole.substr(nonzero);
  return sign + whole + sep + digits.substr(point, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lcf::fuzz::FuzzInput in(data, size);
  const char sep = in.Bit() ? ',' : '.';
  // Built from a sign, a 64-bit significand and an exponent, so that every
  // value is a valid 80-bit number; most exponents near the report's range.
  const bool negative = in.Bit();
  uint64_t significand = 0;
  for (int i = 0; i < 8; ++i) significand = significand << 8 | in.Byte();
  const int exponent =
      in.Bit() ? static_cast<int>(in.Word()) % 32830 - 16445 - 63 : static_cast<int>(in.Byte()) - 128 - 63;
  Real value = ldexpl(static_cast<Real>(significand), exponent);
  if (negative) value = -value;

  const std::string got = lcf::FormatFixed2(value, sep);
  if (!std::isfinite(value)) return 0;
  const std::string want = Reference(value, sep);
  LCF_FUZZ_CHECK(got == want, "FormatFixed2 gives " + got + ", the exact rounding " + want);
  return 0;
}
