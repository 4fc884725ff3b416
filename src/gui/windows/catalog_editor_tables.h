#pragma once
// The four catalogues of a folder as the catalogue editor holds them: each
// table as the text of its CSV form, so that what the user types, imports and
// exports is exactly what lcfilter-catalog reads and writes; judged by the
// tool's rules and saved by its writer, all tables or none.
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog/csv/catalog_csv.h"
#include "catalog/rules/catalog_rules.h"

namespace lcf {

// What is wrong with one value, one record or one table.
struct TableFault {
  int row = -1;    // counting from 0; -1 for the table as a whole
  int field = -1;  // the column; -1 for the record or the table as a whole
  std::string message;
};

struct EditedTable {
  const tool::CatalogRule* rule = nullptr;
  std::string file_name;  // as it lies in the folder ("Cap.Db", or "cap.db")
  tool::CsvTable csv;
  bool modified = false;

  int FieldIndex(const std::string& name) const;  // without regard to letter case; -1 if none
  // Whether the column holds numbers: the fields the program reads as numbers
  // and the optional number fields.
  bool NumberField(int field) const;
};

// Why the tables could not be saved; nothing on disk changed, or what did
// change was put back.
class SaveError : public std::runtime_error {
 public:
  explicit SaveError(const std::string& message) : std::runtime_error(message) {}
};

class CatalogTables {
 public:
  static constexpr size_t kCount = 4;

  // Reads the four tables of `folder` (with or without a trailing '/'); throws
  // std::exception naming the file that cannot be read.
  void Load(const std::string& folder);

  const std::string& Folder() const { return folder_; }
  EditedTable& Table(size_t k) { return tables_[k]; }
  const EditedTable& Table(size_t k) const { return tables_[k]; }
  bool Modified() const;

  // The decimal separator the user reads and types numbers with; the tables
  // themselves keep the point.
  void SetDecimalSeparator(char separator) { separator_ = separator; }
  char DecimalSeparator() const { return separator_; }

  // Every fault of the table, row by row and field by field, each message
  // naming the table, the row (counting from 1, as shown), its part and the
  // field, in the language of the window.
  std::vector<TableFault> Faults(size_t k) const;
  // What stops a save to `folder` (empty: the folder loaded): the faults of
  // the tables it writes and, once all four are right by themselves, those of
  // the tables together (a wire too thick to wind on any core). A fault of a
  // table left as it was stops nothing.
  std::vector<std::string> SaveFaults(const std::string& folder = {}) const;

  // Puts the rows in the order the search needs: ascending by the table's sort
  // field, rows of equal value kept in their order. True when the order changed.
  bool SortForSearch(size_t k);
  bool InSearchOrder(size_t k) const;

  // Replaces a table's rows and fields by those of a CSV file, as
  // lcfilter-catalog import reads it; throws tool::ToolError.
  void ImportCsv(size_t k, const std::string& csv_path);
  // The table in the CSV form lcfilter-catalog export writes.
  std::string ExportCsv(size_t k) const;

  // Called with each file's path just before it is put in place; a test makes
  // it throw to see a save fail half-way.
  using CommitHook = std::function<void(const std::string& path)>;

  // Writes the modified tables (every table when `folder` is another folder
  // than the one loaded) to `folder`: first each to a temporary file, then all
  // put in place; should one fail, those already replaced get their old bytes
  // back. Refuses, touching nothing, while SaveFaults() are left. Throws
  // SaveError. Afterwards the folder is the one in use and nothing is modified.
  void Save(const std::string& folder = {}, const CommitHook& before_commit = {});

 private:
  std::string folder_;  // with a trailing '/'
  char separator_ = '.';
  std::array<EditedTable, kCount> tables_;
};

}  // namespace lcf
