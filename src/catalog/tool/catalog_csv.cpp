#include "catalog_csv.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace lcf::tool {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool IsTypeName(const std::string& field) {
  return ::strcasecmp(field.c_str(), "TypeSize") == 0 || ::strcasecmp(field.c_str(), "Type") == 0;
}

}  // namespace

CsvTable ParseCsv(std::string_view text, const std::string& name) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  CsvTable table;
  table.name = name;
  std::vector<std::vector<std::string>> records;
  std::vector<size_t> starts;

  size_t line = 1;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    std::vector<std::string> record;
    const size_t record_line = line;
    while (true) {  // one field
      std::string field;
      if (i < n && text[i] == '"') {
        ++i;
        while (true) {
          if (i >= n) throw ToolError(name + ": line " + std::to_string(record_line) + ": a quote is not closed");
          if (text[i] == '"') {
            if (i + 1 < n && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (text[i] == '\n') ++line;
          field += text[i++];
        }
        if (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
          throw ToolError(name + ": line " + std::to_string(line) + ": text after a closing quote");
      } else {
        while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
          if (text[i] == '"') throw ToolError(name + ": line " + std::to_string(line) + ": a quote inside an unquoted value");
          field += text[i++];
        }
      }
      record.push_back(std::move(field));
      if (i < n && text[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i;
    ++line;
    // A blank line (a single empty field) separates nothing and is skipped.
    if (record.size() == 1 && record[0].empty()) continue;
    records.push_back(std::move(record));
    starts.push_back(record_line);
  }

  if (records.empty()) throw ToolError(name + ": no header line");
  table.header = std::move(records[0]);
  for (size_t f = 0; f < table.header.size(); ++f) {
    const std::string field(Trim(table.header[f]));
    if (field.empty()) throw ToolError(name + ": field " + std::to_string(f + 1) + " of the header has no name");
    for (size_t g = 0; g < f; ++g)
      if (::strcasecmp(table.header[g].c_str(), field.c_str()) == 0)
        throw ToolError(name + ": the field '" + field + "' appears twice in the header");
    table.header[f] = field;
  }
  for (size_t r = 1; r < records.size(); ++r) {
    if (records[r].size() != table.header.size())
      throw ToolError(name + ": line " + std::to_string(starts[r]) + " has " + std::to_string(records[r].size()) +
                      " values for " + std::to_string(table.header.size()) + " fields");
    table.rows.push_back(std::move(records[r]));
    table.lines.push_back(starts[r]);
  }
  return table;
}

CsvTable ReadCsvFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError(path + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ToolError(path + ": cannot be read");
  return ParseCsv(text.str(), path);
}

bool ParseNumber(std::string_view text, double* value) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // from_chars alone would also take "inf" and "nan".
  size_t k = text.empty() || text.front() != '-' ? 0 : 1;
  bool digits = false;
  while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k, digits = true;
  if (k < text.size() && text[k] == '.') {
    ++k;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k, digits = true;
  }
  if (!digits) return false;
  if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
    ++k;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    const size_t exponent = k;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
    if (k == exponent) return false;
  }
  if (k != text.size()) return false;
  double parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  *value = parsed;
  return true;
}

std::vector<FieldSpec> InferFields(const CsvTable& csv) {
  std::vector<FieldSpec> fields;
  for (size_t f = 0; f < csv.header.size(); ++f) {
    FieldSpec spec{csv.header[f], IsTypeName(csv.header[f])};
    for (const auto& row : csv.rows) {
      double unused;
      if (spec.text) break;
      if (!Trim(row[f]).empty() && !ParseNumber(row[f], &unused)) spec.text = true;
    }
    fields.push_back(std::move(spec));
  }
  return fields;
}

CatalogTable ToCatalogTable(const CsvTable& csv) {
  const std::vector<FieldSpec> fields = InferFields(csv);
  CatalogTable table;
  table.records = csv.rows.size();
  for (size_t f = 0; f < fields.size(); ++f) {
    CatalogColumn column;
    column.name = fields[f].name;
    column.is_text = fields[f].text;
    for (const auto& row : csv.rows) {
      double value = 0;
      const bool number = Trim(row[f]).empty() || ParseNumber(row[f], &value);
      column.numbers.push_back(value);
      column.valid.push_back(number);
      if (column.is_text) column.texts.push_back(row[f]);
    }
    table.columns.push_back(std::move(column));
  }
  return table;
}

std::string FormatNumber(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

namespace {

std::string Quoted(const std::string& s) {
  const bool plain = s.find_first_of(",\"\r\n") == std::string::npos && Trim(s).size() == s.size();
  if (plain) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

}  // namespace

std::string FormatCsv(const CatalogTable& table) {
  std::string out;
  for (size_t f = 0; f < table.columns.size(); ++f) out += (f ? "," : "") + Quoted(table.columns[f].name);
  out += '\n';
  for (size_t r = 0; r < table.records; ++r) {
    for (size_t f = 0; f < table.columns.size(); ++f) {
      const CatalogColumn& column = table.columns[f];
      if (f) out += ',';
      if (column.is_text)
        out += Quoted(column.texts[r]);
      else if (column.valid[r])
        out += FormatNumber(column.numbers[r]);
    }
    out += '\n';
  }
  return out;
}

}  // namespace lcf::tool
