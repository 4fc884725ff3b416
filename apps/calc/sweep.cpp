#include "calc/sweep.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "base/number_format.h"
#include "catalog/paradox/catalog_files.h"
#include "check/design_check.h"
#include "engine/inputs/entries.h"
#include "engine/inputs/error_sink.h"
#include "design/filter_designer.h"

namespace lcf::cli {
namespace {

// The columns a sweep file may name, in the order the output gives them.
enum Column {
  kMode,
  kPulses,
  kFreq,
  kGamma,
  kVoltage,
  kRipple,
  kCurrent,
  kMinCurrent,
  kOverheat,
  kChecked,
  kOptimal,
  kColumns
};
constexpr std::array<const char*, kColumns> kColumnNames = {
    "mode", "pulses", "freq", "gamma", "voltage", "ripple", "current", "min_current", "overheat", "checked", "optimal"};
using check::kCheckIds;  // a column per check
constexpr const char* kDesignColumns[] = {"mass_g",         "core",         "turns",     "gap_mm",
                                          "chokes",         "wire_diam_mm", "wires",     "capacitor",
                                          "capacitance_uF", "voltage_V",    "capacitors"};
constexpr size_t kDesignColumnCount = std::size(kDesignColumns);

// A row's exit statuses, those of a single run with its entries.
enum Status { kFound = 0, kInputRules = 1, kNoDesign = 2, kRunError = 3, kUsage = 64 };

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

std::string Join(const std::vector<std::string>& messages) {
  std::string out;
  for (size_t i = 0; i < messages.size(); ++i) out += (i ? " | " : "") + messages[i];
  return out;
}

// The shortest text that strtold reads back as the same 80-bit value, with a
// decimal point whatever the user's setting: a script can compare the figures
// of a sweep with those of --json.
std::string Number(Real value) { return lcf::FormatNumber(value, NumberFormat{}); }

// A sweep file reads the same on every machine: its numbers take the decimal
// point. A comma inside a value can only be a decimal comma (a field
// separator would have split the value, so it is either quoted or in a file
// separated by ';'), and is read as the point. The command line's entries,
// typed with `typed_separator`, are brought to the same form.
std::string WithDecimalPoint(std::string text, char typed_separator) {
  if (text.find('.') != std::string::npos) return text;
  for (char& c : text)
    if (c == ',' || c == typed_separator) c = '.';
  return text;
}

// Each design opens its catalogues afresh, as a run does. Over thousands of rows
// that would read the same files thousands of times, more than the designs
// cost, so a worker reads each table once and hands out copies of it. Even a
// stat per open to see whether the file changed cost a tenth of the sweep: the
// catalogues are taken to stay as they are while a sweep runs. A table that
// could not be read is tried again, so that every row reports the error.
class TableCache {
 public:
  CatalogTable Load(const std::string& name) {
    auto it = tables_.find(name);
    if (it == tables_.end()) it = tables_.emplace(name, read_(name)).first;
    return it->second;
  }

 private:
  Catalog::Loader read_ = ParadoxLoader();
  std::map<std::string, CatalogTable> tables_;
};

// The four catalogues of one worker thread: nothing is shared between threads.
struct WorkerCatalogs {
  std::shared_ptr<TableCache> cache = std::make_shared<TableCache>();
  Catalog::Loader loader = [cache = cache](const std::string& name) { return cache->Load(name); };
  Catalog s_core{"S_Core", loader};
  Catalog f_core{"F_Core", loader};
  Catalog wires{"Wires", loader};
  Catalog cap{"Cap", loader};
  Catalogs refs() { return Catalogs{s_core, f_core, wires, cap}; }
};

// One row of the output: the entries it was designed with, then the outcome.
struct RowOutcome {
  size_t line = 0;
  std::array<std::string, kColumns> entries;
  int status = kFound;
  std::string message;
  std::array<std::string, kDesignColumnCount> design;
  std::array<std::string, kCheckIds.size()> checks;

  std::string Csv() const {
    std::vector<std::string> values = {std::to_string(line)};
    values.insert(values.end(), entries.begin(), entries.end());
    values.insert(values.end(), {std::to_string(status), message});
    values.insert(values.end(), design.begin(), design.end());
    values.insert(values.end(), checks.begin(), checks.end());
    std::string out;
    csv::AppendRecord(out, values);
    return out;
  }
};

class RowDesigner {
 public:
  RowDesigner(const SweepSettings& settings, const std::vector<int>& header) : settings_(settings), header_(header) {}

