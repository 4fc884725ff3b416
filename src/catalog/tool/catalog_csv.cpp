#include "catalog/tool/catalog_csv.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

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

CsvReader::CsvReader(std::string_view text, std::string name) : text_(text), name_(std::move(name)) {
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
}

bool CsvReader::Next(std::vector<std::string_view>& record) {
  const std::string_view text = text_;
  const size_t n = text.size();
  size_t i = pos_;
  while (i < n) {
    record.clear();
    size_t escaped = 0;  // values of this record kept in unquoted_
    record_line_ = line_;
    while (true) {  // one value
      if (i < n && text[i] == '"') {
        const size_t start = ++i;
        bool doubled = false;
        while (true) {
          if (i >= n) throw ToolError(name_ + ": line " + std::to_string(record_line_) + ": a quote is not closed");
          const char c = text[i];
          if (c == '"') {
            if (i + 1 < n && text[i + 1] == '"') {
              doubled = true;
              i += 2;
              continue;
            }
            break;
          }
          if (c == '\n') ++line_;
          ++i;
        }
        std::string_view value = text.substr(start, i - start);
        ++i;  // the closing quote
        if (doubled) {
          if (unquoted_.size() <= escaped) unquoted_.emplace_back();
          std::string& out = unquoted_[escaped++];
          out.clear();
          for (size_t k = 0; k < value.size(); ++k) {
            out += value[k];
            if (value[k] == '"') ++k;
          }
          value = out;
        }
        record.push_back(value);
        if (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
          throw ToolError(name_ + ": line " + std::to_string(line_) + ": text after a closing quote");
      } else {
        const size_t start = i;
        while (i < n) {
          const char c = text[i];
          if (c == ',' || c == '\r' || c == '\n') break;
          if (c == '"')
            throw ToolError(name_ + ": line " + std::to_string(line_) + ": a quote inside an unquoted value");
          ++i;
        }
        record.push_back(text.substr(start, i - start));
      }
      if (i < n && text[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i;
    ++line_;
    // A blank line (a single empty value) separates nothing and is skipped.
    if (record.size() == 1 && record[0].empty()) continue;
    pos_ = i;
    return true;
  }
  pos_ = i;
  return false;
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

std::string FormatCsv(const CsvTable& csv) {
  std::string out;
  auto line = [&out](const std::vector<std::string>& values) {
    for (size_t f = 0; f < values.size(); ++f) out += (f ? "," : "") + Quoted(values[f]);
    out += '\n';
  };
  line(csv.header);
  for (const std::vector<std::string>& row : csv.rows) line(row);
  return out;
}

}  // namespace lcf::tool
