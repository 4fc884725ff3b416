#pragma once
// A catalogue of parts as the design searches it: a table of records with named
// fields, a cursor, and reads of the current record as a real or as text.
// Tables are small, so an open catalogue holds its whole table in memory and a
// scan does no I/O.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formulas/numbers.h"

namespace lcf {

// One field of a table, column by column. A number field reads as its value and
// as text formatted from it; a text field reads as its text and, as a real, as
// the number its text holds (or an error when it holds none). Empty values read
// as 0 and as the empty text.
struct CatalogColumn {
  std::string name;
  bool is_text = false;
  std::vector<double> numbers;     // per record
  std::vector<uint8_t> valid;      // per record: numbers[i] is a number
  std::vector<std::string> texts;  // per record, text fields only
};

struct CatalogTable {
  std::vector<CatalogColumn> columns;
  size_t records = 0;
};

class Catalog {
 public:
  // Reads the whole table of a file; throws CalcError with a message naming it.
  using Loader = std::function<CatalogTable(const std::string& table_name)>;

  Catalog(std::string component_name, Loader loader);

  const std::string& ComponentName() const { return component_name_; }
  // Only while closed.
  void SetTableName(std::string table_name);

  void Open();   // does nothing when open
  void Close();  // does nothing when closed
  bool Active() const { return active_; }
  // Counts the opens, so that a field looked up once per open stays valid.
  uint64_t Generation() const { return generation_; }

  void First();
  void Next();
  bool Eof() const;
  size_t RecNo() const { return pos_; }
  // Makes a record current directly; the fast searches use it to land where a
  // plain scan would have stopped.
  void MoveTo(size_t record);
  size_t RecordCount() const;

  // The column of a field, found without regard to letter case; -1 if none.
  int FieldIndex(std::string_view name) const;
  Real RealAt(int field) const {
    // The scans' inner loop: one bounds-checked load when the value is a number.
    if (active_ && table_.records != 0 && static_cast<size_t>(field) < table_.columns.size()) {
      const CatalogColumn& column = table_.columns[field];
      if (column.valid[pos_]) return static_cast<Real>(column.numbers[pos_]);
    }
    return RealAtSlow(field);
  }
  std::string TextAt(int field) const;

 private:
  void RequireActive() const;
  Real RealAtSlow(int field) const;

  std::string component_name_;
  Loader loader_;
  std::string table_name_;
  CatalogTable table_;
  bool active_ = false;
  uint64_t generation_ = 0;
  size_t pos_ = 0;
  bool eof_ = true;
};

// A field of a catalogue read by name, looked up at its first read after each
// open: a field that the table lacks fails only when a search reaches its read,
// with "<catalogue>: Field '<name>' not found".
class FieldRef {
 public:
  FieldRef(Catalog& catalog, const char* name) : catalog_(&catalog), name_(name) {}
  Real AsReal() { return catalog_->RealAt(Index()); }
  std::string AsText() { return catalog_->TextAt(Index()); }

 private:
  int Index() {
    if (generation_ != catalog_->Generation()) Resolve();
    return index_;
  }
  void Resolve();

  Catalog* catalog_;
  const char* name_;
  uint64_t generation_ = UINT64_MAX;
  int index_ = -1;
};

// Moves to the first record and forward to the first whose field is strictly
// greater than the threshold; false at the end of the table.
bool SeekAbove(Catalog& catalog, FieldRef& field, Real threshold);

// The field's values in table order, up to the first that is not a number (a
// scan reading it would stop there with an error). Leaves the cursor anywhere.
std::vector<Real> ReadableValues(Catalog& catalog, FieldRef& field);

// The four catalogues a design reads.
struct Catalogs {
  Catalog& s_core;  // steel cores, mains mode
  Catalog& f_core;  // ferrite cores, converter mode
  Catalog& wires;
  Catalog& cap;
};

}  // namespace lcf
