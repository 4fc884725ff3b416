#pragma once
#include <stdexcept>
#include <string>

namespace lcf {

// An error that ends a press of "Расчет": a non-number, a floating-point fault,
// a catalogue that cannot be read. The front ends catch it at their edge and
// show its text as it stands.
class CalcError : public std::runtime_error {
 public:
  explicit CalcError(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr const char* kDivByZero = "Floating point division by zero";
inline constexpr const char* kInvalidOp = "Invalid floating point operation";
inline constexpr const char* kOverflow = "Floating point overflow";

}  // namespace lcf
