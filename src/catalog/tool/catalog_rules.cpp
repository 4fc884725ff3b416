#include "catalog_rules.h"

#include <strings.h>

#include "catalog_files.h"

namespace lcf::tool {
namespace {

std::string BaseName(const std::string& path) {
  std::string name = path.substr(path.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string Describe(double value) { return FormatNumber(value); }

// The text that names a record in messages: its type name when the table has one.
std::string RecordLabel(size_t record, const std::string& type_name) {
  std::string label = "record " + std::to_string(record);
  if (!type_name.empty()) label += " (" + type_name + ")";
  return label;
}

// The engine's messages begin with the catalogue's name, which ours already give.
std::string WithoutComponent(const std::string& message, const std::string& component) {
  const std::string prefix = component + ": ";
  return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
}

}  // namespace

const std::vector<CatalogRule>& ProgramCatalogRules() {
  static const std::vector<CatalogRule> rules = {
      {"S_Core", "S_Core.Db", "Gst",
       {"Gst", "ScSo", "Lc", "Size_a", "Size_b", "Size_c", "Size_h", "Size_cc", "Size_hh"}, "TypeSize"},
      {"F_Core", "F_Core.Db", "Gst", {"Gst", "ScSo", "Lc", "Size_a", "Size_b", "Size_d", "Size_dd"}, "TypeSize"},
      {"Wires", "Wires.Db", "Section", {"Section", "Diam", "Iso_Diam", "G1m"}, nullptr},
      {"Cap", "Cap.Db", "Capacity", {"Capacity", "Voltage", "Mass"}, "Type"},
  };
  return rules;
}

const CatalogRule* RuleForFile(const std::string& path) {
  const std::string name = BaseName(path);
  for (const CatalogRule& rule : ProgramCatalogRules())
    if (::strcasecmp(name.c_str(), rule.component) == 0) return &rule;
  return nullptr;
}

std::optional<std::string> FindOrderFault(const CsvTable& csv, size_t field) {
  int type_field = -1;
  for (size_t f = 0; f < csv.header.size(); ++f)
    if (::strcasecmp(csv.header[f].c_str(), "TypeSize") == 0 || ::strcasecmp(csv.header[f].c_str(), "Type") == 0)
      type_field = static_cast<int>(f);
  const std::string& name = csv.header[field];
  double previous = 0;
  for (size_t r = 0; r < csv.rows.size(); ++r) {
    double value = 0;  // an empty value reads as 0
    const std::string& cell = csv.rows[r][field];
    if (cell.find_first_not_of(" \t") != std::string::npos && !ParseNumber(cell, &value))
      return csv.name + ": line " + std::to_string(csv.lines[r]) + ", " +
             RecordLabel(r + 1, type_field < 0 ? "" : csv.rows[r][type_field]) + ": " + name + " '" + cell +
             "' is not a number, and the records are sorted by it";
    if (r > 0 && value < previous)
      return csv.name + ": line " + std::to_string(csv.lines[r]) + ", " +
             RecordLabel(r + 1, type_field < 0 ? "" : csv.rows[r][type_field]) + ", is out of order: " + name +
             " " + Describe(value) + " is less than " + Describe(previous) +
             " in the record before; the records must be sorted ascending by " + name;
    previous = value;
  }
  return std::nullopt;
}

std::vector<std::string> CheckCatalogFolder(const std::string& folder) {
  std::vector<std::string> problems;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  ProgramCatalogs catalogs;
  Catalog* by_rule[] = {&catalogs.s_core, &catalogs.f_core, &catalogs.wires, &catalogs.cap};
  const auto& rules = ProgramCatalogRules();
  for (size_t k = 0; k < rules.size(); ++k) {
    const CatalogRule& rule = rules[k];
    Catalog& catalog = *by_rule[k];
    const std::string who = std::string(rule.component) + " (" + prefix + rule.file + ")";
    catalog.SetTableName(prefix + rule.file);
    try {
      catalog.Open();
    } catch (const std::exception& e) {
      problems.push_back(who + ": " + e.what());
      continue;
    }
    if (catalog.RecordCount() == 0) problems.push_back(who + ": the table has no records");

    std::vector<int> numbers;
    for (const char* field : rule.number_fields) {
      const int index = catalog.FieldIndex(field);
      if (index < 0) problems.push_back(who + ": Field '" + field + "' not found");
      numbers.push_back(index);
    }
    const int type_index = rule.type_field ? catalog.FieldIndex(rule.type_field) : -1;
    if (rule.type_field && type_index < 0) problems.push_back(who + ": Field '" + rule.type_field + "' not found");

    // One message per field for values that are no numbers, with their count:
    // a whole column of them is one fault, not hundreds.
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
              problems.push_back(who + ": " + RecordLabel(record, type_name) + " is out of order: " +
                                 rule.sort_field + " " + Describe(static_cast<double>(value)) + " is less than " +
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
    catalog.Close();
  }
  return problems;
}

}  // namespace lcf::tool
