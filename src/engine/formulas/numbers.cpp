#include "engine/formulas/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace lcf {
namespace {

int32_t ToInt32(Real r) {
  // The x87 store of a 64-bit integer faults outside its range.
  if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L)) throw CalcError(kInvalidOp);
  // r is integral here, so llrintl is exact; it also avoids the two control-word
  // loads a truncating cast compiles to, which stall the x87 unit.
  const auto wide = static_cast<int64_t>(llrintl(r));
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
}

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace

void RaiseFault(Real result) { throw CalcError(std::isnan(result) ? kInvalidOp : kOverflow); }
void RaiseDivision(Real dividend) { throw CalcError(dividend == 0 || std::isnan(dividend) ? kInvalidOp : kDivByZero); }

Ext Sqrt(Ext x) {
  if (x.value() < 0) throw CalcError(kInvalidOp);
  return Checked(sqrtl(x.value()));
}

Ext Sin(Ext x) { return Checked(sinl(x.value())); }

Ext Power(Ext x, Ext y) {
  if (x.value() == 0) return Ext(0);
  if (x.value() < 0) throw CalcError(kInvalidOp);  // the logarithm of a negative number
  const Ext exponent = y * Ext(logl(x.value()));
  return Checked(expl(exponent.value()));
}

// rintl rounds as nearbyintl does in the default mode (ties to even) without
// saving and restoring the floating-point environment; the inexact flag it may
// raise is never read.
int32_t Round(Ext x) { return ToInt32(rintl(x.value())); }
// floorl switches the x87 rounding mode twice; the nearest integer, one less
// where it lies above x, is the same integer (NaN and infinities stay as they are).
int32_t Floor(Ext x) {
  const Real nearest = rintl(x.value());
  return ToInt32(nearest > x.value() ? nearest - 1 : nearest);
}

int32_t IntMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t IntSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

std::string NotANumberMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid floating point value";
}

bool TryParseReal(std::string_view text, char sep, Real* out) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  std::string normal;
  if (i < n && (text[i] == '+' || text[i] == '-')) normal += text[i++];
  size_t mantissa_digits = 0;
  bool seen_separator = false;
  while (i < n) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      normal += c;
      ++mantissa_digits;
    } else if (c == sep && !seen_separator) {
      normal += '.';
      seen_separator = true;
    } else {
      break;
    }
    ++i;
  }
  if (mantissa_digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    normal += 'e';
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    size_t exponent_digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      normal += text[i++];
      ++exponent_digits;
    }
    if (exponent_digits == 0) return false;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return false;
  errno = 0;
  char* end = nullptr;
  const Real value = strtold_l(normal.c_str(), &end, CLocale());
  if (end != normal.c_str() + normal.size()) return false;
  if (std::isinf(value)) return false;  // too large for the type
  *out = value;
  return true;
}

Real ParseReal(std::string_view text, char sep) {
  Real value = 0;
  if (!TryParseReal(text, sep, &value)) throw CalcError(NotANumberMessage(text));
  return value;
}

}  // namespace lcf
