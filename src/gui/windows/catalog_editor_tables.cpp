#include "gui/windows/catalog_editor_tables.h"

#include <strings.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>

#include "catalog/paradox/catalog_files.h"
#include "catalog/paradox/paradox_table.h"
#include "catalog/csv/catalog_import.h"
#include "catalog/rules/catalog_values.h"
#include "catalog/paradox/paradox_writer.h"
#include "base/atomic_file.h"
#include "gui/widgets/catalog_fault_text.h"
#include "gui/widgets/catalog_fields.h"

namespace lcf {
namespace {

using tool::CatalogRule;
using tool::CsvTable;

std::string WithSlash(const std::string& folder) {
  return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

// The name of the rule's file in `folder` as the program finds it: in
// whatever letter case it lies there; else the usual name.
std::string FileNameIn(const std::string& folder, const CatalogRule& rule) {
  const std::string path = ResolveIgnoringCase(folder + rule.file);
  return path.substr(path.rfind('/') + 1);
}

// The bytes a file holds now, or none when there is no such file.
std::optional<std::string> CurrentBytes(const std::string& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  return tool::ReadTextFile(path);
}

// The sort field's value as the order rule reads it: an empty value is 0; a
// value that is no number sorts last (it is refused anyway).
double SortValue(const std::string& cell) {
  if (cell.find_first_not_of(" \t") == std::string::npos) return 0;
  double value = 0;
  return tool::ParseNumber(cell, &value) ? value : std::numeric_limits<double>::infinity();
}

// What follows "<record label>" in a tool message: the detail without the
// place, which the editor names its own way.
std::string DetailAfter(const std::string& message, const std::string& label) {
  size_t at = message.find(label);
  if (at == std::string::npos) return message;
  at += label.size();
  while (at < message.size() && (message[at] == ',' || message[at] == ':' || message[at] == ' ')) ++at;
  return message.substr(at);
}

QString Translated(const char* text) { return QCoreApplication::translate("CatalogTables", text); }

std::string CannotWrite(const std::string& path, const std::string& reason) {
  return Translated(QT_TRANSLATE_NOOP("CatalogTables", "%1: не удается записать: %2"))
      .arg(QString::fromStdString(path), QString::fromStdString(reason))
      .toStdString();
}

// A table written to its temporary file, to be put in place.
struct PendingTable {
  size_t table;
  std::string name, path;
  std::unique_ptr<ReplacementFile> file;
  std::optional<std::string> old_bytes;  // none: there was no such file
};

// Puts every written table in place; should one fail, gives those already
// replaced their old bytes back and throws SaveError.
void CommitAll(std::vector<PendingTable>& pending, const CatalogTables::CommitHook& before_commit) {
  for (size_t i = 0; i < pending.size(); ++i) {
    try {
      if (before_commit) before_commit(pending[i].path);
      pending[i].file->Commit();
    } catch (const std::exception& e) {
      std::string message = CannotWrite(pending[i].path, e.what());
      for (size_t j = 0; j < i; ++j) {
        try {
          if (pending[j].old_bytes)
            SaveFileAtomically(pending[j].path, *pending[j].old_bytes);
          else
            ::unlink(pending[j].path.c_str());
        } catch (const std::exception& undo) {
          message += '\n' + Translated(QT_TRANSLATE_NOOP("CatalogTables", "%1: не удалось вернуть прежнее содержимое: %2"))
                                .arg(QString::fromStdString(pending[j].path), QString::fromUtf8(undo.what()))
                                .toStdString();
        }
      }
      throw SaveError(message);
    }
  }
}

// What keeps a text from the table's code page and Alpha field, or null.
const char* TextFault(const std::string& text) {
  std::string bytes;
  try {
    bytes = tool::ToWindows1251(text, "");
  } catch (const tool::ToolError&) {
    return QT_TRANSLATE_NOOP("CatalogTables", "в тексте есть знак, которого нет в кодировке Windows-1251");
  }
  if (bytes.size() > tool::kMaxAlpha) return QT_TRANSLATE_NOOP("CatalogTables", "текст длиннее 255 знаков");
  if (bytes.find('\0') != std::string::npos) return QT_TRANSLATE_NOOP("CatalogTables", "в тексте есть нулевой знак");
  return nullptr;
}

// The faults of a table as a whole: a field the program reads missing, no rows.
std::vector<TableFault> WholeTableFaults(const EditedTable& table) {
  const CatalogRule& rule = *table.rule;
  std::vector<std::string> required(rule.number_fields.begin(), rule.number_fields.end());
  if (rule.type_field) required.push_back(rule.type_field);
  std::vector<TableFault> faults;
  for (const std::string& name : required)
    if (table.FieldIndex(name) < 0)
      faults.push_back({-1, -1,
                        Translated(QT_TRANSLATE_NOOP("CatalogTables", "%1: нет поля %2"))
                            .arg(TableTitle(rule), QString::fromStdString(name))
                            .toStdString()});
  if (table.csv.rows.empty())
    faults.push_back(
        {-1, -1,
         Translated(QT_TRANSLATE_NOOP("CatalogTables", "%1: в таблице нет строк, а в пустой таблице расчет не найдет детали"))
             .arg(TableTitle(rule))
             .toStdString()});
  return faults;
}

}  // namespace

int EditedTable::FieldIndex(const std::string& name) const {
  for (size_t f = 0; f < csv.header.size(); ++f)
    if (::strcasecmp(csv.header[f].c_str(), name.c_str()) == 0) return static_cast<int>(f);
  return -1;
}

bool EditedTable::NumberField(int field) const {
  if (!rule || field < 0 || static_cast<size_t>(field) >= csv.header.size()) return false;
  const char* name = csv.header[field].c_str();
  for (const char* number : rule->number_fields)
    if (::strcasecmp(name, number) == 0) return true;
  for (const tool::OptionalField& optional : rule->optional_fields)
    if (::strcasecmp(name, optional.name) == 0) return !optional.text;
  return false;
}

void CatalogTables::Load(const std::string& folder) {
  std::array<EditedTable, kCount> tables;
  const std::string place = WithSlash(folder);
  const auto& rules = tool::ProgramCatalogRules();
  for (size_t k = 0; k < kCount; ++k) {
    EditedTable& table = tables[k];
    table.rule = &rules[k];
    table.file_name = FileNameIn(place, rules[k]);
    CatalogTable read = ReadParadoxTable(place + table.file_name);
    // The same text lcfilter-catalog export gives.
    tool::ClearOptionalZeros(rules[k], read);
    table.csv = tool::ParseCsv(tool::FormatCsv(read), rules[k].file);
  }
  tables_ = std::move(tables);
  folder_ = place;
}

bool CatalogTables::Modified() const {
  return std::any_of(tables_.begin(), tables_.end(), [](const EditedTable& t) { return t.modified; });
}

namespace {

std::vector<bool> TextColumns(const CsvTable& csv) {
  std::vector<bool> text_columns;
  for (const tool::FieldSpec& spec : tool::InferFields(csv)) text_columns.push_back(spec.text);
  return text_columns;
}

// What the checks of every row of one table share, prepared once.
struct RowChecks {
  explicit RowChecks(const EditedTable& edited)
      : table(edited),
        rule(*edited.rule),
        csv(edited.csv),
        columns(NumberColumns(edited)),
        type_field(tool::TypeNameField(csv.header)),
        sort_field(edited.FieldIndex(rule.sort_field)),
        optional(rule, csv.header, TextColumns(csv)),
        values(columns.size()) {
    if (sort_field >= 0) order.emplace(rule.component, rule.sort_field);
  }