  RowOutcome Design(const csv::Record& record) {
    RowOutcome row;
    row.line = record.line;
    try {
      Run(record, row);
    } catch (const std::exception& e) {  // not the engine's: a row that could not even be set up
      row.status = kRunError;
      row.message = e.what();
    }
    return row;
  }

 private:
  void Malformed(RowOutcome& row, const std::string& why) {
    row.status = kUsage;
    row.message = "line " + std::to_string(row.line) + ": " + why;
  }

  // A row's fields by column: empty fields and missing columns are left out.
  using GivenFields = std::array<std::optional<std::string>, kColumns>;

  void Run(const csv::Record& record, RowOutcome& row) {
    if (!record.ok()) {
      row.status = kUsage;
      row.message = record.ErrorMessage();
      return;
    }
    if (record.values.size() != header_.size())
      return Malformed(
          row, std::to_string(record.values.size()) + " fields where the header has " + std::to_string(header_.size()));
    GivenFields given;
    for (size_t i = 0; i < header_.size(); ++i)
      if (!record.values[i].empty()) given[header_[i]] = record.values[i];

    EntryValues entries = NumberEntries(given, row);
    bool checked = settings_.defaults.checked, optimal = settings_.defaults.optimal;
    const std::string bad = ReadWords(given, entries, checked, optimal);
    row.entries[kMode] = given[kMode].value_or(entries.mains ? "mains" : "converter");
    row.entries[kPulses] = given[kPulses].value_or(std::to_string(entries.pulses));
    row.entries[kChecked] = given[kChecked].value_or(checked ? "1" : "0");
    row.entries[kOptimal] = given[kOptimal].value_or(optimal ? "1" : "0");
    if (!bad.empty()) return Malformed(row, bad);

    DesignEntries(entries, checked, optimal, row);
  }

  // The numeric entries, echoed into the row as typed. An empty field leaves
  // the entry as the command line has it, or at the default of its option.
  EntryValues NumberEntries(const GivenFields& given, RowOutcome& row) const {
    EntryValues entries = EntriesFromOptions(settings_.defaults, settings_.decimal_separator);
    entries.separator = '.';
    const std::pair<Column, std::string*> texts[] = {
        {kFreq, &entries.conv_freq},     {kGamma, &entries.gamma},         {kVoltage, &entries.load_voltage},
        {kRipple, &entries.pulse_coef},  {kCurrent, &entries.nom_current}, {kMinCurrent, &entries.min_current},
        {kOverheat, &entries.over_heat},
    };
    for (const auto& [column, entry] : texts) {
      if (given[column]) *entry = *given[column];
      row.entries[column] = *entry;  // echoed as typed
      *entry = WithDecimalPoint(*entry, settings_.decimal_separator);
    }
    return entries;
  }

  // The mode, pulse count and the design's flags are words, read as the
  // options are. Returns why the row is refused, empty when it is not; the
  // first fault found is the one told.
  static std::string ReadWords(const GivenFields& given, EntryValues& entries, bool& checked, bool& optimal) {
    std::string bad = ReadSupplyWords(given, entries);
    // A row that asks for one design of the two leaves the command line's
    // other one behind; asking for both is as bad as the two options together.
    const std::pair<Column, bool*> flags[] = {{kChecked, &checked}, {kOptimal, &optimal}};
    for (const auto& [column, flag] : flags) {
      if (!given[column] || !bad.empty()) continue;
      const std::string text = Trimmed(*given[column]);
      if (text == "0" || text == "1")
        *flag = text == "1";
      else
        bad = std::string("invalid ") + kColumnNames[column] + " flag '" + *given[column] + "' (0 or 1)";
    }
    if (bad.empty() && checked && optimal) {
      if (given[kChecked] && given[kOptimal])
        bad = "checked and optimal exclude each other";
      else if (given[kChecked])
        optimal = false;
      else
        checked = false;
    }
    if (bad.empty() && !entries.mains && entries.pulses != 1 && entries.pulses != 2)
      bad = "the converter mode has 1 or 2 pulses, not " + std::to_string(entries.pulses);
    return bad;
  }

