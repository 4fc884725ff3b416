#pragma once
// What the program demands of its four catalogues: the fields it reads, the
// field by which each must be sorted, and the optional fields its design check
// reads when they are there.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/inputs/catalog.h"
#include "check/field_ranges.h"
#include "catalog/csv/catalog_csv.h"

namespace lcf::tool {

// A field the design never reads and the design check reads when a table has
// it. A number field's empty value (read as 0) means the catalogue does not say.
struct OptionalField {
  const char* name;
  bool text = false;                // otherwise a number
  const char* qualifies = nullptr;  // a frequency: the field whose value it dates
  // A text field: the words it may hold (the design check knows no others).
  std::vector<std::string> (*words)() = nullptr;
};

struct CatalogRule {
  const char* component;  // "S_Core", as the program names the catalogue
  const char* file;       // "S_Core.Db"
  const char* sort_field;
  std::vector<const char*> number_fields;
  const char* type_field;  // read as text
  std::vector<OptionalField> optional_fields;
};

const std::vector<CatalogRule>& ProgramCatalogRules();

// The rule of a table by its file name without folder and extension, letter
// case aside ("s_core.db" is S_Core); none for any other name.
const CatalogRule* RuleForFile(const std::string& path);

// The rule of the table a path leads to: the program finds its catalogues by
// name, and a symbolic link shows one table under two, so every name along the
// chain of links counts ("mycap.Db" linked to "Cap.Db" is Cap, and so is a
// "Cap.Db" linked to "mycap.Db"). Throws ToolError when the names are of two
// catalogues, or the chain cannot be followed.
const CatalogRule* RuleForTable(const std::string& path);

using check::kCapacitorKinds;

// The table's fields typed as the rule wants them: an optional number field is
// Number and an optional text field Alpha whatever the CSV holds; any other
// field as InferFields finds it.
std::vector<FieldSpec> RuleFields(const CsvTable& csv, const CatalogRule* rule);

// A value of an optional field the design check could not use.
struct OptionalFieldFault {
  size_t record;       // counting from 0
  std::string field;   // as the rule names it
  std::string detail;  // "TanDelta -0.2 is negative"
};

// What is wrong with the optional fields the table has: a value that is no
// finite number, is negative or lies outside its field's range
// (engine/check/field_ranges.h), an Estimated mark other than 0 or 1, a Kind,
// Grade or Material that is none of its words, a value given without the positive frequency that
// dates it, an ESR above what the record's tgδ allows at its frequency. Absent fields and empty values
// (a number 0 is one) are no fault.
std::vector<OptionalFieldFault> FindOptionalFieldFaults(const CatalogRule& rule, const CatalogTable& table);

// The same judgement of CSV records one at a time, for a file too large to
// make a table of first. `text_columns` says which fields InferFields finds
// text fields, as the table made of the whole file would hold them; a text
// field of the rule (Kind) is read as text whatever it holds.
class CsvOptionalFields {
 public:
  CsvOptionalFields(const CatalogRule& rule, const std::vector<std::string>& header,
                    const std::vector<bool>& text_columns);
  // The first fault of a record (numbered `record` from 0) in the order
  // FindOptionalFieldFaults lists a record's faults.
  std::optional<OptionalFieldFault> FirstFault(const std::vector<std::string_view>& record, size_t record_index) const;

 private:
  const CatalogRule& rule_;
  std::vector<int> columns_;  // per optional field; -1 where the file lacks it
  int capacity_column_ = -1;  // the capacitor's Capacity, which bounds its ESR
  std::vector<bool> text_;
};

// A table read for export: the optional number fields' zeros, which is how an
// empty value reads back, cleared so that they are written empty.
void ClearOptionalZeros(const CatalogRule& rule, CatalogTable& table);

// The first record out of ascending order of a number field (equal neighbours
// are in order), as a message naming it; none when the order holds. Records
// count from 1, lines are those of the CSV file.
std::optional<std::string> FindOrderFault(const CsvTable& csv, size_t field);

// The same judgement record by record: the fault of the next record, or none.
class OrderCheck {
 public:
  OrderCheck(std::string file, std::string field);
  std::optional<std::string> Next(std::string_view cell, size_t line, const std::string& type_name);

 private:
  std::string file_, field_;
  size_t records_ = 0;
  double previous_ = 0;
};

// "record 3 (ШЛ6х8)", or "record 3" without a type name.
std::string RecordLabel(size_t record, std::string_view type_name);
// The field whose value names a record in messages (the last TypeSize or
// Type), or -1.
int TypeNameField(const std::vector<std::string>& header);

// Opens the four catalogues in `folder` as the program does and lists what is
// wrong with them: a file that cannot be read, an empty table, a missing field,
// a value that is not a number, records out of order, a value the design
// cannot use (catalog_values.h), a wire too thick to wind on a core, an
// optional field's value the design check could not use. Empty when all is well.
std::vector<std::string> CheckCatalogFolder(const std::string& folder);
// The same for tables read by `loader`, named "<prefix>S_Core.Db" and so on.
std::vector<std::string> CheckCatalogs(const Catalog::Loader& loader, const std::string& prefix);

}  // namespace lcf::tool
