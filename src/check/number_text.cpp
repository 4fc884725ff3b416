#include "check/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lcf::check {

std::string FormatNumber(Real value, char separator) {
  if (!std::isfinite(value)) return "—";
  const double v = static_cast<double>(value);
  const double a = std::fabs(v);
  if (a == 0) return "0";
  char buf[64];
  std::string text;
  if (a < 1e-3 || a >= 1e9) {
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 3);
    text.assign(buf, r.ptr);
  } else {
    const int decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(a))), 0, 5);
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    text.assign(buf, r.ptr);
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
  }
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

}  // namespace lcf::check
