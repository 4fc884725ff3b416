#pragma once
// Windows-1251, the code page of the catalogue tables and of saved reports,
// to and from UTF-8, with iconv's mapping.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lcf::cp1251 {

// What becomes of a character the code page lacks, or of bytes that are no UTF-8.
enum class Missing {
  kRefuse,   // Encode throws Unencodable: a table must hold what it was given
  kReplace,  // '?' in its place: a saved report keeps the rest
};

// The first thing in a text that the code page cannot hold. what() names it:
// "'✓' (U+2713) is not in Windows-1251", "byte 0xFF is not UTF-8".
class Unencodable : public std::runtime_error {
 public:
  Unencodable(std::string what, std::string character, size_t offset)
      : std::runtime_error(std::move(what)), character_(std::move(character)), offset_(offset) {}
  // The character as UTF-8, or the byte that begins no UTF-8 character.
  const std::string& character() const { return character_; }
  // Where it begins in the text, in bytes.
  size_t offset() const { return offset_; }

 private:
  std::string character_;
  size_t offset_;
};

// UTF-8 to Windows-1251. With kReplace, a character iconv drops (the language
// tags, U+E0000 to U+E007F) is dropped; bytes that are no UTF-8 become one '?'
// for the length their first byte announces.
std::string Encode(std::string_view utf8, Missing missing);

// Windows-1251 to UTF-8; the one byte the code page leaves undefined (0x98)
// becomes U+FFFD.
std::string Decode(std::string_view bytes);

}  // namespace lcf::cp1251