  static std::vector<int> NumberColumns(const EditedTable& edited) {
    std::vector<int> columns;
    for (const char* name : edited.rule->number_fields) columns.push_back(edited.FieldIndex(name));
    return columns;
  }

  const EditedTable& table;
  const CatalogRule& rule;
  const CsvTable& csv;
  const std::vector<int> columns;  // of the rule's number fields
  const int type_field;
  const int sort_field;
  const tool::CsvOptionalFields optional;
  std::optional<tool::OrderCheck> order;
  std::vector<tool::FieldValue> values;
};

// Adds the faults of row r, each message naming the row, its part and the field.
void AddRowFaults(RowChecks& checks, size_t r, char separator, std::vector<TableFault>& faults) {
  const CatalogRule& rule = checks.rule;
  const EditedTable& table = checks.table;
  const std::vector<std::string>& row = checks.csv.rows[r];
  const std::string type_name = checks.type_field < 0 ? "" : row[checks.type_field];
  QString where = Translated(QT_TRANSLATE_NOOP("CatalogTables", "%1, строка %2")).arg(TableTitle(rule)).arg(r + 1);
  if (!type_name.empty()) where += QStringLiteral(" (%1)").arg(QString::fromStdString(type_name));
  auto add = [&](int field, const std::string& detail) {
    QString message = where;
    if (field >= 0) message += QStringLiteral(", «%1»").arg(FieldTitle(rule, checks.csv.header[field]));
    message += QStringLiteral(": ") + ShownFault(rule, detail, separator);
    faults.push_back({static_cast<int>(r), field, message.toStdString()});
  };

  for (size_t i = 0; i < checks.columns.size(); ++i)
    checks.values[i] = checks.columns[i] < 0 ? tool::FieldValue{} : tool::CsvValue(row[checks.columns[i]]);
  for (const tool::ValueFault& fault : tool::FindValueFaults(rule, checks.values.data()))
    add(table.FieldIndex(fault.field), fault.detail);
  // A sort value that is no number is told once, by the value rules above.
  if (checks.order) {
    const std::string label = tool::RecordLabel(r + 1, type_name) + ", is out of order";
    const auto fault = checks.order->Next(row[checks.sort_field], r + 1, type_name);
    if (fault && fault->find(label) != std::string::npos)
      add(checks.sort_field, "out of order: " + DetailAfter(*fault, label));
  }
  if (auto fault = checks.optional.FirstFault(std::vector<std::string_view>(row.begin(), row.end()), r))
    add(table.FieldIndex(fault->field), fault->detail);
  for (size_t f = 0; f < row.size(); ++f)
    if (!table.NumberField(static_cast<int>(f)))
      if (const char* fault = TextFault(row[f])) add(static_cast<int>(f), Translated(fault).toStdString());
}

}  // namespace

std::vector<TableFault> CatalogTables::Faults(size_t k) const {
  std::vector<TableFault> faults = WholeTableFaults(tables_[k]);
  RowChecks checks(tables_[k]);
  for (size_t r = 0; r < checks.csv.rows.size(); ++r) AddRowFaults(checks, r, separator_, faults);
  return faults;
}

std::vector<std::string> CatalogTables::SaveFaults(const std::string& folder) const {
  const bool elsewhere = !folder.empty() && WithSlash(folder) != folder_;
  std::vector<std::string> messages;
  bool all_right = true;
  for (size_t k = 0; k < kCount; ++k) {
    const std::vector<TableFault> faults = Faults(k);
    all_right = all_right && faults.empty();
    if (elsewhere || tables_[k].modified)
      for (const TableFault& fault : faults) messages.push_back(fault.message);
  }
  if (!all_right || !Modified()) return messages;
  // The tables together, read as the program reads them.
  const Catalog::Loader loader = [this](const std::string& name) {
    const CatalogRule* rule = tool::RuleForFile(name);
    for (const EditedTable& table : tables_)
      if (table.rule == rule) return tool::ToCatalogTable(table.csv);
    throw std::runtime_error(name + ": no such table");
  };
  for (const std::string& fault : tool::CheckCatalogs(loader, folder_)) {
    // "S_Core (<folder>S_Core.Db): ..." names the table it is of.
    const CatalogRule* rule = tool::RuleForFile(fault.substr(0, fault.find(' ')));
    messages.push_back(
        rule ? (TableTitle(*rule) + QStringLiteral(": ") + ShownFault(*rule, fault, separator_)).toStdString() : fault);
  }
  return messages;
}

bool CatalogTables::InSearchOrder(size_t k) const {
  const EditedTable& table = tables_[k];
  const int field = table.FieldIndex(table.rule->sort_field);
  if (field < 0) return true;
  for (size_t r = 1; r < table.csv.rows.size(); ++r)
    if (SortValue(table.csv.rows[r][field]) < SortValue(table.csv.rows[r - 1][field])) return false;
  return true;
}

bool CatalogTables::SortForSearch(size_t k) {
  EditedTable& table = tables_[k];
  const int field = table.FieldIndex(table.rule->sort_field);
  if (field < 0 || InSearchOrder(k)) return false;
  std::stable_sort(table.csv.rows.begin(), table.csv.rows.end(),
                   [field](const std::vector<std::string>& a, const std::vector<std::string>& b) {
                     return SortValue(a[field]) < SortValue(b[field]);
                   });
  table.modified = true;
  return true;
}

void CatalogTables::ImportCsv(size_t k, const std::string& csv_path) {
  CsvTable csv = tool::ReadCsvFile(csv_path);
  csv.name = tables_[k].rule->file;
  tables_[k].csv = std::move(csv);
  tables_[k].modified = true;
}

std::string CatalogTables::ExportCsv(size_t k) const { return tool::FormatCsv(tables_[k].csv); }

namespace {

// The refusal of a save: the first fault, and how many more there are.
[[noreturn]] void RefuseSave(const std::vector<std::string>& faults) {
  QString message = Translated(QT_TRANSLATE_NOOP("CatalogTables", "Каталоги не сохранены:")) + u'\n' +
                    QString::fromStdString(faults.front());
  if (faults.size() > 1)
    message += u'\n' + Translated(QT_TRANSLATE_NOOP("CatalogTables", "(и еще %1)")).arg(faults.size() - 1);
  throw SaveError(message.toStdString());
}

// Writes table k to a temporary file beside `name` in `target`, keeping the
// bytes it replaces for an undo.
PendingTable WritePending(size_t k, const EditedTable& table, const std::string& target, const std::string& name) {
  PendingTable p{k, name, {}, nullptr, std::nullopt};
  p.path = target + p.name;
  try {
    p.file = std::make_unique<ReplacementFile>(p.path);
    tool::WriteCsvTable(tool::FormatCsv(table.csv), table.rule->component, p.path, "", *p.file);
    p.old_bytes = CurrentBytes(p.path);
  } catch (const ReplaceError& e) {
    throw SaveError(CannotWrite(p.path, e.what()));
  } catch (const std::exception& e) {
    throw SaveError(p.path + ": " + e.what());
  }
  return p;
}

}  // namespace

void CatalogTables::Save(const std::string& folder, const CommitHook& before_commit) {
  const std::string target = folder.empty() ? folder_ : WithSlash(folder);
  const bool elsewhere = target != folder_;
  if (const std::vector<std::string> faults = SaveFaults(target); !faults.empty()) RefuseSave(faults);

  std::vector<PendingTable> pending;
  for (size_t k = 0; k < kCount; ++k) {
    const EditedTable& table = tables_[k];
    if (!elsewhere && !table.modified) continue;
    pending.push_back(WritePending(k, table, target, elsewhere ? FileNameIn(target, *table.rule) : table.file_name));
  }

  // Every table is written by now; only the renames remain.
  CommitAll(pending, before_commit);
  for (PendingTable& p : pending) {
    tables_[p.table].file_name = p.name;
    tables_[p.table].modified = false;
  }
  if (elsewhere)
    for (EditedTable& table : tables_) table.modified = false;
  folder_ = target;
}

}  // namespace lcf
