#include "base/cp1251.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/code_page.h"

namespace lcf::cp1251 {
namespace {

constexpr unsigned kCodePage = 1251;

// The decoder of the code page, and its inverse for the characters it has.
struct Tables {
  std::unique_ptr<CodePageDecoder> decoder = CodePageDecoder::Open(kCodePage);
  std::vector<int16_t> byte_of = std::vector<int16_t>(0x10000, -1);  // by code point

  Tables() {
    if (!decoder || !decoder->single_byte()) throw std::runtime_error("iconv lacks the Windows-1251 code page");
    for (unsigned b = 0; b < 256; ++b) {
      char32_t cp = 0;
      const std::string& utf8 = decoder->Utf8Of(static_cast<unsigned char>(b));
      if (b == 0x98) continue;  // undefined: U+FFFD stands for it
      const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
      if (utf8.size() == 1) cp = u[0];
      if (utf8.size() == 2) cp = (u[0] & 0x1Fu) << 6 | (u[1] & 0x3Fu);
      if (utf8.size() == 3) cp = (u[0] & 0x0Fu) << 12 | (u[1] & 0x3Fu) << 6 | (u[2] & 0x3Fu);
      if (cp < byte_of.size()) byte_of[cp] = static_cast<int16_t>(b);
    }
  }
};

const Tables& TheTables() {
  static const Tables tables;
  return tables;
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte),
// as far as a bad one is skipped.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The code point of the UTF-8 sequence at `p`, and its length; 0 for bytes
// that are no UTF-8 (overlong forms and surrogates included).
size_t DecodeUtf8(const unsigned char* p, size_t left, char32_t* cp) {
  const unsigned char b = p[0];
  size_t n;
  char32_t min;
  if (b < 0x80) {
    *cp = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    n = 2, min = 0x80, *cp = b & 0x1Fu;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3, min = 0x800, *cp = b & 0x0Fu;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, *cp = b & 0x07u;
  } else {
    return 0;
  }
  if (left < n) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
    *cp = *cp << 6 | (p[k] & 0x3Fu);
  }
  if (*cp < min || *cp > 0x10FFFF || (*cp >= 0xD800 && *cp <= 0xDFFF)) return 0;
  return n;
}

constexpr int kMissing = -1;
constexpr int kDropped = -2;

// iconv's answer for a character outside the code page's table: none, or
// nothing at all for the few it drops.
int AskIconv(const unsigned char* utf8, size_t n) {
  struct Converter {
    iconv_t cd = ::iconv_open("CP1251", "UTF-8");
    ~Converter() {
      if (cd != reinterpret_cast<iconv_t>(-1)) ::iconv_close(cd);
    }
  };
  thread_local Converter converter;
  if (converter.cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv lacks the Windows-1251 code page");
  ::iconv(converter.cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(reinterpret_cast<const char*>(utf8));
  size_t in_left = n;
  char out[8];
  char* to = out;
  size_t out_left = sizeof out;
  if (::iconv(converter.cd, &in, &in_left, &to, &out_left) == static_cast<size_t>(-1)) return kMissing;
  if (sizeof out - out_left == 1) return static_cast<unsigned char>(out[0]);
  return sizeof out == out_left ? kDropped : kMissing;
}

[[noreturn]] void Refuse(std::string_view utf8, size_t at, size_t length, char32_t cp) {
  char what[64];
  if (length == 0) {
    std::snprintf(what, sizeof what, "byte 0x%02X is not UTF-8", static_cast<unsigned char>(utf8[at]));
    throw Unencodable(what, std::string(utf8.substr(at, 1)), at);
  }
  const std::string character(utf8.substr(at, length));
  std::snprintf(what, sizeof what, "' (U+%04X) is not in Windows-1251", static_cast<unsigned>(cp));
  throw Unencodable("'" + character + what, character, at);
}

}  // namespace

std::string Encode(std::string_view utf8, Missing missing) {
  const std::vector<int16_t>& byte_of = TheTables().byte_of;
  std::string out;
  out.reserve(utf8.size());  // never longer than its UTF-8
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      out += static_cast<char>(p[i++]);
      continue;
    }
    char32_t cp = 0;
    const size_t length = DecodeUtf8(p + i, n - i, &cp);
    int byte = kMissing;
    if (length) byte = cp < byte_of.size() && byte_of[cp] >= 0 ? byte_of[cp] : AskIconv(p + i, length);
    if (byte >= 0) {
      out += static_cast<char>(byte);
    } else if (missing == Missing::kRefuse) {
      Refuse(utf8, i, length, cp);
    } else if (byte == kMissing) {
      out += '?';
    }
    i += length ? length : std::min(n - i, SequenceLength(p[i]));
  }
  return out;
}

std::string Decode(std::string_view bytes) {
  return TheTables().decoder->Decode(bytes);  // a single-byte decoder: shared
}

}  // namespace lcf::cp1251
