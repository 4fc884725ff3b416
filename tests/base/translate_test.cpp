// The engine's side of the translations: templates filled in one pass, and
// the texts unchanged until a translator is installed.
#include "base/translate.h"

#include <gtest/gtest.h>

#include <string>

namespace lcf {
namespace {

TEST(Fill, PutsEachArgumentInItsPlaceInOnePass) {
  struct Case {
    const char* pattern;
    std::string expected;
  } cases[] = {
      {" Ток нагрузки - %1 - %2 А", " Ток нагрузки - 1,00 - 10,00 А"},
      {"%2 after %1", "10,00 after 1,00"},
      {"%1%1", "1,001,00"},
      // A percent sign that is no place stays; a place without an argument too.
      {"1,15 %, допустимо %2 %", "1,15 %, допустимо 10,00 %"},
      {"%3 %0 %", "%3 %0 %"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Fill(c.pattern, {"1,00", "10,00"}), c.expected) << c.pattern;
  // An argument is never read as a template: a part named "%2" stays "%2".
  EXPECT_EQ(Fill("%1 и %2", {"%2", "x"}), "%2 и x");
}

std::string Shout(const char* context, const char* source) {
  return std::string(context) == "Report" ? std::string("[") + source + "]" : std::string();
}

TEST(Tr, GivesTheSourceUntilATranslatorIsInstalled) {
  EXPECT_EQ(Tr("Report", "Исходные данные:"), "Исходные данные:");
  SetTranslator(&Shout);
  EXPECT_EQ(Tr("Report", "Исходные данные:"), "[Исходные данные:]");
  // No translation (an empty answer): the source.
  EXPECT_EQ(Tr("Checks", "норма"), "норма");
  SetTranslator(nullptr);
  EXPECT_EQ(Tr("Report", "Исходные данные:"), "Исходные данные:");
}

TEST(Language, CodesAreTheTwoKnownOnes) {
  EXPECT_EQ(LanguageFromCode("ru"), Language::Russian);
  EXPECT_EQ(LanguageFromCode("en"), Language::English);
  for (const char* code : {"", "EN", "de", "en_US", "english", "r"}) EXPECT_FALSE(LanguageFromCode(code)) << code;
  EXPECT_STREQ(LanguageCode(Language::English), "en");
  EXPECT_STREQ(LanguageCode(Language::Russian), "ru");
}

}  // namespace
}  // namespace lcf
