#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lcf {

// The bytes of a saved report: the text's lines separated by CR LF, each
// character one byte of Windows-1251, a character the code page lacks as '?',
// no byte-order mark. Line breaks in the text may be LF or CR LF.
std::string EncodeForSaving(std::string_view utf8_text);

// The text of report lines as the results window holds them: each line ends
// with a line break ("\n").
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace lcf
