// Windows-1251: the tables refuse what the code page lacks, naming it; a saved
// report puts '?' in its place; every letter goes there and back.
#include "base/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace lcf::cp1251 {
namespace {

TEST(Cp1251, RefusalNamesTheCharacterAndWhereItIs) {
  struct Case {
    const char* text;
    std::string character;
    size_t offset;
    const char* what;
  } cases[] = {
      {"ШЛ漢字", "漢", 4, "'漢' (U+6F22) is not in Windows-1251"},
      {"ok ✓", "✓", 3, "'✓' (U+2713) is not in Windows-1251"},
      {"Ж😀", "😀", 2, "'😀' (U+1F600) is not in Windows-1251"},
      // A language tag, which iconv drops without a word, is refused too.
      {"a\xF3\xA0\x81\xA7", "\xF3\xA0\x81\xA7", 1, "(U+E0067) is not in Windows-1251"},
      {"a\xFF!", "\xFF", 1, "byte 0xFF is not UTF-8"},
      {"Ж\xD0", "\xD0", 2, "byte 0xD0 is not UTF-8"},         // cut off at the end
      {"\xC0\x80", "\xC0", 0, "byte 0xC0 is not UTF-8"},      // an overlong NUL
      {"\xED\xA0\x80", "\xED", 0, "byte 0xED is not UTF-8"},  // a surrogate
  };
  for (const Case& c : cases) {
    try {
      Encode(c.text, Missing::kRefuse);
      ADD_FAILURE() << c.text << " was encoded";
    } catch (const Unencodable& e) {
      EXPECT_EQ(e.character(), c.character) << c.text;
      EXPECT_EQ(e.offset(), c.offset) << c.text;
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
}

TEST(Cp1251, ReplacementPutsOneQuestionMarkForEachCharacterLacking) {
  struct Case {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"€ ✓ №", "\x88 ? \xB9"},
      {"a😀b", "a?b"},
      {"\xFF", "?"},
      {"Ж\xE2\x9C", "\xC6?"},        // a character cut off at the end
      {"\xC2z", "?"},                // a stray lead byte takes the length it announces
      {"a\xF3\xA0\x81\xA7z", "az"},  // a language tag is dropped, as iconv drops it
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Encode(c.text, Missing::kReplace), c.bytes) << c.text;
}

// The alphabet in the code page's order: А..Я at 0xC0..0xDF and а..я at
// 0xE0..0xFF, with Ё and ё apart at 0xA8 and 0xB8.
std::string AlphabetBytes() {
  std::string bytes;
  for (int b = 0xC0; b <= 0xDF; ++b) bytes += static_cast<char>(b);
  bytes.insert(6, "\xA8");
  for (int b = 0xE0; b <= 0xFF; ++b) bytes += static_cast<char>(b);
  bytes.insert(33 + 6, "\xB8");
  return bytes;
}

TEST(Cp1251, EveryLetterGoesThereAndBack) {
  const std::string alphabet = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
  EXPECT_EQ(Encode(alphabet, Missing::kRefuse), AlphabetBytes());
  EXPECT_EQ(Decode(AlphabetBytes()), alphabet);
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    if (b == 0x98) {
      EXPECT_EQ(Decode(byte), "\xEF\xBF\xBD");  // the one byte the code page leaves undefined
      continue;
    }
    EXPECT_EQ(Encode(Decode(byte), Missing::kRefuse), byte) << b;
  }
}

}  // namespace
}  // namespace lcf::cp1251
