#include "engine/report/report_text.h"

#include "base/cp1251.h"

namespace lcf {

std::string EncodeForSaving(std::string_view utf8_text) {
  std::string crlf;
  crlf.reserve(utf8_text.size() + utf8_text.size() / 16);
  for (size_t i = 0; i < utf8_text.size(); ++i) {
    const char c = utf8_text[i];
    if (c == '\n' && (i == 0 || utf8_text[i - 1] != '\r')) crlf += '\r';
    crlf += c;
  }
  return cp1251::Encode(crlf, cp1251::Missing::kReplace);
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
