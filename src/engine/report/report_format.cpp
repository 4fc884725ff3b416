#include "engine/report/report_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lcf {

std::string FormatFixed2(Real value, char sep) {
  char buffer[64];
  // d.ddddddddddddddddde±x: 18 significant digits, correctly rounded.
  std::snprintf(buffer, sizeof buffer, "%.17Le", fabsl(value));
  std::string digits;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

  // Keep the digits down to the hundredths; the next one decides the rounding.
  const int keep = exponent + 3;
  std::string cents;  // the magnitude in hundredths, as decimal digits
  if (keep >= static_cast<int>(digits.size())) {
    cents = digits + std::string(keep - digits.size(), '0');
  } else if (keep >= 0) {
    cents = digits.substr(0, keep);
    if (digits[keep] >= '5') {
      int i = static_cast<int>(cents.size()) - 1;
      while (i >= 0 && cents[i] == '9') cents[i--] = '0';
      if (i >= 0)
        ++cents[i];
      else
        cents.insert(cents.begin(), '1');
    }
  }
  const size_t first = cents.find_first_not_of('0');
  cents = first == std::string::npos ? "" : cents.substr(first);
  if (cents.size() < 3) cents.insert(0, 3 - cents.size(), '0');
  std::string text = value < 0 ? "-" : "";
  text += cents.substr(0, cents.size() - 2);
  text += sep;
  text += cents.substr(cents.size() - 2);
  return text;
}

std::string FormatInt(int64_t value) { return std::to_string(value); }

}  // namespace lcf
