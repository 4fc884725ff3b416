#include "catalog/csv/catalog_csv.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "base/number_format.h"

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

CsvReader::CsvReader(std::string_view text, std::string name) : reader_(text), name_(std::move(name)) {}

bool CsvReader::Next(std::vector<std::string_view>& record) {
  record.clear();
  if (!reader_.Next(record_)) return false;
  if (!record_.ok()) throw ToolError(name_ + ": " + record_.ErrorMessage());
  record.assign(record_.values.begin(), record_.values.end());
  return true;
}

std::vector<std::string> CheckHeader(const std::vector<std::string_view>& header, const std::string& name) {
  std::vector<std::string> fields;
  for (size_t f = 0; f < header.size(); ++f) {
    const std::string field(Trim(header[f]));
    if (field.empty()) throw ToolError(name + ": field " + std::to_string(f + 1) + " of the header has no name");
    for (size_t g = 0; g < f; ++g)
      if (::strcasecmp(fields[g].c_str(), field.c_str()) == 0)
        throw ToolError(name + ": the field '" + field + "' appears twice in the header");
    fields.push_back(field);
  }
  return fields;
}

std::string RaggedRowMessage(const std::string& name, size_t line, size_t values, size_t fields) {
  return name + ": line " + std::to_string(line) + " has " + std::to_string(values) + " values for " +
         std::to_string(fields) + " fields";
}

CsvTable ParseCsv(std::string_view text, const std::string& name) {
  CsvTable table;
  table.name = name;
  CsvReader reader(text, name);
  std::vector<std::string_view> record;
  std::vector<std::string_view> header;
  std::vector<std::string> header_copy;
  bool have_header = false;
  std::string ragged;  // the first row of the wrong width, reported after any error of the text itself
  while (reader.Next(record)) {
    if (!have_header) {
      for (std::string_view v : record) header_copy.emplace_back(v);
      have_header = true;
      continue;
    }
    if (ragged.empty() && record.size() != header_copy.size())
      ragged = RaggedRowMessage(name, reader.line(), record.size(), header_copy.size());
    table.rows.emplace_back(record.begin(), record.end());
    table.lines.push_back(reader.line());
  }
  if (!have_header) throw ToolError(name + ": no header line");
  for (const std::string& h : header_copy) header.push_back(h);
  table.header = CheckHeader(header, name);
  if (!ragged.empty()) throw ToolError(ragged);
  return table;
}

std::string ReadTextFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ToolError(path + ": cannot be opened: " + std::strerror(errno));
  std::string text;
  struct stat st;
  // One byte more than the file's size, so that the read that finds its end
  // needs no more room; a pipe's text doubles its room as it comes.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) text.resize(static_cast<size_t>(st.st_size) + 1);
  size_t used = 0;
  while (true) {
    if (text.size() == used) text.resize(std::max<size_t>(used * 2, 65536));
    const ssize_t got = ::read(fd, text.data() + used, text.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      throw ToolError(path + ": cannot be read: " + std::strerror(error));
    }
    if (got == 0) break;
    used += static_cast<size_t>(got);
  }
  ::close(fd);
  text.resize(used);
  return text;
}

CsvTable ReadCsvFile(const std::string& path) { return ParseCsv(ReadTextFile(path), path); }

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

std::string FormatNumber(double value) { return lcf::FormatNumber(value, NumberFormat{}); }

namespace {

// Spreadsheets strip blanks at the ends of an unquoted field.
const csv::WriteOptions kTableCsv{',', true};

}  // namespace

std::string FormatCsv(const CatalogTable& table) {
  std::string out;
  std::vector<std::string> values;
  for (const CatalogColumn& column : table.columns) values.push_back(column.name);
  csv::AppendRecord(out, values, kTableCsv);
  for (size_t r = 0; r < table.records; ++r) {
    for (size_t f = 0; f < table.columns.size(); ++f) {
      const CatalogColumn& column = table.columns[f];
      values[f] = column.is_text ? column.texts[r] : column.valid[r] ? FormatNumber(column.numbers[r]) : "";
    }
    csv::AppendRecord(out, values, kTableCsv);
  }
  return out;
}

std::string FormatCsv(const CsvTable& table) {
  std::string out;
  csv::AppendRecord(out, table.header, kTableCsv);
  for (const std::vector<std::string>& row : table.rows) csv::AppendRecord(out, row, kTableCsv);
  return out;
}

}  // namespace lcf::tool
