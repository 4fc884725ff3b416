// lcfilter-catalog import as a whole process: catalogues of 10,000 to
// 1,000,000 rows, each made from the shipped one by interpolating its fields
// between neighbouring rows, so that it is sorted and passes the value rules as
// the shipped one does. Wall time of the import and its peak resident memory.
//
// LCF_IMPORT_TOOL names another build of the tool to measure, such as an older
// one kept for comparison.
//
// The peak is taken by /usr/bin/time around the tool: a child spawned straight
// from this process would count this process's memory as its own until its exec.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/csv/catalog_csv.h"
#include "temp_dir.h"

extern char** environ;

namespace lcf::bench {
namespace {

namespace fs = std::filesystem;

std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}

std::string Cell(const std::string& value) {
  if (value.find_first_of(",\"") == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) quoted += c == '"' ? std::string(2, c) : std::string(1, c);
  return quoted + '"';
}

bool IsTypeField(const std::string& name) { return name == "TypeSize" || name == "Type"; }

// `records` rows spread over the shipped table: numbers interpolated
// geometrically between neighbours, texts (Kind) and empty values taken from
// the lower neighbour, type names numbered so that each row is its own part.
// Written once per size into the temporary folder and kept.
std::string SyntheticCsv(const std::string& table, size_t records) {
  const tool::CsvTable shipped = tool::ReadCsvFile(std::string(LCF_DATA_DIR) + "/" + table + ".csv");
  const std::string path =
      (fs::temp_directory_path() / ("lcf-import-" + table + "-" + std::to_string(records) + ".csv")).string();
  if (fs::exists(path)) return path;
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary);
    for (size_t f = 0; f < shipped.header.size(); ++f) out << (f ? "," : "") << shipped.header[f];
    out << '\n';
    const size_t k = shipped.rows.size();
    std::string line;
    for (size_t i = 0; i < records; ++i) {
      const double at =
          records > 1 ? static_cast<double>(i) * static_cast<double>(k - 1) / static_cast<double>(records - 1) : 0;
      const size_t j = std::min(static_cast<size_t>(at), k - 2);
      const double t = at - static_cast<double>(j);
      const auto& a = shipped.rows[j];
      const auto& b = shipped.rows[j + 1];
      line.clear();
      for (size_t f = 0; f < shipped.header.size(); ++f) {
        if (f) line += ',';
        double x, y;
        if (IsTypeField(shipped.header[f])) {
          line += Cell(a[f] + "/" + std::to_string(i + 1));
        } else if (tool::ParseNumber(a[f], &x) && tool::ParseNumber(b[f], &y)) {
          line += Number(x > 0 && y > 0 ? x * std::pow(y / x, t) : x + (y - x) * t);
        } else {
          line += Cell(a[f]);
        }
      }
      line += '\n';
      out << line;
    }
    if (!out.flush()) throw std::runtime_error("cannot write " + partial);
  }
  fs::rename(partial, path);
  return path;
}

struct Finished {
  double seconds = 0;
  int status = -1;
};

Finished Spawn(const std::vector<std::string>& args) {
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Finished f;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  return f;
}

// range(0): rows. Each iteration imports the whole file into a new table.
void Import(benchmark::State& state, const char* table) {
  const size_t records = static_cast<size_t>(state.range(0));
  const std::string csv = SyntheticCsv(table, records);
  const test::TempDir dir;
  const std::string db = dir / (std::string(table) + ".Db");
  const std::string rss = dir / "rss";
  const char* other = std::getenv("LCF_IMPORT_TOOL");
  const std::string tool = other && *other ? other : LCF_TOOL;
  const bool timed = fs::exists("/usr/bin/time");
  double peak_mb = 0;
  for (auto _ : state) {
    fs::remove(db);
    std::vector<std::string> args;
    if (timed) args = {"/usr/bin/time", "-o", rss, "-f", "%M"};
    args.insert(args.end(), {tool, "import", csv, db});
    const Finished f = Spawn(args);
    if (f.status != 0) {
      state.SkipWithError(("exit status " + std::to_string(f.status)).c_str());
      break;
    }
    state.SetIterationTime(f.seconds);
    double kb = 0;
    if (timed && (std::ifstream(rss) >> kb)) peak_mb = std::max(peak_mb, kb / 1024);
  }
  state.counters["rows"] = static_cast<double>(records);
  state.counters["csv_MB"] = static_cast<double>(fs::file_size(csv)) / 1e6;
  if (fs::exists(db)) state.counters["db_MB"] = static_cast<double>(fs::file_size(db)) / 1e6;
  if (peak_mb > 0) state.counters["max_rss_MB"] = peak_mb;
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgName("rows")->Arg(10000)->Arg(100000)->Arg(1000000);
  b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(Import, S_Core, "S_Core")->Apply(Sizes);
BENCHMARK_CAPTURE(Import, F_Core, "F_Core")->Apply(Sizes);
BENCHMARK_CAPTURE(Import, Wires, "Wires")->Apply(Sizes);
BENCHMARK_CAPTURE(Import, Cap, "Cap")->Apply(Sizes);

}  // namespace
}  // namespace lcf::bench
