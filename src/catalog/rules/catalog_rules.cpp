#include "catalog/rules/catalog_rules.h"

#include <limits.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <map>

#include "base/number_format.h"
#include "catalog/paradox/catalog_files.h"
#include "catalog/rules/catalog_values.h"
#include "check/core_loss.h"

namespace lcf::tool {
namespace {

std::string BaseName(const std::string& path) {
  std::string name = path.substr(path.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string Describe(double value) { return FormatNumber(value); }

std::string Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// The engine's messages begin with the catalogue's name, which ours already give.
std::string WithoutComponent(const std::string& message, const std::string& component) {
  const std::string prefix = component + ": ";
  return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
}

}  // namespace

std::string RecordLabel(size_t record, std::string_view type_name) {
  std::string label = "record " + std::to_string(record);
  if (!type_name.empty()) label += " (" + std::string(type_name) + ")";
  return label;
}

namespace {

std::vector<std::string> CapacitorKindWords() { return {std::begin(kCapacitorKinds), std::end(kCapacitorKinds)}; }

}  // namespace

const std::vector<CatalogRule>& ProgramCatalogRules() {
  static const std::vector<CatalogRule> rules = {
      {"S_Core",
       "S_Core.Db",
       "Gst",
       {"Gst", "ScSo", "Lc", "Size_a", "Size_b", "Size_c", "Size_h", "Size_cc", "Size_hh"},
       "TypeSize",
       {{"Bsat"}, {"Estimated"}, {"Grade", true, nullptr, check::SteelGradeNames}}},
      {"F_Core",
       "F_Core.Db",
       "Gst",
       {"Gst", "ScSo", "Lc", "Size_a", "Size_b", "Size_d", "Size_dd"},
       "TypeSize",
       {{"Bsat"}, {"Estimated"}, {"Material", true, nullptr, check::FerriteMaterialNames}}},
      {"Wires",
       "Wires.Db",
       "Section",
       {"Section", "Diam", "Iso_Diam", "G1m"},
       nullptr,
       {{"TempClass"}, {"Estimated"}}},
      {"Cap",
       "Cap.Db",
       "Capacity",
       {"Capacity", "Voltage", "Mass"},
       "Type",
       {{"Kind", true, nullptr, CapacitorKindWords},
        {"TanDelta"},
        {"TanDeltaFreq", false, "TanDelta"},
        {"ESR"},
        {"RippleCur"},
        {"RippleFreq", false, "RippleCur"},
        {"Estimated"}}},
  };
  return rules;
}

namespace {

// The capacitor's capacitance, in µF, which bounds its ESR beside its tgδ.
constexpr char kCapacityField[] = "Capacity";

int ColumnIndex(const CatalogTable& table, const char* name) {
  for (size_t c = 0; c < table.columns.size(); ++c)
    if (::strcasecmp(table.columns[c].name.c_str(), name) == 0) return static_cast<int>(c);
  return -1;
}

// A cell of an optional field as the design check will see it.
struct OptionalValue {
  bool written = false;  // not blank
  bool given = false;    // written, and not a number 0
  bool number = false;   // reads as a finite number
  double value = 0;
  std::string text;   // as written, for messages and for Kind
  std::string fault;  // why the text is no number, as NumberTextFault says
};

// A cell of a text column: a text field's word, or a number field's value
// written among words by a table made past the tool.
OptionalValue TextValue(std::string text, bool valid, double value) {
  OptionalValue v;
  v.text = std::move(text);
  if (v.text.find_first_not_of(" \t") == std::string::npos) return v;  // empty
  v.written = true;
  v.number = valid && std::isfinite(value);
  v.value = value;
  v.given = !v.number || value != 0;
  if (!v.number) v.fault = NumberTextFault(v.text);
  return v;
}

OptionalValue NumberValue(double value) {
  OptionalValue v;
  v.value = value;
  v.number = true;
  v.given = v.written = value != 0;
  v.text = FormatNumber(value);
  return v;
}

OptionalValue ValueAt(const CatalogColumn& column, size_t record) {
  if (column.is_text) return TextValue(column.texts[record], column.valid[record], column.numbers[record]);
  if (!column.valid[record] || !std::isfinite(column.numbers[record])) {
    // A Paradox value that reads as no number: NaN, INF, damaged.
    OptionalValue v;
    v.given = v.written = true;
    v.text = record < column.texts.size() ? column.texts[record] : FormatNumber(column.numbers[record]);
    v.fault = " is not a finite number";
    return v;
  }
  return NumberValue(column.numbers[record]);
}

// A CSV cell as ValueAt sees it once ToCatalogTable has made a column of it:
// `text_column` when InferFields finds the field a text field.
OptionalValue CsvOptionalValue(std::string_view cell, bool text_column) {
  double value = 0;
  const bool blank = cell.find_first_not_of(" \t") == std::string_view::npos;
  const bool valid = blank || ParseNumber(cell, &value);
  if (text_column) return TextValue(std::string(cell), valid, value);
  OptionalValue v = NumberValue(value);
  if (!blank) v.text = Trimmed(cell);
  return v;
}

// What is wrong with a number field's own value, or empty: no number, out of
// its range (field_ranges.h). 0 is no value: it is how an empty one reads.
std::string NumberFault(const OptionalField& field, const OptionalValue& v) {
  if (!v.given) return "";
  if (!v.number) return std::string(field.name) + " '" + v.text + "'" + v.fault;
  const check::FieldRange* range = check::OptionalFieldRange(field.name);
  if (range && range->mark && !check::InFieldRange(*range, v.value))
    return std::string(field.name) + " " + v.text + " is neither 0 nor 1";
  if (v.value < 0) return std::string(field.name) + " " + v.text + " is negative";
  if (range && check::InFieldRange(*range, v.value)) return "";
  if (!range) return std::string(field.name) + " has no range the design check could judge it by";
  return RangeFault({range->field, range->unit, range->low, true, range->high}, v.text, v.value);
}

// A word field holds one of its words even where it reads as a number: "0"
// is no kind.
std::string WordFault(const OptionalField& field, const OptionalValue& v) {
  if (!v.written) return "";
  const std::vector<std::string> words = field.words();
  std::string list;
  for (size_t i = 0; i < words.size(); ++i) {
    if (v.text == words[i]) return "";
    list += std::string(i == 0 ? "" : i + 1 == words.size() ? " nor " : ", ") + "'" + words[i] + "'";
  }
  return std::string(field.name) + " '" + v.text + "' is neither " + list;
}

int OptionalIndex(const CatalogRule& rule, const char* name) {
  for (size_t i = 0; i < rule.optional_fields.size(); ++i)
    if (::strcasecmp(rule.optional_fields[i].name, name) == 0) return static_cast<int>(i);
  return -1;
}

// A value its own rules accept: given, a number, inside its range.
const OptionalValue* Usable(const CatalogRule& rule, const std::vector<std::optional<OptionalValue>>& values,
                            const char* name) {
  const int i = OptionalIndex(rule, name);
  if (i < 0 || !values[i] || !values[i]->given || !values[i]->number) return nullptr;
  const check::FieldRange* range = check::OptionalFieldRange(name);
  return range && check::InFieldRange(*range, values[i]->value) ? &*values[i] : nullptr;
}

std::string Rounded(double x) {
  return lcf::FormatNumber(x, {.digits = NumberFormat::Digits::kGeneral, .precision = 3});
}

// An ESR above what the record's own tgδ allows: tgδ counts every loss of the
// capacitor, the series resistance's among them, so the two figures cannot
// both hold, and the check would judge the bank on the wrong one.
std::optional<std::string> EsrBeyondTanDelta(const CatalogRule& rule,
                                             const std::vector<std::optional<OptionalValue>>& values,
                                             std::optional<double> capacity_uF) {
  const OptionalValue *esr = Usable(rule, values, "ESR"), *tan = Usable(rule, values, "TanDelta"),
                      *freq = Usable(rule, values, "TanDeltaFreq");
  if (!esr || !tan || !freq || !capacity_uF || !(*capacity_uF > 0)) return std::nullopt;
  const double allowed = check::EsrAllowedByTanDelta(tan->value, freq->value, *capacity_uF);
  // Written values round; a figure above the bound by less than its last
  // digit is the bound written short.
  if (!(esr->value > allowed * (1 + 1e-9))) return std::nullopt;
  return "ESR " + esr->text + " ohm is above " + Rounded(allowed) + " ohm, the most that TanDelta " + tan->text +
         " at TanDeltaFreq " + freq->text + " Hz allows for Capacity " + FormatNumber(*capacity_uF) +
         " uF: ESR <= TanDelta/(2*pi*TanDeltaFreq*Capacity)";
}

// The faults of one record's optional fields, `values` parallel to the rule's
// optional fields (none where the table lacks the field): those of the values
// themselves and of an ESR beyond the record's tgδ (`capacity_uF` its Capacity
// where that is a number), then, when `undated`, those of a frequency field
// the table lacks.
void OptionalFaultsOf(const CatalogRule& rule, size_t r, const std::vector<std::optional<OptionalValue>>& values,
                      std::optional<double> capacity_uF, bool own, bool undated,
                      std::vector<OptionalFieldFault>& faults) {
  auto index_of = [&](const char* name) { return OptionalIndex(rule, name); };
  for (size_t i = 0; own && i < rule.optional_fields.size(); ++i) {
    const OptionalField& field = rule.optional_fields[i];
    if (!values[i]) continue;
    const OptionalValue& v = *values[i];
    const std::string own_fault = field.text ? WordFault(field, v) : NumberFault(field, v);
    if (!own_fault.empty()) {
      faults.push_back({r, field.name, own_fault});
      continue;
    }
    if (!field.qualifies || v.given) continue;
    const int dated = index_of(field.qualifies);
    if (dated < 0 || !values[dated]) continue;
    const OptionalValue& d = *values[dated];
    if (d.given && d.number && d.value > 0)
      faults.push_back({r, field.name,
                        std::string(field.qualifies) + " " + d.text + " is given, but " + field.name +
                            ", the frequency it holds at, is not positive"});
  }
  if (own)
    if (auto fault = EsrBeyondTanDelta(rule, values, capacity_uF)) faults.push_back({r, "ESR", *fault});
  // A frequency field the table lacks altogether leaves every value it would
  // date undated.
  for (size_t i = 0; undated && i < rule.optional_fields.size(); ++i) {
    const OptionalField& field = rule.optional_fields[i];
    if (!field.qualifies || values[i]) continue;
    const int dated = index_of(field.qualifies);
    if (dated < 0 || !values[dated]) continue;
    const OptionalValue& d = *values[dated];
    if (d.given && d.number && d.value > 0)
      faults.push_back({r, field.name,
                        std::string(field.qualifies) + " " + d.text + " is given, but the table has no field " +
                            field.name + ", the frequency it holds at"});
  }
}

}  // namespace

std::vector<FieldSpec> RuleFields(const CsvTable& csv, const CatalogRule* rule) {
  std::vector<FieldSpec> fields = InferFields(csv);
  if (!rule) return fields;
  for (FieldSpec& field : fields)
    for (const OptionalField& optional : rule->optional_fields)
      if (::strcasecmp(field.name.c_str(), optional.name) == 0) field.text = optional.text;
  return fields;
}

std::vector<OptionalFieldFault> FindOptionalFieldFaults(const CatalogRule& rule, const CatalogTable& table) {
  std::vector<OptionalFieldFault> faults;
  std::vector<int> columns;
  for (const OptionalField& field : rule.optional_fields) columns.push_back(ColumnIndex(table, field.name));
  std::vector<std::optional<OptionalValue>> values(columns.size());
  const int capacity = ColumnIndex(table, kCapacityField);
  for (bool undated : {false, true}) {
    for (size_t r = 0; r < table.records; ++r) {
      for (size_t i = 0; i < columns.size(); ++i)
        values[i] = columns[i] < 0 ? std::nullopt : std::optional(ValueAt(table.columns[columns[i]], r));
      std::optional<double> capacity_uF;
      if (capacity >= 0 && table.columns[capacity].valid[r]) capacity_uF = table.columns[capacity].numbers[r];
      OptionalFaultsOf(rule, r, values, capacity_uF, !undated, undated, faults);
    }
  }
  return faults;
}

CsvOptionalFields::CsvOptionalFields(const CatalogRule& rule, const std::vector<std::string>& header,
                                     const std::vector<bool>& text_columns)
    : rule_(rule) {
  for (const OptionalField& field : rule.optional_fields) {
    int column = -1;
    for (size_t f = 0; f < header.size() && column < 0; ++f)
      if (::strcasecmp(header[f].c_str(), field.name) == 0) column = static_cast<int>(f);
    columns_.push_back(column);
    text_.push_back(column >= 0 && (field.text || text_columns[column]));
  }
  for (size_t f = 0; f < header.size(); ++f)
    if (::strcasecmp(header[f].c_str(), kCapacityField) == 0) capacity_column_ = static_cast<int>(f);
}

std::optional<OptionalFieldFault> CsvOptionalFields::FirstFault(const std::vector<std::string_view>& record,
                                                                size_t r) const {
  bool any = false;
  for (int c : columns_) any = any || c >= 0;
  if (!any) return std::nullopt;
  std::vector<std::optional<OptionalValue>> values(columns_.size());
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i] >= 0) values[i] = CsvOptionalValue(record[columns_[i]], text_[i]);
  std::optional<double> capacity_uF;
  double capacity = 0;
  if (capacity_column_ >= 0 && ParseNumber(record[capacity_column_], &capacity)) capacity_uF = capacity;
  std::vector<OptionalFieldFault> faults;
  OptionalFaultsOf(rule_, r, values, capacity_uF, true, true, faults);
  if (faults.empty()) return std::nullopt;
  return faults.front();
}

void ClearOptionalZeros(const CatalogRule& rule, CatalogTable& table) {
  for (const OptionalField& field : rule.optional_fields) {
    const int index = ColumnIndex(table, field.name);
    if (index < 0 || table.columns[index].is_text) continue;
    CatalogColumn& column = table.columns[index];
    for (size_t r = 0; r < table.records; ++r)
      if (column.valid[r] && column.numbers[r] == 0) column.valid[r] = 0;
  }
}

const CatalogRule* RuleForFile(const std::string& path) {
  const std::string name = BaseName(path);
  for (const CatalogRule& rule : ProgramCatalogRules())
    if (::strcasecmp(name.c_str(), rule.component) == 0) return &rule;
  return nullptr;
}

const CatalogRule* RuleForTable(const std::string& path) {
  constexpr int kMaxLinks = 40;  // as the system follows them, no further
  const CatalogRule* found = RuleForFile(path);
  std::string name = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
    if (length < 0) break;  // writing the table tells why
    target.resize(static_cast<size_t>(length));
    name = target.front() == '/' ? target : name.substr(0, name.rfind('/') + 1) + target;
    const CatalogRule* rule = RuleForFile(name);
    if (rule && found && rule != found)
      throw ToolError(path + ": a symbolic link to " + name + "; the program would read the one table as both " +
                      found->component + " and " + rule->component);
    if (rule) found = rule;
  }
  return found;
}

