#include "engine/report/report_text.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace lcf {
namespace {

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::string ToWindows1251(std::string_view utf8) {
  iconv_t cd = iconv_open("CP1251", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no Windows-1251");
  std::string out;
  out.reserve(utf8.size());
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char buffer[4096];
  while (in_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    const size_t rc = iconv(cd, &in, &in_left, &dst, &dst_left);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // A character outside the code page, or bytes that are not UTF-8.
      out += '?';
      const size_t skip = std::min(in_left, SequenceLength(static_cast<unsigned char>(*in)));
      in += skip;
      in_left -= skip;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string EncodeForSaving(std::string_view utf8_text) {
  std::string crlf;
  crlf.reserve(utf8_text.size() + utf8_text.size() / 16);
  for (size_t i = 0; i < utf8_text.size(); ++i) {
    const char c = utf8_text[i];
    if (c == '\n' && (i == 0 || utf8_text[i - 1] != '\r')) crlf += '\r';
    crlf += c;
  }
  return ToWindows1251(crlf);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace lcf
