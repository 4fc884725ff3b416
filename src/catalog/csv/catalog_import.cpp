#include "catalog/csv/catalog_import.h"

#include <strings.h>

#include <cstring>
#include <optional>

#include "base/atomic_file.h"
#include "catalog/csv/catalog_csv.h"
#include "catalog/rules/catalog_rules.h"
#include "catalog/rules/catalog_values.h"
#include "catalog/paradox/paradox_writer.h"

namespace lcf::tool {
namespace {

bool Blank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

std::string Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

bool IsTypeName(const std::string& field) {
  return ::strcasecmp(field.c_str(), "TypeSize") == 0 || ::strcasecmp(field.c_str(), "Type") == 0;
}

// The header and the records after it, read once more from the start.
class Pass {
 public:
  Pass(std::string_view text, const std::string& name) : reader_(text, name) { reader_.Next(record_); }
  bool Next() { return reader_.Next(record_); }
  const std::vector<std::string_view>& record() const { return record_; }
  size_t line() const { return reader_.line(); }

 private:
  CsvReader reader_;
  std::vector<std::string_view> record_;
};

// What the first pass learns: the header as written, which fields hold
// numbers only, how many records follow, and the first ragged row.
struct CsvScan {
  std::vector<std::string> raw_header;
  std::vector<bool> inferred_text;
  size_t records = 0;
  std::string ragged;
};

// The first pass: the text's syntax, the header, the rows' widths, and which
// fields hold numbers only. Errors of the text come first, as ParseCsv gives them.
CsvScan ScanCsv(std::string_view text, const std::string& csv_path) {
  CsvReader reader(text, csv_path);
  std::vector<std::string_view> record;
  if (!reader.Next(record)) throw ToolError(csv_path + ": no header line");
  CsvScan scan;
  scan.raw_header.assign(record.begin(), record.end());
  const size_t width = scan.raw_header.size();
  scan.inferred_text.resize(width);
  for (size_t f = 0; f < width; ++f) scan.inferred_text[f] = IsTypeName(Trimmed(scan.raw_header[f]));
  while (reader.Next(record)) {
    ++scan.records;
    if (record.size() != width) {
      if (scan.ragged.empty()) scan.ragged = RaggedRowMessage(csv_path, reader.line(), record.size(), width);
      continue;
    }
    for (size_t f = 0; f < width; ++f) {
      double unused;
      if (!scan.inferred_text[f] && !Blank(record[f]) && !ParseNumber(record[f], &unused)) scan.inferred_text[f] = true;
    }
  }
  return scan;
}

// The table's fields, the columns of the rule's number fields in the rule's
// order, and the field the records are sorted by (-1: none).
struct TableLayout {
  std::vector<FieldSpec> fields;
  std::vector<int> rule_columns;
  int sort_index = -1;
};

int FindField(const std::vector<FieldSpec>& fields, const std::string& name) {
  for (size_t f = 0; f < fields.size(); ++f)
    if (::strcasecmp(fields[f].name.c_str(), name.c_str()) == 0) return static_cast<int>(f);
  return -1;
}

// The fields the program reads as numbers are numbers (a value that is none
// is refused later) and the optional ones take the type the design check
// reads. Gives the field the catalogue must be sorted by.
std::string ApplyRule(const CatalogRule& rule, const std::string& csv_path, const std::string& sort_option,
                      TableLayout& layout) {
  std::vector<FieldSpec>& fields = layout.fields;
  std::string missing;
  for (const char* name : rule.number_fields) {
    layout.rule_columns.push_back(FindField(fields, name));
    if (layout.rule_columns.back() < 0)
      missing += std::string(missing.empty() ? "" : ", ") + name;
    else
      fields[layout.rule_columns.back()].text = false;
  }
  if (rule.type_field && FindField(fields, rule.type_field) < 0)
    missing += std::string(missing.empty() ? "" : ", ") + rule.type_field;
  if (!missing.empty())
    throw ToolError(csv_path + ": lacks the fields that " + rule.component + " must have: " + missing);
  if (!sort_option.empty() && ::strcasecmp(sort_option.c_str(), rule.sort_field) != 0)
    throw ToolError(std::string(rule.component) + " is searched by " + rule.sort_field +
                    ", so it must be sorted by it, not by " + sort_option);
  for (const OptionalField& optional : rule.optional_fields)
    if (const int f = FindField(fields, optional.name); f >= 0) fields[f].text = optional.text;
  return rule.sort_field;
}

// The field named, or without a name the first number field.
int SortIndex(const std::vector<FieldSpec>& fields, const std::string& sort_field, const std::string& csv_path) {
  if (!sort_field.empty()) {
    const int index = FindField(fields, sort_field);
    if (index < 0) throw ToolError(csv_path + ": has no field '" + sort_field + "' to sort by");
    return index;
  }
  for (size_t f = 0; f < fields.size(); ++f)
    if (!fields[f].text) return static_cast<int>(f);
  return -1;
}

// The fields' types: as InferFields finds them, unless the rule says otherwise.
TableLayout LayOutTable(const std::vector<std::string>& header, const std::vector<bool>& inferred_text,
                        const CatalogRule* rule, const std::string& sort_option, const std::string& csv_path) {
  TableLayout layout;
  for (size_t f = 0; f < header.size(); ++f) layout.fields.push_back({header[f], static_cast<bool>(inferred_text[f])});
  std::string sort_field = sort_option;
  if (rule) sort_field = ApplyRule(*rule, csv_path, sort_option, layout);
  layout.sort_index = SortIndex(layout.fields, sort_field, csv_path);
  return layout;
}

std::vector<std::string> FieldNames1251(const std::vector<FieldSpec>& fields, const std::string& csv_path) {
  if (fields.size() > kMaxFields) throw ToolError(csv_path + ": more than 255 fields");
  std::vector<std::string> names_1251;
  for (const FieldSpec& field : fields) {
    names_1251.push_back(ToWindows1251(field.name, csv_path + ": field name"));
    if (names_1251.back().size() > kMaxFieldName)
      throw ToolError(csv_path + ": the field name '" + field.name + "' is longer than 25 characters");
  }
  return names_1251;
}

// Refuses a text the table cannot hold and widens its field to fit the rest.
void MeasureTextCells(const std::vector<std::string_view>& row, const std::vector<FieldSpec>& fields,
                      const std::string& where, std::vector<size_t>& widths) {
  for (size_t f = 0; f < fields.size(); ++f) {
    if (!fields[f].text) continue;
    const std::string cell = ToWindows1251(row[f], where + fields[f].name);
    if (cell.size() > kMaxAlpha) throw ToolError(where + fields[f].name + ": longer than 255 characters");
    if (std::memchr(cell.data(), '\0', cell.size()))
      throw ToolError(where + fields[f].name + ": holds a NUL character");
    widths[f] = std::max(widths[f], cell.size());
  }
}

void CheckNumberCells(const std::vector<std::string_view>& row, const std::vector<FieldSpec>& fields,
                      const std::string& where) {
  for (size_t f = 0; f < fields.size(); ++f) {
    double unused;
    if (!fields[f].text && !Blank(row[f]) && !ParseNumber(row[f], &unused))
      throw ToolError(where + fields[f].name + ": '" + std::string(row[f]) + "' is not a number");
  }
}

// The values the design or its check cannot use, refused at the first.
void CheckRuleValues(const CatalogRule& rule, const CsvOptionalFields& optional, const std::vector<int>& rule_columns,
                     const std::vector<std::string_view>& row, size_t r, const std::string& record_at) {
  std::vector<FieldValue> values(rule_columns.size());
  for (size_t k = 0; k < rule_columns.size(); ++k) values[k] = CsvValue(row[rule_columns[k]]);
  const std::vector<ValueFault> faults = FindValueFaults(rule, values.data());
  if (!faults.empty()) throw ToolError(record_at + faults.front().detail);
  if (auto fault = optional.FirstFault(row, r)) throw ToolError(record_at + fault->detail);
}

// The second pass: each record in turn, refused at its first fault: order,
// texts the table cannot hold, values the design or its check cannot use.
// Gives the width each field needs.
std::vector<size_t> CheckRecords(std::string_view text, const std::string& csv_path,
                                 const std::vector<std::string>& header, const std::vector<bool>& inferred_text,
                                 const TableLayout& layout, const CatalogRule* rule) {
  const std::vector<FieldSpec>& fields = layout.fields;
  const int type_field = TypeNameField(header);
  std::vector<size_t> widths(fields.size());
  for (size_t f = 0; f < fields.size(); ++f) widths[f] = fields[f].text ? 1 : 8;
  std::optional<OrderCheck> order;
  if (layout.sort_index >= 0) order.emplace(csv_path, header[layout.sort_index]);
  std::optional<CsvOptionalFields> optional;
  if (rule) optional.emplace(*rule, header, inferred_text);
  Pass pass(text, csv_path);
  for (size_t r = 0; pass.Next(); ++r) {
    const std::vector<std::string_view>& row = pass.record();
    const std::string type_name = type_field < 0 ? "" : std::string(row[type_field]);
    if (order)
      if (auto fault = order->Next(row[layout.sort_index], pass.line(), type_name)) throw ToolError(*fault);
    const std::string where = csv_path + ": line " + std::to_string(pass.line()) + ", field ";
    MeasureTextCells(row, fields, where, widths);
    if (rule)
      CheckRuleValues(*rule, *optional, layout.rule_columns, row, r,
                      csv_path + ": line " + std::to_string(pass.line()) + ", " + RecordLabel(r + 1, type_name) + ": ");
    CheckNumberCells(row, fields, where);
  }
  return widths;
}

// The third pass writes.
void WriteRecords(std::string_view text, const std::string& csv_path, const std::vector<FieldSpec>& fields,
                  ParadoxWriter& writer) {
  Pass pass(text, csv_path);
  std::vector<PxValue> px(fields.size());
  std::vector<std::string> encoded(fields.size());
  while (pass.Next()) {
    const std::vector<std::string_view>& row = pass.record();
    for (size_t f = 0; f < fields.size(); ++f) {
      PxValue& v = px[f];
      if (fields[f].text) {
        encoded[f] = ToWindows1251(row[f], csv_path);
        v.text = encoded[f];
      } else {
        v.blank = Blank(row[f]);
        v.number = 0;
        if (!v.blank) ParseNumber(row[f], &v.number);
      }
    }
    writer.Add(px);
  }
  writer.Finish();
}

}  // namespace

size_t ImportCsvFile(const std::string& csv_path, const std::string& table_path, const std::string& sort_option) {
  // The place is judged before the file is read: a device, a FIFO or a file
  // the user may not write is refused at once, not after a long read.
  std::optional<ReplacementFile> file;
  try {
    file.emplace(table_path);
  } catch (const ReplaceError& e) {
    throw ToolError(CannotWrite(table_path, e.what()));
  }
  const std::string text = ReadTextFile(csv_path);
  const size_t records = WriteCsvTable(text, csv_path, table_path, sort_option, *file);
  try {
    file->Commit();
  } catch (const ReplaceError& e) {
    throw ToolError(CannotWrite(table_path, e.what()));
  }
  return records;
}

size_t WriteCsvTable(std::string_view text, const std::string& csv_path, const std::string& table_path,
                     const std::string& sort_option, ReplacementFile& file) {
  const CatalogRule* rule = RuleForTable(table_path);
  const CsvScan scan = ScanCsv(text, csv_path);
  const std::vector<std::string> header =
      CheckHeader(std::vector<std::string_view>(scan.raw_header.begin(), scan.raw_header.end()), csv_path);
  if (!scan.ragged.empty()) throw ToolError(scan.ragged);
  const TableLayout layout = LayOutTable(header, scan.inferred_text, rule, sort_option, csv_path);
  const std::vector<std::string> names_1251 = FieldNames1251(layout.fields, csv_path);
  if (rule && scan.records == 0)
    throw ToolError(csv_path + ": has no records, and the program finds no part in an empty " + rule->component);
  const std::vector<size_t> widths = CheckRecords(text, csv_path, header, scan.inferred_text, layout, rule);
  try {
    ParadoxWriter writer(layout.fields, names_1251, widths, table_path, file);
    WriteRecords(text, csv_path, layout.fields, writer);
  } catch (const ReplaceError& e) {
    throw ToolError(CannotWrite(table_path, e.what()));
  }
  return scan.records;
}

}  // namespace lcf::tool