OrderCheck::OrderCheck(std::string file, std::string field) : file_(std::move(file)), field_(std::move(field)) {}

std::optional<std::string> OrderCheck::Next(std::string_view cell, size_t line, const std::string& type_name) {
  double value = 0;  // an empty value reads as 0
  const size_t record = ++records_;
  if (cell.find_first_not_of(" \t") != std::string_view::npos && !ParseNumber(cell, &value))
    return file_ + ": line " + std::to_string(line) + ", " + RecordLabel(record, type_name) + ": " + field_ + " '" +
           std::string(cell) + "' is not a number, and the records are sorted by it";
  if (record > 1 && value < previous_)
    return file_ + ": line " + std::to_string(line) + ", " + RecordLabel(record, type_name) +
           ", is out of order: " + field_ + " " + Describe(value) + " is less than " + Describe(previous_) +
           " in the record before; the records must be sorted ascending by " + field_;
  previous_ = value;
  return std::nullopt;
}

int TypeNameField(const std::vector<std::string>& header) {
  int type_field = -1;
  for (size_t f = 0; f < header.size(); ++f)
    if (::strcasecmp(header[f].c_str(), "TypeSize") == 0 || ::strcasecmp(header[f].c_str(), "Type") == 0)
      type_field = static_cast<int>(f);
  return type_field;
}

