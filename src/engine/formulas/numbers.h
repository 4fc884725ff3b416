#pragma once
// The arithmetic of the design: 80-bit extended reals in which every operation
// that would produce an infinity or a NaN is an error, raised at that operation.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "base/calc_error.h"

namespace lcf {

using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64 && std::numeric_limits<Real>::max_exponent == 16384,
              "the design arithmetic is the x87 80-bit extended type");

// A real whose operators check for division by zero, invalid operations and
// overflow. Underflow and inexact results are not faults. Only exact integers
// and long double values convert implicitly: a double literal does not compile,
// so no constant can silently lose its last bits.
class Ext {
 public:
  constexpr Ext() : v_(0) {}
  constexpr Ext(Real v) : v_(v) {}
  constexpr Ext(int v) : v_(v) {}
  constexpr Real value() const { return v_; }

 private:
  Real v_;
};

[[noreturn]] void RaiseFault(Real result);
[[noreturn]] void RaiseDivision(Real dividend);

// All operands are finite (a fault is raised before an infinity or NaN could be
// stored), so an infinite result is an overflow and a NaN an invalid operation.
inline Ext Checked(Real r) {
  if (!(r <= std::numeric_limits<Real>::max() && r >= -std::numeric_limits<Real>::max())) RaiseFault(r);
  return Ext(r);
}
inline Ext operator+(Ext a, Ext b) { return Checked(a.value() + b.value()); }
inline Ext operator-(Ext a, Ext b) { return Checked(a.value() - b.value()); }
inline Ext operator*(Ext a, Ext b) { return Checked(a.value() * b.value()); }
inline Ext operator/(Ext a, Ext b) {
  if (b.value() == 0) RaiseDivision(a.value());
  return Checked(a.value() / b.value());
}
inline bool operator<(Ext a, Ext b) { return a.value() < b.value(); }
inline bool operator>(Ext a, Ext b) { return a.value() > b.value(); }
inline bool operator<=(Ext a, Ext b) { return a.value() <= b.value(); }
inline bool operator>=(Ext a, Ext b) { return a.value() >= b.value(); }
inline bool operator==(Ext a, Ext b) { return a.value() == b.value(); }

Ext Sqrt(Ext x);
Ext Sin(Ext x);
// x raised to a non-integral real power: 0 for x = 0, otherwise e^(y·ln x).
Ext Power(Ext x, Ext y);
// Nearest integer, an exact half to the even neighbour. Like the assignment of
// a 64-bit rounding to a 32-bit count, the result keeps the low 32 bits.
int32_t Round(Ext x);
// Largest integer not above x, kept to 32 bits as Round.
int32_t Floor(Ext x);
// Products and differences of counts are 32-bit integers that wrap.
int32_t IntMul(int32_t a, int32_t b);
int32_t IntSub(int32_t a, int32_t b);

// Text to real as the entry fields convert it: optional blanks, an optional
// sign, digits with at most one decimal separator, an optional exponent, optional
// blanks, nothing else; correctly rounded to 80 bits. Throws CalcError
// "'<text>' is not a valid floating point value" otherwise, and for a number too
// large for the type.
Real ParseReal(std::string_view text, char decimal_separator);
// The same test without the error.
bool TryParseReal(std::string_view text, char decimal_separator, Real* out);
std::string NotANumberMessage(std::string_view text);

// Constants: the extended values nearest to the decimal numbers.
inline constexpr Real kPi = 3.14159265358979323846264338327950288L;
inline constexpr Real kTwoPi = 2 * kPi;  // exactly twice the rounded pi
inline constexpr Real kOneOverPi = 0.318309886183790671537767526745028724L;
inline constexpr Real kHalfPi = 1.57079632679489661923132169163975144L;
inline constexpr Real kPointNinePi = 2.82743338823081391461637904495177259L;

}  // namespace lcf
