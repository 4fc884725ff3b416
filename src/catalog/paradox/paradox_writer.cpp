#include "catalog/paradox/paradox_writer.h"

extern "C" {  // the header does not declare C linkage itself
#include <paradox.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/atomic_file.h"
#include "base/cp1251.h"

namespace lcf::tool {
namespace {

constexpr size_t kBlockHeader = 6;
constexpr size_t kMaxBlocks = 0xFFFF;  // the header counts them in 16 bits
// Room for the header pxlib writes for any table: 255 field descriptors and
// names and the long table name of the newest versions fit many times over.
constexpr size_t kHeaderRoom = 1 << 18;
// Blocks go to the file in pieces of about this size.
constexpr size_t kWritePiece = 1 << 20;

void CollectError(pxdoc_t*, int level, const char* message, void* data) {
  // pxlib reports warnings through the same path; only errors fail the write.
  if (level == PX_Warning) return;
  auto* errors = static_cast<std::string*>(data);
  if (!errors->empty()) *errors += "; ";
  *errors += message ? message : "unknown error";
}

void PutLe16(std::string& bytes, size_t at, uint64_t v) {
  bytes[at] = static_cast<char>(v & 0xFF);
  bytes[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// The size the header gives itself; 0 when there is no whole header.
size_t HeaderSize(const std::vector<char>& room) {
  const auto* h = reinterpret_cast<const unsigned char*>(room.data());
  const size_t size = static_cast<size_t>(h[2] | h[3] << 8);
  return size >= 0x58 && size < room.size() ? size : 0;
}

}  // namespace

std::string ToWindows1251(std::string_view utf8, const std::string& what) {
  try {
    return cp1251::Encode(utf8, cp1251::Missing::kRefuse);
  } catch (const cp1251::Unencodable& e) {
    throw ToolError(what + ": '" + std::string(utf8) + "': " + e.what());
  }
}

std::string CannotWrite(const std::string& path, const std::string& reason) {
  return path + ": cannot be written: " + reason;
}

struct ParadoxWriter::Doc {
  std::string errors;
  std::vector<char> header_room = std::vector<char>(kHeaderRoom);
  FILE* memory = nullptr;
  pxdoc_t* px = nullptr;
  ~Doc() {
    if (px) PX_delete(px);
    if (memory) std::fclose(memory);
  }
};

ParadoxWriter::ParadoxWriter(const std::vector<FieldSpec>& fields, const std::vector<std::string>& names,
                             const std::vector<size_t>& widths, const std::string& path, ReplacementFile& out)
    : doc_(std::make_unique<Doc>()), fields_(fields), widths_(widths), path_(path), out_(out) {
  for (size_t f = 0; f < fields.size(); ++f) {
    if (!fields[f].text) widths_[f] = 8;
    record_size_ += widths_[f];
  }
  // pxlib makes the header, in memory: its writing of records seeks and
  // rereads the file around every one of them.
  Doc& doc = *doc_;
  doc.memory = fmemopen(doc.header_room.data(), doc.header_room.size(), "w+");
  if (!doc.memory) throw ToolError(path + ": out of memory");
  doc.px = PX_new3(CollectError, nullptr, nullptr, nullptr, &doc.errors);
  if (!doc.px) throw ToolError(path + ": pxlib could not start");
  auto* specs = static_cast<pxfield_t*>(doc.px->malloc(doc.px, sizeof(pxfield_t) * fields.size(), "field specs"));
  if (!specs) throw ToolError(path + ": out of memory");
  for (size_t f = 0; f < fields.size(); ++f) {
    specs[f].px_fname = PX_strdup(doc.px, names[f].c_str());
    specs[f].px_ftype = fields[f].text ? pxfAlpha : pxfNumber;
    specs[f].px_flen = static_cast<int>(widths_[f]);
    specs[f].px_fdc = 0;
  }
  auto fail = [&](const char* step) {
    throw ToolError(path + ": " + step + " failed" + (doc.errors.empty() ? "" : ": " + doc.errors));
  };
  if (PX_create_fp(doc.px, specs, static_cast<int>(fields.size()), doc.memory, pxfFileTypNonIndexDB) < 0)
    fail("creating the table");
  float block_kb = 0;
  if (PX_get_value(doc.px, "maxtablesize", &block_kb) < 0) fail("reading the block size");
  block_size_ = static_cast<size_t>(block_kb) * 1024;
  if (record_size_ + kBlockHeader > block_size_)
    throw ToolError(path + ": a record of " + std::to_string(record_size_) + " bytes is too long for a Paradox table");
  per_block_ = (block_size_ - kBlockHeader) / record_size_;
  if (PX_set_value(doc.px, "codepage", 1251) < 0) fail("setting the code page");
  const std::string table_name = path.substr(path.rfind('/') + 1);
  if (PX_set_parameter(doc.px, "tablename", ToWindows1251(table_name, path).c_str()) < 0)
    fail("setting the table name");
  block_.assign(block_size_, '\0');
  pending_.reserve(kWritePiece + block_size_);
  // The blocks follow the header, whose counts are known at the end only.
  std::fflush(doc.memory);
  header_size_ = HeaderSize(doc.header_room);
  if (header_size_ == 0) throw ToolError(path + ": pxlib wrote no header");
  out_.Write(std::string(header_size_, '\0'));
}

ParadoxWriter::~ParadoxWriter() = default;

void ParadoxWriter::Add(const std::vector<PxValue>& values) {
  if (in_block_ == per_block_) FlushBlock(false);
  char* at = block_.data() + kBlockHeader + in_block_ * record_size_;
  for (size_t f = 0; f < fields_.size(); ++f) {
    const PxValue& v = values[f];
    // The block starts as zero bytes, which is a blank value of any type.
    if (fields_[f].text)
      std::memcpy(at, v.text.data(), std::min(v.text.size(), widths_[f]));
    else if (!v.blank)
      PX_put_data_double(doc_->px, at, 8, v.number);
    at += widths_[f];
  }
  ++in_block_;
  ++records_;
}

void ParadoxWriter::FlushBlock(bool last) {
  if (in_block_ == 0) return;
  if (blocks_ + 1 > kMaxBlocks)
    throw ToolError(path_ + ": more records than a Paradox table of " + std::to_string(record_size_) +
                    "-byte records holds (" + std::to_string(kMaxBlocks * per_block_) + ")");
  const uint64_t number = blocks_ + 1;  // blocks count from 1
  PutLe16(block_, 0, last ? 0 : number + 1);
  PutLe16(block_, 2, number - 1);
  PutLe16(block_, 4, (in_block_ - 1) * record_size_);
  pending_ += block_;
  ++blocks_;
  in_block_ = 0;
  std::fill(block_.begin(), block_.end(), '\0');
  if (pending_.size() >= kWritePiece || last) {
    out_.Write(pending_);
    pending_.clear();
  }
}

void ParadoxWriter::Finish() {
  FlushBlock(true);
  if (!pending_.empty()) {
    out_.Write(pending_);
    pending_.clear();
  }
  Doc& doc = *doc_;
  PX_close(doc.px);
  if (!doc.errors.empty()) throw ToolError(path_ + ": closing the table failed: " + doc.errors);
  std::fflush(doc.memory);
  if (HeaderSize(doc.header_room) != header_size_) throw ToolError(path_ + ": pxlib changed the header's size");
  header_.assign(doc.header_room.data(), header_size_);
  // What pxlib's own writing of the records would have left in the header.
  const uint64_t records = records_;
  header_[6] = static_cast<char>(records & 0xFF);
  header_[7] = static_cast<char>((records >> 8) & 0xFF);
  header_[8] = static_cast<char>((records >> 16) & 0xFF);
  header_[9] = static_cast<char>((records >> 24) & 0xFF);
  PutLe16(header_, 0x0A, blocks_);          // blocks in use
  PutLe16(header_, 0x0C, blocks_);          // blocks in the file
  PutLe16(header_, 0x0E, blocks_ ? 1 : 0);  // the first
  PutLe16(header_, 0x10, blocks_);          // the last
  PutLe16(header_, 0x3A, blocks_);
  // pxlib never sets the referential integrity byte of a data table and
  // writes whatever its memory held: none.
  header_[0x55] = 0;
  out_.WriteAt(0, header_);
}

void WriteParadoxTable(const CsvTable& csv, const std::vector<FieldSpec>& fields, const std::string& path) {
  if (fields.empty()) throw ToolError(csv.name + ": no fields");
  if (fields.size() > kMaxFields) throw ToolError(csv.name + ": more than 255 fields");

  // Everything is encoded and measured before the file is touched.
  std::vector<std::string> names;
  std::vector<size_t> widths;
  for (const FieldSpec& field : fields) {
    names.push_back(ToWindows1251(field.name, csv.name + ": field name"));
    if (names.back().size() > kMaxFieldName)
      throw ToolError(csv.name + ": the field name '" + field.name + "' is longer than 25 characters");
    widths.push_back(field.text ? 1 : 8);
  }
  std::vector<std::vector<std::string>> cells(csv.rows.size());
  std::vector<std::vector<PxValue>> values(csv.rows.size());
  for (size_t r = 0; r < csv.rows.size(); ++r) {
    const std::string where = csv.name + ": line " + std::to_string(csv.lines[r]) + ", field ";
    cells[r].resize(fields.size());
    values[r].resize(fields.size());
    for (size_t f = 0; f < fields.size(); ++f) {
      const std::string& cell = csv.rows[r][f];
      if (fields[f].text) {
        cells[r][f] = ToWindows1251(cell, where + fields[f].name);
        if (cells[r][f].size() > kMaxAlpha) throw ToolError(where + fields[f].name + ": longer than 255 characters");
        if (std::memchr(cells[r][f].data(), '\0', cells[r][f].size()))
          throw ToolError(where + fields[f].name + ": holds a NUL character");
        widths[f] = std::max(widths[f], cells[r][f].size());
      } else {
        values[r][f].blank = cell.find_first_not_of(" \t") == std::string::npos;
        if (!values[r][f].blank && !ParseNumber(cell, &values[r][f].number))
          throw ToolError(where + fields[f].name + ": '" + cell + "' is not a number");
      }
    }
  }
  try {
    ReplacementFile file(path);
    ParadoxWriter writer(fields, names, widths, path, file);
    for (size_t r = 0; r < csv.rows.size(); ++r) {
      for (size_t f = 0; f < fields.size(); ++f)
        if (fields[f].text) values[r][f].text = cells[r][f];
      writer.Add(values[r]);
    }
    writer.Finish();
    file.Commit();
  } catch (const ReplaceError& e) {
    throw ToolError(CannotWrite(path, e.what()));
  }
}

}  // namespace lcf::tool
