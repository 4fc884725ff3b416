#include "base/number_format.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace lcf {
namespace {

using Digits = NumberFormat::Digits;

// std::to_chars into a string that grows until the text fits: a fixed form
// of a large value runs to hundreds of digits (thousands for a long double).
template <typename T, typename... Form>
std::string ToChars(T value, Form... form) {
  std::string text(64, '\0');
  for (;;) {
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, form...);
    if (result.ec == std::errc()) {
      text.resize(static_cast<size_t>(result.ptr - text.data()));
      return text;
    }
    text.resize(text.size() * 4);
  }
}

// Whether `value` has no digit other than 0 after `decimals` places.
template <typename T>
bool NoDigitBeyond(T value, int decimals) {
  // Every binary fraction ends within this many decimals.
  constexpr int kAllDecimals = std::numeric_limits<T>::digits - std::numeric_limits<T>::min_exponent;
  const std::string exact = ToChars(value, std::chars_format::fixed, kAllDecimals);
  const size_t after = exact.find('.') + 1 + static_cast<size_t>(decimals);
  return exact.find_first_not_of('0', after) == std::string::npos;
}

// One unit more in the last place of a number's digits, away from zero.
std::string OneUnitMore(std::string text) {
  size_t at = text.size();
  while (at > 0) {
    char& c = text[--at];
    if (c == '.') continue;
    if (c == '-') break;
    if (c != '9') {
      ++c;
      return text;
    }
    c = '0';
  }
  text.insert(text[0] == '-' ? 1 : 0, 1, '1');
  return text;
}

// `decimals` places, ties rounded as asked: to_chars rounds them to even, and
// a tie is a value that one place more gives exactly, ending in 5.
template <typename T>
std::string Fixed(T value, int decimals, NumberFormat::Ties ties) {
  if (ties == NumberFormat::Ties::kAwayFromZero) {
    std::string finer = ToChars(value, std::chars_format::fixed, decimals + 1);
    if (finer.back() == '5' && NoDigitBeyond(value, decimals + 1)) {
      finer.pop_back();
      if (finer.back() == '.') finer.pop_back();
      return OneUnitMore(std::move(finer));
    }
  }
  return ToChars(value, std::chars_format::fixed, decimals);
}

template <typename T>
std::string Significant(T value, const NumberFormat& f) {
  const T a = std::fabs(value);
  if (a == 0) return "0";
  if (a < f.exponent_below || a >= f.exponent_from) return ToChars(value, std::chars_format::general, f.precision);
  const int decimals = std::clamp(f.precision - 1 - static_cast<int>(std::floor(std::log10(a))), 0, f.max_decimals);
  return Fixed(value, decimals, f.ties);
}

template <typename T>
std::string Plain(T value, const NumberFormat& f) {
  switch (f.digits) {
    case Digits::kShortest:
      return ToChars(value);
    case Digits::kShortestFixed:
      return ToChars(value, std::chars_format::fixed);
    case Digits::kFixed:
      return Fixed(value, f.precision, f.ties);
    case Digits::kGeneral:
      return ToChars(value, std::chars_format::general, f.precision);
    case Digits::kScientific:
      return ToChars(value, std::chars_format::scientific, f.precision);
    case Digits::kSignificant:
      return Significant(value, f);
  }
  return {};
}

void TrimZeros(std::string& text) {
  if (text.find('.') == std::string::npos || text.find('e') != std::string::npos) return;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
}

// The separator for the point and the caller's sign for the minus before the
// digits (an exponent's sign stays).
std::string Dressed(std::string text, const NumberFormat& f) {
  std::replace(text.begin(), text.end(), '.', f.separator);
  if (text[0] != '-') return text;
  const bool zero = std::all_of(text.begin() + 1, text.end(), [&](char c) { return c == '0' || c == f.separator; });
  if (zero && !f.minus_on_zero) return text.substr(1);
  return f.minus + text.substr(1);
}

template <typename T>
std::string Format(T value, const NumberFormat& f) {
  if (!std::isfinite(value)) {
    if (f.not_finite) return f.not_finite;
    if (std::isnan(value)) return "nan";
    return value < 0 ? std::string(f.minus) + "inf" : "inf";
  }
  std::string text = Plain(value, f);
  if (f.trim_zeros) TrimZeros(text);
  return Dressed(std::move(text), f);
}

}  // namespace

std::string FormatNumber(double value, const NumberFormat& format) { return Format(value, format); }
std::string FormatNumber(long double value, const NumberFormat& format) { return Format(value, format); }

}  // namespace lcf
