#include "base/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace lcf {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

iconv_t Cd(void* cd) { return static_cast<iconv_t>(cd); }

}  // namespace

std::unique_ptr<CodePageDecoder> CodePageDecoder::Open(unsigned number) {
  const iconv_t cd = ::iconv_open("UTF-8", ("CP" + std::to_string(number)).c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return std::unique_ptr<CodePageDecoder>(new CodePageDecoder(cd));
}

CodePageDecoder::CodePageDecoder(void* cd) : cd_(cd) { single_byte_ = BuildTable(); }

CodePageDecoder::~CodePageDecoder() { ::iconv_close(Cd(cd_)); }

bool CodePageDecoder::BuildTable() {
  for (unsigned b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    char* in_p = &in;
    size_t in_left = 1;
    char out[16];
    char* out_p = out;
    size_t out_left = sizeof out;
    ::iconv(Cd(cd_), nullptr, nullptr, nullptr, nullptr);
    if (::iconv(Cd(cd_), &in_p, &in_left, &out_p, &out_left) != static_cast<size_t>(-1)) {
      ::iconv(Cd(cd_), nullptr, nullptr, &out_p, &out_left);
      table_[b].assign(out, sizeof out - out_left);
    } else if (errno == EILSEQ) {
      table_[b] = kReplacement;
    } else {
      return false;  // a lead byte of a multi-byte character
    }
  }
  ascii_is_identity_ = true;
  for (unsigned b = 0; b < 0x80; ++b)
    if (table_[b].size() != 1 || static_cast<unsigned char>(table_[b][0]) != b) ascii_is_identity_ = false;
  return true;
}

std::string CodePageDecoder::Decode(std::string_view bytes) const {
  if (!single_byte_) return DecodeWithIconv(bytes);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  bool plain = ascii_is_identity_;
  for (size_t i = 0; plain && i < n; ++i) plain = p[i] < 0x80;
  if (plain) return std::string(bytes);
  // Sized exactly: a short text stays inside the string, with no allocation.
  size_t length = 0;
  for (size_t i = 0; i < n; ++i) length += table_[p[i]].size();
  std::string out(length, '\0');
  char* o = out.data();
  for (size_t i = 0; i < n; ++i) {
    const std::string& utf8 = table_[p[i]];
    std::memcpy(o, utf8.data(), utf8.size());
    o += utf8.size();
  }
  return out;
}

std::string CodePageDecoder::DecodeWithIconv(std::string_view bytes) const {
  std::string out(4 * bytes.size() + 4, '\0');
  char* in_p = const_cast<char*>(bytes.data());
  size_t in_left = bytes.size();
  size_t used = 0;
  ::iconv(Cd(cd_), nullptr, nullptr, nullptr, nullptr);
  while (in_left > 0) {
    char* out_p = out.data() + used;
    size_t out_left = out.size() - used;
    const size_t r = ::iconv(Cd(cd_), &in_p, &in_left, &out_p, &out_left);
    const int error = errno;
    used = out.size() - out_left;
    if (r != static_cast<size_t>(-1)) break;
    if (error == E2BIG) {
      out.resize(2 * out.size());
      continue;
    }
    // An invalid or cut-off character: one replacement for its first byte.
    if (out.size() - used < 3) out.resize(out.size() + 8);
    std::memcpy(out.data() + used, kReplacement, 3);
    used += 3;
    ++in_p;
    --in_left;
    ::iconv(Cd(cd_), nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(used);
  return out;
}

}  // namespace lcf
