// Loading a catalogue of 100 000 records from its Paradox file: the time of a
// whole load, and the memory the loaded table holds (and the load's peak).
//
// pxlib writes about three thousand records a second here, so the file is made
// from two blocks it wrote: the first, full one is repeated and the chain and
// counts of the header are set for 100 000 records.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "catalog/paradox/paradox_table.h"
#include "px_writer.h"
#include "temp_dir.h"

namespace lcf {
namespace {

constexpr size_t kRecords = 100000;
constexpr size_t kHeader = 2048;  // pxlib's

void PutLe16(std::string& bytes, size_t at, unsigned v) {
  bytes[at] = static_cast<char>(v & 0xFF);
  bytes[at + 1] = static_cast<char>(v >> 8);
}

std::string MakeTable(const test::TempDir& dir, const std::string& name, const std::vector<test::PxField>& fields) {
  size_t record_size = 0;
  for (const auto& f : fields) record_size += f.size;
  // pxlib's blocks are 2 KB or larger for wider records: enough records to fill
  // the largest block it could choose, and then its choice from the header.
  const std::string seed = dir / (name + "-seed.db");
  {
    test::PxWriter writer(seed, fields);
    for (size_t i = 0; i < 32 * 1024 / record_size + 1; ++i) {
      test::PxRecord record;
      for (const auto& f : fields)
        record.push_back(f.type == pxfAlpha ? test::PxCell("ШЛ" + std::to_string(i) + "х" + std::to_string(i % 40))
                                            : test::PxCell(1.0 + static_cast<double>(i) * 0.37));
      writer.Put(record);
    }
  }
  const std::string two = test::ReadBytes(seed);
  const size_t block_size = static_cast<unsigned char>(two[5]) * size_t{1024};
  const size_t per_block = (block_size - 6) / record_size;
  const std::string full = two.substr(kHeader, block_size);
  const size_t blocks = (kRecords + per_block - 1) / per_block;
  std::string bytes = two.substr(0, kHeader);
  for (size_t b = 1; b <= blocks; ++b) {
    std::string block = full;
    PutLe16(block, 0, b == blocks ? 0 : static_cast<unsigned>(b + 1));
    PutLe16(block, 2, static_cast<unsigned>(b - 1));
    const size_t in_block = b == blocks ? kRecords - (blocks - 1) * per_block : per_block;
    PutLe16(block, 4, static_cast<unsigned>((in_block - 1) * record_size));
    bytes += block;
  }
  PutLe16(bytes, 0x06, kRecords & 0xFFFF);
  PutLe16(bytes, 0x08, kRecords >> 16);
  PutLe16(bytes, 0x0A, static_cast<unsigned>(blocks));
  PutLe16(bytes, 0x0C, static_cast<unsigned>(blocks));
  PutLe16(bytes, 0x0E, 1);
  PutLe16(bytes, 0x10, static_cast<unsigned>(blocks));
  const std::string path = dir / (name + ".db");
  test::WriteBytes(path, bytes);
  return path;
}

// What the table's vectors and strings hold on the heap.
size_t TableBytes(const CatalogTable& table) {
  size_t bytes = table.columns.capacity() * sizeof(CatalogColumn);
  for (const CatalogColumn& c : table.columns) {
    bytes += c.numbers.capacity() * sizeof(double) + c.valid.capacity() + c.texts.capacity() * sizeof(std::string);
    for (const std::string& s : c.texts)
      if (s.capacity() > 15) bytes += s.capacity() + 1;
  }
  return bytes;
}

long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  return -1;
}

void LoadTable(benchmark::State& state, const std::vector<test::PxField>& fields) {
  test::TempDir dir(test::TempDir::kMemory);
  const std::string path = MakeTable(dir, "table", fields);
  // The load's own peak: free memory back to the system (or the load would
  // reuse pages already counted) and reset the high-water mark of the process.
  malloc_trim(0);
  { std::ofstream("/proc/self/clear_refs") << "5"; }
  const long before = StatusKb("VmRSS:");
  size_t table_bytes = 0;
  {
    const CatalogTable table = ReadParadoxTable(path);
    if (table.records != kRecords) state.SkipWithError("wrong record count");
    table_bytes = TableBytes(table);
  }
  const long peak = StatusKb("VmHWM:");
  for (auto _ : state) {
    CatalogTable table = ReadParadoxTable(path);
    benchmark::DoNotOptimize(table);
  }
  state.counters["records"] = kRecords;
  state.counters["table_MB"] = static_cast<double>(table_bytes) / 1e6;
  state.counters["peak_rss_growth_MB"] = static_cast<double>(peak - before) * 1024 / 1e6;
  state.counters["file_MB"] = static_cast<double>(test::ReadBytes(path).size()) / 1e6;
}

// Like "Cap.Db": three numbers and a type name.
void BM_LoadCapLike100k(benchmark::State& state) {
  LoadTable(state,
            {{"Capacity", pxfNumber, 8}, {"Voltage", pxfNumber, 8}, {"Mass", pxfNumber, 8}, {"Type", pxfAlpha, 20}});
}
BENCHMARK(BM_LoadCapLike100k)->Unit(benchmark::kMillisecond);

// Like "S_Core.Db", the widest catalogue: nine numbers and a type name.
void BM_LoadCoreLike100k(benchmark::State& state) {
  LoadTable(state, {{"Gst", pxfNumber, 8},
                    {"ScSo", pxfNumber, 8},
                    {"Lc", pxfNumber, 8},
                    {"Size_a", pxfNumber, 8},
                    {"Size_b", pxfNumber, 8},
                    {"Size_c", pxfNumber, 8},
                    {"Size_h", pxfNumber, 8},
                    {"Size_cc", pxfNumber, 8},
                    {"Size_hh", pxfNumber, 8},
                    {"TypeSize", pxfAlpha, 20}});
}
BENCHMARK(BM_LoadCoreLike100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lcf