  // The mode and the pulse count; why the first of them is refused, if it is.
  static std::string ReadSupplyWords(const GivenFields& given, EntryValues& entries) {
    if (given[kMode]) {
      const std::string mode = Trimmed(*given[kMode]);
      if (mode != "mains" && mode != "converter") return "invalid mode '" + *given[kMode] + "' (mains or converter)";
      entries.mains = mode == "mains";
    }
    if (given[kPulses]) {
      const std::string pulses = Trimmed(*given[kPulses]);
      if (pulses != "1" && pulses != "2" && pulses != "3" && pulses != "6")
        return "invalid pulse count '" + *given[kPulses] + "' (1, 2, 3 or 6)";
      entries.pulses = pulses[0] - '0';
    }
    return {};
  }

  // A press of "Расчет" as a single run makes it, with the same statuses and
  // messages; a fresh designer, so that no state of an earlier row carries over.
  void DesignEntries(const EntryValues& entries, bool checked, bool optimal, RowOutcome& row) {
    CollectingErrorSink shown;
    FilterDesigner designer(entries, shown, catalogs_.refs());
    designer.SetCheckedMode(checked);
    designer.SetOptimalMode(optimal);
    designer.SetAcceptNoData(settings_.defaults.accept_no_data);
    try {
      if (!designer.CheckInputs() || !designer.CheckCurrentOrder()) {
        row.status = kInputRules;
        row.message = Join(shown.messages);
        return;
      }
      designer.SetCatalogFolder(settings_.catalog_folder);
      const std::optional<lcf::Design> design = designer.Press();
      if (!design) {
        row.status = kNoDesign;
        row.message = designer.NoDesignMessage();
        return;
      }
      const std::vector<check::Check> checks = check::CheckDesign(design->facts, entries.separator);
      const DesignState& s = design->state;
      const ChosenParts& p = design->parts;
      row.design = {Number(s.FilterMass),         p.core_type,           std::to_string(s.Turns),     Number(s.Gap),
                    std::to_string(s.ChokeCount), Number(s.WireDiam),    std::to_string(s.WireCount), p.cap_type,
                    Number(p.cap_capacity),       Number(p.cap_voltage), std::to_string(s.CapCount)};
      for (size_t i = 0; i < kCheckIds.size(); ++i)
        for (const check::Check& c : checks)
          if (c.id == kCheckIds[i]) row.checks[i] = check::StatusName(c.status);
    } catch (const std::exception& e) {
      shown.messages.push_back(e.what());
      row.status = kRunError;
      row.message = Join(shown.messages);
      row.design = {};
      row.checks = {};
    }
  }

  const SweepSettings& settings_;
  const std::vector<int>& header_;
  WorkerCatalogs catalogs_;
};

// A NUL byte would end the message of an exception that echoes the field, and
// has no place in a CSV line: the sweep shows it as U+FFFD, the character that
// stands for a byte no text can hold, both in its messages and in its output.
void ShowNuls(std::vector<std::string>& values) {
  for (std::string& value : values)
    for (size_t at = value.find('\0'); at != std::string::npos; at = value.find('\0', at + 3))
      value.replace(at, 1, "\xEF\xBF\xBD");
}

// The column of each header field.
std::vector<int> ReadHeader(csv::Reader& reader) {
  csv::Record header;
  if (!reader.Next(header)) throw SweepInputError(1, "no header line");
  if (!header.ok()) throw SweepInputError(header.error_line, header.error);
  ShowNuls(header.values);
  std::vector<int> columns;
  std::array<bool, kColumns> seen{};
  for (const std::string& field : header.values) {
    // The options' names are taken too: "min-current" for "min_current".
    std::string name = Trimmed(field);
    std::replace(name.begin(), name.end(), '-', '_');
    int column = -1;
    for (int c = 0; c < kColumns; ++c)
      if (name == kColumnNames[c]) column = c;
    if (column < 0) {
      std::string known;
      for (const char* n : kColumnNames) known += std::string(known.empty() ? "" : ", ") + n;
      known += "; or as the options name them, min-current";
      throw SweepInputError(header.line, "unknown column '" + field + "' (the columns are " + known + ")");
    }
    if (seen[column]) throw SweepInputError(header.line, "column '" + name + "' named twice");
    seen[column] = true;
    columns.push_back(column);
  }
  return columns;
}

// The rows between the input and the output: handed out in the order of the
// file as the workers ask for them, written in that order as they are done.
// A worker gets no new row while too much output waits behind a slow one, so
// the memory of a sweep does not grow with its input.
class RowQueue {
 public:
  RowQueue(csv::Reader& reader, const std::function<bool(std::string_view)>& write,
           const std::function<void(size_t)>& progress)
      : reader_(reader), write_(write), progress_(progress) {}

