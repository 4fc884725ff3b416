/*
 * Tests the report text. The cases cover FormatFixed2's two-decimal numbers with a chosen
 * separator and WriteReport's lines, built from a designer state filled in directly. They also
 * check the current and overheating line forms after a full Press, and that a catalogue missing a
 * field adds no lines. Last comes EncodeForSaving's conversion to Windows-1251 bytes with CR LF
 * line ends.
 */
#include <gtest/gtest.h>

#include "engine/report/report_format.h"
#include "engine/report/report_text.h"
#include "designer_hook.h"
#include "rig.h"

namespace lcf::test {
namespace {

// Numbers are rounded to two decimals, halves away from zero: 2.675 gives "2,68", −0.125 gives
// "−0,13" and 999.995 gives "1000,00".
TEST(FormatFixed2, EighteenDigitsThenHalvesAwayFromZero) {
  const struct {
    Real value;
    char sep;
    const char* text;
  } cases[] = {
      {12.345L, ',', "12,35"},
      {374.19577L, ',', "374,20"},
      {10, '.', "10.00"},
      {0, ',', "0,00"},
      {0.005L, ',', "0,01"},
      {0.0049L, ',', "0,00"},
      {0.25L, ',', "0,25"},
      {999.995L, ',', "1000,00"},
      {-1.5L, ',', "-1,50"},
      {-0.125L, ',', "-0,13"},
      {2.675L, ',', "2,68"},
      // 18 significant digits first: ...4999999999999999999 becomes ...5 and then rounds up.
      {1.004999999999999999999L, ',', "1,01"},
      {123456789012345678901.0L, ',', "123456789012345679000,00"},
      {1e-30L, ',', "0,00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed2(c.value, c.sep), c.text) << static_cast<double>(c.value);
}

// nom and min are comma-separated texts parsed into the state; the counts and turns go into it
// unchanged.
struct ReportCase {
  const char* name;
  bool mains;
  int cap_count, wire_count, choke_count, turns;
  const char* nom;
  const char* min;
  std::vector<std::string> lines;
};

// The ripple frequency line is Freq × PulseNum: 20000 × 2 = 40000 and 50 × 2 = 100. The minimal
// current is printed first even when larger. Counts above 1 add parallel-capacitor and
// series-choke lines and extend the turns line, which makes 21 lines instead of 19.
TEST(WriteReport, LinesAndTheirConditions) {
  const ReportCase cases[] = {
      {"converter, single counts: 19 lines",
       false,
       1,
       1,
       1,
       17,
       "10",
       "1",
       {"Исходные данные:", " Частота пульсаций - 40000 Гц", " Ток нагрузки - 1,00 - 10,00 А", " Напряжение - 12,35 В",
        " Коэффициент сглаживания - 374,20", " Перегрев - 50 град", "Параметры элементов фильтра:", "",
        " Конденсатор:", " К50-35 1000,00 мкФ х 25,00 В ", "", " Дроссель:", " Сердечник К28х16х9 из феррита 2000НМ",
        " с зазором 0,00 мм", " Намотка проводом ПЭВ1 2,00 мм", " 17 витков", "", "Масса фильтра - 43,80 г", ""}},
      {"mains, every count above 1: 21 lines",
       true,
       2,
       3,
       2,
       120,
       "5",
       "8",
       {"Исходные данные:",
        " Частота пульсаций - 100 Гц",
        " Ток нагрузки - 8,00 - 5,00 А",
        " Напряжение - 12,35 В",
        " Коэффициент сглаживания - 374,20",
        " Перегрев - 50 град",
        "Параметры элементов фильтра:",
        "",
        " Конденсатор:",
        " К50-35 1000,00 мкФ х 25,00 В ",
        " 2 в параллель",
        "",
        " Дроссель:",
        " Сердечник ШЛ16х25, сталь 3422",
        " с зазором 0,00 мм",
        " Намотка проводом ПЭВ1 2,00 мм",
        " 120 витков в 3 провода",
        " 2 дросселей последовательно",
        "",
        "Масса фильтра - 43,80 г",
        ""}},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(SmallWires(), SteelCores({{250, 16, 12.5, 16, 25, 16, 40, 48, 56}}, {"ШЛ16х25"}),
            FerriteCores({{15, 0.5, 7.0, 6, 9, 16, 28}}, {"К28х16х9"}), Capacitors({{1000, 25, 10}}));
    rig.entries.mains = c.mains;
    // The state is written directly, without CheckInputs or a design run, so the report shows only
    // these values.
    DesignState& s = MutableState(rig.designer);
    s.PulseNum = 2;
    s.Freq = c.mains ? 50 : 20000;
    s.NomCur = ParseReal(c.nom, ',');
    s.MinCur = ParseReal(c.min, ',');
    s.LoadVolt = 12.345L;
    s.SmoothCoef = 374.196L;
    s.CapCount = c.cap_count;
    s.WireCount = c.wire_count;
    s.ChokeCount = c.choke_count;
    s.Turns = c.turns;
    s.Gap = 0;
    s.WireDiam = 2;
    s.FilterMass = 43.7961L;
    rig.OpenAll();
    EXPECT_EQ(rig.designer.WriteReport(), c.lines);
  }
}

// Equal currents print as one value. A whole overheating prints with no decimals, even when
// entered as 5e1, while 50,5 prints as 50,50.
TEST(WriteReport, EqualCurrentsAndOverheatingForms) {
  const struct {
    const char* over_heat;
    const char* line;
  } heats[] = {{"50", " Перегрев - 50 град"}, {"50,5", " Перегрев - 50,50 град"}, {"5e1", " Перегрев - 50 град"}};
  for (const auto& h : heats) {
    Rig rig;
    rig.entries.nom_current = "10";
    rig.entries.min_current = "10";
    rig.entries.over_heat = h.over_heat;
    bool found = false;
    ASSERT_EQ(rig.Press(&found), "");
    ASSERT_TRUE(found);
    EXPECT_EQ(rig.report[2], " Ток нагрузки - 10,00 А");
    EXPECT_EQ(rig.report[5], h.line);
  }
}

// A capacitor table without Type makes Press return the field error, leave the earlier report
// lines as they were and close every file.
TEST(WriteReport, AMissingFieldAppendsNothing) {
  TableBuilder caps({"Capacity", "Voltage", "Mass"});  // no Type
  caps.Row({10000, 100, 120});
  Rig rig(SmallWires(), SmallSteel(), SmallFerrite(), caps.table());
  rig.report.push_back("earlier");
  EXPECT_EQ(rig.Press(), "Cap: Field 'Type' not found");
  EXPECT_EQ(rig.report, std::vector<std::string>{"earlier"});
  EXPECT_FALSE(rig.AnyOpen());
}

TEST(EncodeForSaving, Windows1251WithCrLf) {
  EXPECT_EQ(EncodeForSaving(JoinLines({"Масса фильтра - 1,00 г", ""})),
            "\xcc\xe0\xf1\xf1\xe0 \xf4\xe8\xeb\xfc\xf2\xf0\xe0 - 1,00 \xe3\r\n\r\n");
  // A lone LF gains a CR, while an existing CR LF is not doubled.
  EXPECT_EQ(EncodeForSaving("a\r\nb\n"), "a\r\nb\r\n");
  EXPECT_EQ(EncodeForSaving("€ ✓ \xff"), "\x88 ? ?");  // € is in the code page, ✓ is not; a stray byte
  // Empty text encodes to empty bytes.
  EXPECT_EQ(EncodeForSaving(""), "");
}

}  // namespace
}  // namespace lcf::test
