// lcfilter-calc in its two languages, through the real binary over the
// shipped catalogues, and the English translation file itself.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace lcf::test {
namespace {

// Puts the catalogue folder ahead of the caller's options and runs the binary with LANG set. LANG
// defaults to a Russian UTF-8 locale, so each test sees the Russian regional setting unless it
// passes another. The vector is taken by value, so the insert leaves the caller's copy untouched.
RunResult Calc(std::vector<std::string> args, const char* lang_env = "ru_RU.UTF-8") {
  args.insert(args.begin(), {"--catalogs", LCF_CATALOGS "/"});
  RunSettings settings;
  settings.locale = {{"LANG", lang_env}};
  return RunProgram(LCF_CALC, args, settings);
}

// Reads in binary so the report is compared byte for byte, line endings included. A file that
// cannot be opened gives an empty string, so the comparison then fails.
std::string FileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Tests UTF-16 code units against U+0400 to U+052F, the Cyrillic and Cyrillic Supplement blocks.
bool HasCyrillic(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x400 && c.unicode() < 0x530) return true;
  return false;
}

// docs/report-en.txt is what the program prints for its start-up entries:
// made by `lcfilter-calc --lang en --check`, and kept so by this test.
TEST(CalcLanguage, EnglishStartUpReportIsTheOneInTheDocs) {
  // The report is compared only after a zero exit status, so a failed run shows its stderr instead
  // of a long text mismatch.
  const RunResult r = Calc({"--lang", "en", "--check"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, FileText(LCF_REPORT_EN));
  // Whatever the user's regional setting, English numbers have the point.
  EXPECT_EQ(Calc({"--lang", "en", "--check"}, "de_DE.UTF-8").out, r.out);
}

TEST(CalcLanguage, RussianIsTheDefaultAndKeepsItsTexts) {
  const RunResult plain = Calc({"--check"});
  const RunResult ru = Calc({"--lang", "ru", "--check"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(ru.out, plain.out);
  // rfind starting at position 0 can match only at 0, so this is a starts-with check. The Russian
  // figures use the comma, as in "1,00".
  EXPECT_EQ(plain.out.rfind("Исходные данные:\n Частота пульсаций - 40000 Гц\n Ток нагрузки - 1,00 - 10,00 А\n", 0), 0u)
      << plain.out;
  EXPECT_NE(plain.out.find("\nПроверка конструкции:\n норма: Минимальный ток нагрузки 1 А не больше номинального 10 А "
                           "(entries)\n"),
            std::string::npos);
  // A later --lang wins, as with every option given twice.
  EXPECT_EQ(Calc({"--lang", "en", "--lang", "ru", "--check"}).out, plain.out);
}

TEST(CalcLanguage, EnglishEntriesAndReportUseThePoint) {
  const RunResult point = Calc({"--lang", "en", "--voltage", "12.5"});
  ASSERT_EQ(point.status, 0) << point.err;
  EXPECT_NE(point.out.find("\n Voltage - 12.50 V\n"), std::string::npos) << point.out;
  // Without an explicit separator, English takes only the point, so "12,5" is refused with status
  // 3.
  EXPECT_EQ(Calc({"--lang", "en", "--voltage", "12,5"}).status, 3);
  // An explicit separator still rules.
  const RunResult comma = Calc({"--lang", "en", "--decimal-separator", ",", "--voltage", "12,5"});
  ASSERT_EQ(comma.status, 0) << comma.err;
  EXPECT_NE(comma.out.find("\n Voltage - 12,50 V\n"), std::string::npos) << comma.out;
}

TEST(CalcLanguage, EnglishMessagesForEachInputRule) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--voltage", "500"},
       "Load voltage 500 V is outside the permitted range\nLoad power is outside the permitted range\n"},
      {{"--ripple", "0.01"}, "Ripple coefficient is too small\n"},
      {{"--current", "200"}, "Load current is outside the permitted range\n"},
      {{"--overheat", "10"}, "Overheating is outside the permitted range\n"},
      {{"--gamma", "0.6"}, "Duty cycle is outside the permitted range\n"},
      {{"--freq", "1"}, "Converter frequency is outside the permitted range\n"},
      {{"--mode", "mains", "--pulses", "1"}, "A half-wave rectifier (1 pulse) cannot be designed for\n"},
  };
  // Each case gets "--lang en" in front and must exit with status 1 and exactly its stderr text.
  // The 500 V case expects two lines, because the power check also fails.
  for (Case& c : cases) {
    c.args.insert(c.args.begin(), {"--lang", "en"});
    const RunResult r = Calc(c.args);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_EQ(r.err, c.message);
  }
}

TEST(CalcLanguage, UnknownLanguageIsAUsageError) {
  // A different language, an empty code, wrong case, a list and a full name are all refused with
  // status 64 and nothing on stdout.
  for (const char* code : {"de", "", "EN", "ru,en", "english"}) {
    const RunResult r = Calc({"--lang", code});
    EXPECT_EQ(r.status, 64) << code;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("invalid language"), std::string::npos) << r.err;
  }
  // "--lang" with no value after it is also a usage error.
  EXPECT_EQ(Calc({"--lang"}).status, 64);
}

// Every text has its English, with the same places for the figures and the
// same indent (the report's lines are indented by one space), and no Russian.
TEST(TranslationFile, EveryEnglishTextIsCompleteAndKeepsItsPlaces) {
  QFile file(QStringLiteral(LCF_TS_EN));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  // Only %1 to %9 count. Sorting lets the translation reorder them: "%2 из %1" and "%1 of %2" both
  // give [%1, %2].
  static const QRegularExpression place(QStringLiteral("%[1-9]"));
  auto places = [](const QString& text) {
    QStringList found;
    for (auto it = place.globalMatch(text); it.hasNext();) found << it.next().captured();
    found.sort();
    return found;
  };
  auto indent = [](const QString& text) {
    // Counts leading spaces only: " Voltage" gives 1 and "Voltage" gives 0.
    return text.size() - QString(text).remove(QRegularExpression("^ +")).size();
  };
  int messages = 0;
  QString source;
  while (!xml.atEnd()) {
    // Only start elements matter. Each translation is checked against the most recently read
    // source, which comes before it in the file.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"source") {
      source = xml.readElementText();
    } else if (xml.name() == u"translation") {
      const QString type = xml.attributes().value(QStringLiteral("type")).toString();
      const QString text = xml.readElementText();
      ++messages;
      // Any type attribute, such as unfinished, marks the text as not final, so it fails here.
      EXPECT_TRUE(type.isEmpty()) << type.toStdString() << ": " << source.toStdString();
      EXPECT_FALSE(text.isEmpty()) << source.toStdString();
      EXPECT_EQ(places(text), places(source)) << source.toStdString();
      EXPECT_EQ(indent(text), indent(source)) << source.toStdString();
      EXPECT_FALSE(HasCyrillic(text)) << text.toStdString();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // A floor on the count keeps an empty, truncated or wrong file from passing with no checks run.
  EXPECT_GT(messages, 200);
}

}  // namespace
}  // namespace lcf::test