  // The next row and its place in the file's order; false when there is none
  // or the sweep has stopped.
  bool Take(csv::Record& record, size_t& index) {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [this] {
      return stop_ || done_reading_ ||
             (taken_ - outcome_.rows < kMaxRowsWaiting && bytes_waiting_ < kMaxBytesWaiting);
    });
    if (stop_ || done_reading_) return false;
    try {
      if (!reader_.Next(record)) {
        done_reading_ = true;
        return false;
      }
    } catch (const csv::ReadError& e) {  // the rows taken before it are still written
      outcome_.read_error = e.what();
      done_reading_ = true;
      room_.notify_all();
      return false;
    }
    ShowNuls(record.values);
    index = taken_++;
    return true;
  }

  // The output of row `index`, and the rows after it that were waiting for it.
  void Done(size_t index, const RowOutcome& row) {
    std::string line = row.Csv();
    std::lock_guard<std::mutex> lock(mutex_);
    outcome_.failed += row.status != kFound;
    bytes_waiting_ += line.size();
    waiting_.emplace(index, std::move(line));
    while (!stop_ && !waiting_.empty() && waiting_.begin()->first == outcome_.rows) {
      const std::string& next = waiting_.begin()->second;
      if (!write_(next)) {
        outcome_.written = false;
        Stop();
      }
      bytes_waiting_ -= next.size();
      waiting_.erase(waiting_.begin());
      ++outcome_.rows;
      if (progress_) progress_(outcome_.rows);
    }
    room_.notify_all();
  }

  SweepOutcome outcome() const { return outcome_; }

 private:
  static constexpr size_t kMaxRowsWaiting = 4096;
  static constexpr size_t kMaxBytesWaiting = 16 << 20;

  void Stop() {
    stop_ = true;
    room_.notify_all();
  }

  csv::Reader& reader_;
  const std::function<bool(std::string_view)>& write_;
  const std::function<void(size_t)>& progress_;
  std::mutex mutex_;
  std::condition_variable room_;
  size_t taken_ = 0;
  bool done_reading_ = false;
  bool stop_ = false;
  std::map<size_t, std::string> waiting_;  // done, behind a row not yet written
  size_t bytes_waiting_ = 0;
  SweepOutcome outcome_;  // rows: those written
};

SweepOutcome SweepRows(csv::Reader& reader, const SweepSettings& settings,
                       const std::function<bool(std::string_view)>& write) {
  reader.SetSeparator(SweepFieldSeparator(reader.Lookahead(csv::Limits{}.record_bytes)));
  const std::vector<int> header = ReadHeader(reader);
  std::string head;
  csv::AppendRecord(head, SweepOutputColumns());
  if (!write(head)) {
    SweepOutcome refused;
    refused.written = false;
    return refused;
  }

  // Each worker designs the rows it takes with a designer of its own; this
  // thread is one of them, and whichever finishes the first row not yet
  // written writes it: no thread sits waiting to write.
  RowQueue queue(reader, write, settings.progress);
  auto work = [&] {
    RowDesigner designer(settings, header);
    csv::Record record;
    size_t index = 0;
    while (queue.Take(record, index)) queue.Done(index, designer.Design(record));
  };
  const unsigned threads = settings.threads ? settings.threads : std::thread::hardware_concurrency();
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return queue.outcome();
}

}  // namespace

char SweepFieldSeparator(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty())
      return line.find(';') != std::string_view::npos && line.find(',') == std::string_view::npos ? ';' : ',';
    start = end + 1;
  }
  return ',';
}

std::vector<std::string> SweepOutputColumns() {
  std::vector<std::string> columns = {"line"};
  columns.insert(columns.end(), kColumnNames.begin(), kColumnNames.end());
  columns.insert(columns.end(), {"status", "message"});
  columns.insert(columns.end(), std::begin(kDesignColumns), std::end(kDesignColumns));
  // Prefixed: the ripple check would otherwise share its name with the entry.
  for (const char* id : kCheckIds) columns.push_back(std::string("check_") + id);
  return columns;
}

SweepOutcome Sweep(csv::Source& input, const SweepSettings& settings,
                   const std::function<bool(std::string_view)>& write) {
  csv::Reader reader(input);
  return SweepRows(reader, settings, write);
}

SweepOutcome Sweep(std::string_view input, const SweepSettings& settings,
                   const std::function<bool(std::string_view)>& write) {
  csv::Reader reader(input);
  return SweepRows(reader, settings, write);
}

}  // namespace lcf::cli
