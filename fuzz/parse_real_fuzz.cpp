// The entry fields' text-to-real conversion against a plain reference: keep
// only the characters the number grammar can use, put '.' for the separator
// and let strtold decide, accepting only when it reads the whole text to a
// finite value.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "engine/formulas/numbers.h"

namespace {

using lcf::Real;

bool Reference(std::string_view text, char sep, Real* out) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const size_t last = text.find_last_not_of(' ');
  std::string core(text.substr(first, last - first + 1));
  for (char& c : core) {
    if (c == sep)
      c = '.';
    else if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E'))
      return false;
  }
  char* end = nullptr;
  const Real value = std::strtold(core.c_str(), &end);
  if (end != core.c_str() + core.size() || std::isinf(value)) return false;
  *out = value;
  return true;
}

bool SameBits(Real a, Real b) { return std::memcmp(&a, &b, 10) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 400) return 0;
  // The two separators the program meets: the comma of Russian settings and
  // the full stop of the C locale.
  const char sep = data[0] & 1 ? ',' : '.';
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  Real got = 0, want = 0;
  const bool ok = lcf::TryParseReal(text, sep, &got);
  const bool want_ok = Reference(text, sep, &want);
  LCF_FUZZ_CHECK(ok == want_ok, ok ? "accepted a text the reference refuses" : "refused a number");
  if (ok) LCF_FUZZ_CHECK(SameBits(got, want), "value differs from strtold");

  try {
    const Real parsed = lcf::ParseReal(text, sep);
    LCF_FUZZ_CHECK(ok && SameBits(parsed, got), "ParseReal accepted what TryParseReal refuses");
  } catch (const lcf::CalcError& e) {
    LCF_FUZZ_CHECK(!ok, "ParseReal refused a number");
    // what() ends at a NUL, which no entry field can hold.
    LCF_FUZZ_CHECK(std::strcmp(e.what(), lcf::NotANumberMessage(text).c_str()) == 0, "ParseReal's message");
  }
  return 0;
}
