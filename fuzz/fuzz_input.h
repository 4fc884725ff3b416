#pragma once
// Turns the fuzzer's bytes into choices. When the bytes run out every read
// gives 0, so any input, however short, decodes to some case.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace lcf::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool Bit() { return Byte() & 1; }
  // A value in [0, n).
  uint32_t Below(uint32_t n) {
    if (n <= 256) return Byte() % n;
    return Word() % n;
  }
  // Every read is a statement of its own: the order in which the operands of
  // an expression are evaluated differs between compilers, and an input must
  // mean the same case to the fuzzer (clang) and to its replay (gcc).
  uint16_t Word() {
    const uint16_t high = Byte();
    const uint16_t low = Byte();
    return static_cast<uint16_t>(high << 8 | low);
  }
  double RawDouble() {
    uint8_t bytes[sizeof(double)];
    for (auto& b : bytes) b = Byte();
    double d;
    std::memcpy(&d, bytes, sizeof d);
    return d;
  }
  // A length byte (below max_len + 1), then that many bytes.
  std::string Text(size_t max_len) {
    const size_t n = Below(static_cast<uint32_t>(max_len + 1));
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>(Byte());
    return s;
  }
  bool Exhausted() const { return pos_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// A broken property: says which, and aborts, so that the fuzzer keeps the
// input and a replay fails.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "property broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

#define LCF_FUZZ_CHECK(cond, what)        \
  do {                                    \
    if (!(cond)) ::lcf::fuzz::Fail(what); \
  } while (0)

}  // namespace lcf::fuzz
