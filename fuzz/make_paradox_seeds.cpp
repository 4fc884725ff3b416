// Writes a few small Paradox tables with pxlib, the seeds from which the
// reader's fuzzer starts: every field type it reads, Cyrillic text, a table of
// several blocks, an empty one, and one in a code page of two-byte characters. Usage: make_paradox_seeds FOLDER
#include <cstdio>
#include <string>

#include "px_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  using lcf::test::PxWriter;
  const std::string folder = std::string(argv[1]) + "/";
  {
    PxWriter writer(folder + "types.db", {{"Number", pxfNumber, 8},
                                          {"Money", pxfCurrency, 8},
                                          {"Short", pxfShort, 2},
                                          {"Long", pxfLong, 4},
                                          {"Auto", pxfAutoInc, 4},
                                          {"Bcd", pxfBCD, 17, 2},
                                          {"Date", pxfDate, 4},
                                          {"Flag", pxfLogical, 1},
                                          {"Stamp", pxfTimestamp, 8},
                                          {"Type", pxfAlpha, 12}});
    writer.Put({0.25, 1.5, 3L, 70000L, 1L, std::string("-12.34"), 730000L, 1L, 6.3e13, std::string("К50-35")});
    writer.Put({});
    writer.Put({-1e300, -0.01, -3L, -70000L, 2L, std::string("0.01"), 1L, 0L, 1.0, std::string("12,5")});
  }
  {
    PxWriter writer(folder + "blocks.db", {{"Gst", pxfNumber, 8}, {"TypeSize", pxfAlpha, 8}});
    for (int i = 0; i < 250; ++i) writer.Put({i * 0.5, "ШЛ" + std::to_string(i)});
  }
  { PxWriter writer(folder + "empty.db", {{"Section", pxfNumber, 8}, {"Diam", pxfNumber, 8}}); }
  {
    PxWriter writer(folder + "cp866.db", {{"Масса", pxfNumber, 8}, {"Тип", pxfAlpha, 10}}, 866);
    writer.Put({2.5, std::string("Дроссель")});
  }
  {
    PxWriter writer(folder + "cp932.db", {{"Name", pxfAlpha, 12}}, 932);
    writer.Put({std::string("トランス")});
  }
  return 0;
}
