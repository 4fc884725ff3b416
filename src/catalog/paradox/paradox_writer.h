#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/csv/catalog_csv.h"

namespace lcf {
class ReplacementFile;
}

namespace lcf::tool {

// One value of a record as the writer takes it: for an Alpha field its
// Windows-1251 bytes, for a Number field its value or a blank.
struct PxValue {
  std::string_view text;
  double number = 0;
  bool blank = false;
};

// A Paradox table written record by record into a file being replaced: the
// header as pxlib makes it for these fields, then the data blocks, written
// straight through in large pieces, and the header's counts set at the end.
// Number fields are 64-bit reals, Alpha fields `widths` bytes wide; names and
// texts in Windows-1251, the header's code page 1251. Throws ToolError (and
// ReplaceError from the file).
class ParadoxWriter {
 public:
  // `names` in Windows-1251; `path` names the table in messages and its base
  // name is the table's name.
  ParadoxWriter(const std::vector<FieldSpec>& fields, const std::vector<std::string>& names,
                const std::vector<size_t>& widths, const std::string& path, ReplacementFile& out);
  ~ParadoxWriter();
  ParadoxWriter(const ParadoxWriter&) = delete;
  ParadoxWriter& operator=(const ParadoxWriter&) = delete;

  // `values` as wide as the fields; texts no wider than theirs.
  void Add(const std::vector<PxValue>& values);
  // Writes what is left and the header; the file is then ready to commit.
  void Finish();

 private:
  void FlushBlock(bool last);

  struct Doc;
  std::unique_ptr<Doc> doc_;
  std::vector<FieldSpec> fields_;
  std::vector<size_t> widths_;
  std::string path_;
  ReplacementFile& out_;
  std::string header_;
  size_t header_size_ = 0;
  size_t record_size_ = 0, block_size_ = 0, per_block_ = 0;
  std::string block_;    // the block being filled
  size_t in_block_ = 0;  // records in it
  uint64_t blocks_ = 0;  // blocks written before it
  uint64_t records_ = 0;
  std::string pending_;  // written blocks not yet handed to the file
};

// The Paradox limits on what a table may hold.
inline constexpr size_t kMaxFieldName = 25;  // bytes of a field name
inline constexpr size_t kMaxAlpha = 255;     // bytes of an Alpha value
inline constexpr size_t kMaxFields = 255;

// Writes the CSV's records as a Paradox table by ParadoxWriter: number fields
// as Number (an empty value as a blank), text fields as Alpha just wide enough
// for their longest value. The file appears whole or not at all, and only where
// ReplacementFile allows. Throws ToolError.
void WriteParadoxTable(const CsvTable& csv, const std::vector<FieldSpec>& fields, const std::string& path);

// UTF-8 to Windows-1251 (cp1251::Encode, refusing); ToolError naming `what`,
// the text and the character the code page lacks or the byte that is no UTF-8.
std::string ToWindows1251(std::string_view utf8, const std::string& what);

// "<path>: cannot be written: <reason>", the message of a table that could not
// be put in place.
std::string CannotWrite(const std::string& path, const std::string& reason);

}  // namespace lcf::tool