std::optional<std::string> FindOrderFault(const CsvTable& csv, size_t field) {
  const int type_field = TypeNameField(csv.header);
  OrderCheck order(csv.name, csv.header[field]);
  for (size_t r = 0; r < csv.rows.size(); ++r)
    if (auto fault = order.Next(csv.rows[r][field], csv.lines[r], type_field < 0 ? "" : csv.rows[r][type_field]))
      return fault;
  return std::nullopt;
}

namespace {

// One message per field, naming its first wrong record and how many are wrong.
template <typename Fault>
void ReportByField(const std::vector<Fault>& faults, const std::string& who, const CatalogTable& table,
                   const CatalogRule& rule, std::vector<std::string>& problems) {
  const int type_column = rule.type_field ? ColumnIndex(table, rule.type_field) : -1;
  std::map<std::string, std::pair<const Fault*, size_t>> by_field;
  std::vector<std::string> order;
  for (const Fault& fault : faults) {
    auto [at, added] = by_field.try_emplace(fault.field, &fault, 0);
    if (added) order.push_back(fault.field);
    ++at->second.second;
  }
  for (const std::string& field : order) {
    const auto& [fault, count] = by_field.at(field);
    const std::string type_name =
        type_column < 0 || !table.columns[type_column].is_text ? "" : table.columns[type_column].texts[fault->record];
    std::string message = who + ": " + RecordLabel(fault->record + 1, type_name) + ": " + fault->detail;
    if (count > 1) message += " (" + std::to_string(count) + " records are wrong in " + field + ")";
    problems.push_back(message);
  }
}

struct RecordFault {
  size_t record;
  std::string field;
  std::string detail;
};

// The value rules over a whole table. Values that are no numbers are told by
// the reading of the fields already.
std::vector<RecordFault> FindTableValueFaults(const CatalogRule& rule, const CatalogTable& table) {
  std::vector<RecordFault> faults;
  std::vector<int> columns;
  for (const char* field : rule.number_fields) columns.push_back(ColumnIndex(table, field));
  std::vector<FieldValue> values(columns.size());
  for (size_t r = 0; r < table.records; ++r) {
    for (size_t f = 0; f < columns.size(); ++f) {
      FieldValue& v = values[f];
      v = FieldValue{};
      if (columns[f] < 0) continue;
      const CatalogColumn& column = table.columns[columns[f]];
      if (column.is_text && column.texts[r].find_first_not_of(" \t") == std::string::npos) {
        v.state = FieldValue::kEmpty;
      } else if (column.valid[r]) {
        v.state = FieldValue::kNumber;
        v.number = column.numbers[r];
      } else {
        v.state = FieldValue::kNotANumber;
      }
    }
    for (const ValueFault& fault : FindValueFaults(rule, values.data()))
      if (!fault.not_a_number) faults.push_back({r, fault.field, fault.detail});
  }
  return faults;
}

// A number of a field the value rules accept, or none.
std::optional<double> Accepted(const CatalogRule& rule, const CatalogTable& table, size_t record, const char* field) {
  const int column = ColumnIndex(table, field);
  if (column < 0 || !table.columns[column].valid[record]) return std::nullopt;
  const double value = table.columns[column].numbers[record];
  for (const ValueRange& range : ValueRanges(rule))
    if (::strcasecmp(range.field, field) == 0 && !InRange(range, value)) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string> CheckCatalogFolder(const std::string& folder) {
  return CheckCatalogs(ParadoxLoader(), folder.empty() || folder.back() == '/' ? folder : folder + "/");
}

namespace {

// The columns of the rule's number fields, in its order (-1: missing), each
// missing field, and the type field, told as faults.
std::vector<int> FindNumberFields(const Catalog& catalog, const CatalogRule& rule, const std::string& who,
                                  std::vector<std::string>& problems) {
  std::vector<int> numbers;
  for (const char* field : rule.number_fields) {
    const int index = catalog.FieldIndex(field);
    if (index < 0) problems.push_back(who + ": Field '" + field + "' not found");
    numbers.push_back(index);
  }
  return numbers;
}

// One message per field for values that are no numbers, with their count:
// a whole column of them is one fault, not hundreds. A record out of order by
// the sort field is told once, before them.
void CheckRecordNumbers(Catalog& catalog, const CatalogRule& rule, const std::vector<int>& numbers, int type_index,
                        const std::string& who, std::vector<std::string>& problems) {
  std::vector<size_t> bad(numbers.size(), 0);
  std::vector<std::string> first_bad(numbers.size());
  const int sort_index = catalog.FieldIndex(rule.sort_field);
  bool order_reported = false;
  Real previous = 0;
  size_t record = 0;
  for (catalog.First(); !catalog.Eof(); catalog.Next()) {
    ++record;
    for (size_t f = 0; f < numbers.size(); ++f) {
      if (numbers[f] < 0) continue;
      try {
        const Real value = catalog.RealAt(numbers[f]);
        if (numbers[f] == sort_index && !order_reported) {
          if (record > 1 && value < previous) {
            const std::string type_name = type_index < 0 ? "" : catalog.TextAt(type_index);
            problems.push_back(who + ": " + RecordLabel(record, type_name) + " is out of order: " + rule.sort_field +
                               " " + Describe(static_cast<double>(value)) + " is less than " +
                               Describe(static_cast<double>(previous)) +
                               " in the record before; the records must be sorted ascending by " + rule.sort_field);
            order_reported = true;
          }
          previous = value;
        }
      } catch (const CalcError& e) {
        if (bad[f]++ == 0) first_bad[f] = WithoutComponent(e.what(), rule.component);
        if (numbers[f] == sort_index) order_reported = true;  // no order without numbers
      }
    }
  }
  for (size_t f = 0; f < numbers.size(); ++f) {
    if (bad[f] == 0) continue;
    std::string message = who + ": " + first_bad[f];
    if (bad[f] > 1) message += " (" + std::to_string(bad[f]) + " records in this field hold no number)";
    problems.push_back(message);
  }
}

// One catalogue's faults, read through the program's own reader and then as a
// table; the table, for the rules that join catalogues, unless unreadable.
std::optional<CatalogTable> CheckCatalog(const Catalog::Loader& loader, const std::string& prefix,
                                         const CatalogRule& rule, const std::string& who,
                                         std::vector<std::string>& problems) {
  Catalog catalog(rule.component, loader);
  catalog.SetTableName(prefix + rule.file);
  try {
    catalog.Open();
  } catch (const std::exception& e) {
    problems.push_back(who + ": " + e.what());
    return std::nullopt;
  }
  if (catalog.RecordCount() == 0) problems.push_back(who + ": the table has no records");
  const std::vector<int> numbers = FindNumberFields(catalog, rule, who, problems);
  const int type_index = rule.type_field ? catalog.FieldIndex(rule.type_field) : -1;
  if (rule.type_field && type_index < 0) problems.push_back(who + ": Field '" + rule.type_field + "' not found");
  CheckRecordNumbers(catalog, rule, numbers, type_index, who, problems);
  catalog.Close();

  CatalogTable table;
  try {
    table = loader(prefix + rule.file);
  } catch (const std::exception&) {
    return std::nullopt;  // the open above has said why
  }
  // Values the design cannot use, then the optional fields': one message per
  // field, naming its first wrong record.
  ReportByField(FindTableValueFaults(rule, table), who, table, rule, problems);
  ReportByField(FindOptionalFieldFaults(rule, table), who, table, rule, problems);
  return table;
}

// The thickest wire's insulated diameter the value rules accept, and its record.
struct ThickestWire {
  std::optional<double> iso_diam;
  size_t record = 0;
};

ThickestWire FindThickestWire(const CatalogRule& wire_rule, const CatalogTable& wires) {
  ThickestWire thickest;
  for (size_t r = 0; r < wires.records; ++r) {
    const std::optional<double> iso = Accepted(wire_rule, wires, r, "Iso_Diam");
    if (iso && (!thickest.iso_diam || *iso > *thickest.iso_diam)) thickest.iso_diam = iso, thickest.record = r;
  }
  return thickest;
}

// The cores of one table whose window cannot take one turn of the thickest wire.
std::vector<RecordFault> FindNarrowWindows(bool steel, const CatalogRule& rule, const CatalogTable& cores,
                                           double thickest, size_t thickest_record) {
  const char* window = steel ? "Size_h" : "Size_d";
  std::vector<RecordFault> faults;
  for (size_t r = 0; r < cores.records; ++r) {
    const std::optional<double> size = Accepted(rule, cores, r, window);
    if (size && !LayerTakesATurn(steel, *size, thickest))
      faults.push_back({r, window,
                        std::string(window) + " " + Describe(*size) +
                            " leaves no room for one turn of the thickest wire, Iso_Diam " + Describe(thickest) +
                            " mm in Wires record " + std::to_string(thickest_record + 1) +
                            (steel ? ", beside the 2 mm of the coil former" : ", on the circle a layer takes")});
  }
  return faults;
}

// Every wire may be wound on every core: the thickest must fit one turn in
// a layer of each.
void CheckThickestWireFits(const std::vector<CatalogRule>& rules,
                           const std::vector<std::optional<CatalogTable>>& tables, const std::vector<std::string>& whos,
                           std::vector<std::string>& problems) {
  if (!tables[2]) return;
  const ThickestWire thickest = FindThickestWire(rules[2], *tables[2]);
  for (size_t k : {size_t{0}, size_t{1}}) {
    if (!thickest.iso_diam || !tables[k]) continue;
    ReportByField(FindNarrowWindows(k == 0, rules[k], *tables[k], *thickest.iso_diam, thickest.record), whos[k],
                  *tables[k], rules[k], problems);
  }
}

}  // namespace

std::vector<std::string> CheckCatalogs(const Catalog::Loader& loader, const std::string& prefix) {
  std::vector<std::string> problems;
  const auto& rules = ProgramCatalogRules();
  // The tables as read, for the rules that join them; none where unreadable.
  std::vector<std::optional<CatalogTable>> tables(rules.size());
  std::vector<std::string> whos(rules.size());
  for (size_t k = 0; k < rules.size(); ++k) {
    whos[k] = std::string(rules[k].component) + " (" + prefix + rules[k].file + ")";
    tables[k] = CheckCatalog(loader, prefix, rules[k], whos[k], problems);
  }
  CheckThickestWireFits(rules, tables, whos, problems);
  return problems;
}

}  // namespace lcf::tool
