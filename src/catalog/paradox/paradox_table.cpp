#include "catalog/paradox/paradox_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "base/code_page.h"

namespace lcf {
namespace {

// A Paradox data file (.db) is a header of `header_size` bytes followed by data
// blocks of 1 to 32 KB, numbered from 1 and chained by their first six bytes:
// next block, previous block, offset of the last record in the block. Header
// words are little-endian. Field values are big-endian with the sign bit flipped
// (negative reals have every bit flipped), so that they sort as plain bytes; all
// zero bytes stand for an empty value.
constexpr size_t kFixedHeader = 0x58;     // what every version has
constexpr size_t kExtendedHeader = 0x78;  // Paradox 4 and later add 0x20 bytes
constexpr size_t kBlockHeader = 6;
constexpr unsigned kMinVersion = 3;       // Paradox 3.0
constexpr unsigned kExtendedVersion = 5;  // Paradox 4.0
constexpr unsigned kParadox7 = 12;
constexpr unsigned kMaxVersion = kParadox7;
constexpr size_t kShortTableName = 79;  // before Paradox 7
constexpr size_t kLongTableName = 261;  // Paradox 7
constexpr unsigned kMaxFields = 255;
constexpr unsigned kMaxBlockKb = 32;
// Paradox 3 tables name no code page; ours are Windows-1251.
constexpr unsigned kDefaultCodePage = 1251;
constexpr size_t kBcdBytes = 17;
constexpr unsigned kBcdDigits = 32;

// Field type codes.
enum : uint8_t {
  kAlpha = 0x01,
  kDate = 0x02,
  kShort = 0x03,
  kLong = 0x04,
  kMoney = 0x05,
  kNumber = 0x06,
  kLogical = 0x09,
  kTime = 0x14,
  kTimestamp = 0x15,
  kAutoInc = 0x16,
  kBcd = 0x17,
};

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const unsigned char* p) { return Le16(p) | static_cast<uint32_t>(Le16(p + 2)) << 16; }

uint64_t Be(const unsigned char* p, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v = v << 8 | p[i];
  return v;
}

[[noreturn]] void NotParadox(const std::string& name) { throw CalcError(name + ": not a Paradox table"); }
[[noreturn]] void Damaged(const std::string& name, const std::string& what) {
  throw CalcError(name + ": damaged (" + what + ")");
}

// The bytes of a table: a file read a piece at a time, or a buffer in memory.
class Source {
 public:
  virtual ~Source() = default;
  virtual uint64_t Size() const = 0;
  // `n` bytes at `offset`, a range the caller has checked against Size(); valid
  // until the next call.
  virtual const unsigned char* At(uint64_t offset, size_t n) = 0;
};

class MemorySource : public Source {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  uint64_t Size() const override { return bytes_.size(); }
  const unsigned char* At(uint64_t offset, size_t) override {
    return reinterpret_cast<const unsigned char*>(bytes_.data()) + offset;
  }

 private:
  std::string_view bytes_;
};

class FileSource : public Source {
 public:
  explicit FileSource(const std::string& path) : path_(path) {
    // Non-blocking, so that a FIFO of that name cannot hold the open forever.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) Fail("Cannot open ", errno);
    struct stat st;
    if (::fstat(fd_, &st) != 0) Fail("Cannot open ", errno);
    if (S_ISDIR(st.st_mode)) Fail("Cannot open ", EISDIR);
    if (!S_ISREG(st.st_mode)) NotParadox(path_);
    size_ = static_cast<uint64_t>(st.st_size);
  }
  ~FileSource() override { ::close(fd_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  uint64_t Size() const override { return size_; }
  // Blocks mostly come in file order: one read fetches many of them.
  const unsigned char* At(uint64_t offset, size_t n) override {
    if (offset >= start_ && offset + n <= start_ + buffer_.size()) return buffer_.data() + (offset - start_);
    const size_t want = static_cast<size_t>(std::min<uint64_t>(std::max(n, kWindow), size_ - offset));
    buffer_.resize(want);
    start_ = offset;
    size_t done = 0;
    while (done < want) {
      const ssize_t got = ::pread(fd_, buffer_.data() + done, want - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) Fail("Cannot read ", errno);
      if (got == 0) Damaged(path_, "the file became shorter while it was read");
      done += static_cast<size_t>(got);
    }
    return buffer_.data();
  }

 private:
  [[noreturn]] void Fail(const char* what, int error) { throw CalcError(what + path_ + ": " + std::strerror(error)); }

  static constexpr size_t kWindow = 256 * 1024;

  std::string path_;
  int fd_ = -1;
  uint64_t size_ = 0;
  uint64_t start_ = 0;
  std::vector<unsigned char> buffer_;
};

// The number an Alpha value holds, correctly rounded to a double; the grammar is
// that of the entry fields, with '.' or ',' as the decimal separator.
bool NumberInText(const std::string& text, double* out) {
  const char separator = text.find(',') == std::string::npos ? '.' : ',';
  Real wide = 0;
  if (!TryParseReal(text, separator, &wide)) return false;
  std::string plain;
  plain.reserve(text.size());
  for (const char c : text)
    if (c != ' ' && c != '+') plain += c == ',' ? '.' : c;
  double value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc() && end == plain.data() + plain.size()) {
    *out = value;
    return true;
  }
  // Beyond the range of a double at either end: the 80-bit value decides.
  value = static_cast<double>(wide);
  if (!std::isfinite(value)) return false;
  *out = value;
  return true;
}

enum class Kind { kText, kInteger, kReal, kBcd, kOther };

struct Field {
  std::string name;
  Kind kind = Kind::kOther;
  size_t offset = 0;
  size_t width = 0;
};

// How a field of a type code and descriptor size is stored; 0 width for a
// descriptor no table can have.
void Describe(uint8_t type, uint8_t size, Field* field) {
  auto fixed = [&](Kind kind, size_t width) {
    field->kind = kind;
    field->width = size == width ? width : 0;
  };
  switch (type) {
    case kAlpha:
      field->kind = Kind::kText;
      field->width = size;
      break;
    case kLogical:
      fixed(Kind::kInteger, 1);
      break;
    case kShort:
      fixed(Kind::kInteger, 2);
      break;
    case kDate:
    case kLong:
    case kTime:
    case kAutoInc:
      fixed(Kind::kInteger, 4);
      break;
    case kMoney:
    case kNumber:
    case kTimestamp:
      fixed(Kind::kReal, 8);
      break;
    case kBcd:  // the descriptor holds the number of decimals
      field->kind = Kind::kBcd;
      field->width = size <= kBcdDigits ? kBcdBytes : 0;
      break;
    default:  // Memo, BLOb, OLE, Graphic, Bytes and types unknown here
      field->kind = Kind::kOther;
      field->width = size;
  }
}

double IntegerValue(const unsigned char* p, size_t n) {
  const uint64_t stored = Be(p, n);
  if (stored == 0) return 0;  // empty
  const unsigned bits = static_cast<unsigned>(8 * n);
  const uint64_t top = uint64_t{1} << (bits - 1);
  const uint64_t v = stored ^ top;
  return static_cast<double>(static_cast<int64_t>(v & top ? v | ~(2 * top - 1) : v));
}

double RealValue(const unsigned char* p) {
  uint64_t v = Be(p, 8);
  if (v == 0) return 0;  // empty
  constexpr uint64_t kSign = uint64_t{1} << 63;
  v = v & kSign ? v ^ kSign : ~v;
  return std::bit_cast<double>(v);
}

// 17 bytes: sign (0x80 when positive) and the number of decimals in the first,
// then 32 decimal digits, every nibble flipped when negative.
bool BcdValue(const unsigned char* p, double* out) {
  bool empty = true;
  for (size_t i = 0; i < kBcdBytes; ++i) empty = empty && p[i] == 0;
  if (empty) {
    *out = 0;
    return true;
  }
  const bool negative = !(p[0] & 0x80);
  const unsigned decimals = p[0] & 0x3F;
  if (decimals > kBcdDigits) return false;
  char text[kBcdDigits + 4];
  size_t n = 0;
  if (negative) text[n++] = '-';
  text[n++] = '0';
  for (unsigned i = 0; i < kBcdDigits; ++i) {
    unsigned digit = (p[1 + i / 2] >> (i % 2 ? 0 : 4)) & 0xF;
    if (negative) digit = 0xF - digit;
    if (digit > 9) return false;
    if (i == kBcdDigits - decimals) text[n++] = '.';
    text[n++] = static_cast<char>('0' + digit);
  }
  const auto [end, error] = std::from_chars(text, text + n, *out);
  return error == std::errc() && end == text + n;
}

class TableReader {
 public:
  TableReader(Source& source, const std::string& name) : source_(source), name_(name) {}

  CatalogTable Read() {
    ReadHeader();
    CatalogTable table;
    table.columns.resize(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i) {
      CatalogColumn& column = table.columns[i];
      column.name = std::move(fields_[i].name);
      column.is_text = fields_[i].kind == Kind::kText;
      // Never more than the blocks can hold, whatever the header says.
      const size_t expected = std::min<uint64_t>(num_records_, uint64_t{file_blocks_} * per_block_);
      column.numbers.reserve(expected);
      column.valid.reserve(expected);
      if (column.is_text) column.texts.reserve(expected);
    }
    ReadBlocks(table);
    return table;
  }

 private:
  // What the fixed part of the header says beyond the members it sets.
  struct HeaderFacts {
    unsigned num_fields;
    unsigned version;
    uint32_t old_encryption;  // where the extended header does not hold it
    bool extended;
    size_t descriptors;  // where the field descriptors start
  };

  void ReadHeader() {
    const uint64_t size = source_.Size();
    const HeaderFacts facts = ReadFixedHeader(size);
    const unsigned char* whole = source_.At(0, header_size_);
    const std::vector<unsigned char> header(whole, whole + header_size_);
    const unsigned char* hd = header.data();
    const uint32_t encryption = facts.extended ? Le32(hd + 0x5C) : facts.old_encryption;
    if (encryption != 0) throw CalcError(name_ + ": the table is password-protected");
    const unsigned code_page = facts.extended && Le16(hd + 0x6A) != 0 ? Le16(hd + 0x6A) : kDefaultCodePage;

    // Field descriptors, then a pointer to the table name, a pointer per field
    // name, the table name and the field names, each ended by a NUL.
    const unsigned num_fields = facts.num_fields;
    ReadFieldDescriptors(hd, facts.descriptors, num_fields);
    decoder_ = CodePageDecoder::Open(code_page);
    if (!decoder_) throw CalcError(name_ + ": code page " + std::to_string(code_page) + " is not supported");
    ReadFieldNames(hd, facts.descriptors + 2 * num_fields + 4 + 4 * size_t{num_fields} +
                           (facts.version >= kParadox7 ? kLongTableName : kShortTableName));
    CheckBlocksPresent(size);
  }

  HeaderFacts ReadFixedHeader(uint64_t size) {
    if (size < kFixedHeader) NotParadox(name_);
    const unsigned char* h = source_.At(0, kFixedHeader);
    record_size_ = Le16(h + 0x00);
    header_size_ = Le16(h + 0x02);
    const unsigned file_type = h[0x04];
    const unsigned block_kb = h[0x05];
    num_records_ = Le32(h + 0x06);
    file_blocks_ = Le16(h + 0x0C);
    first_block_ = Le16(h + 0x0E);
    last_block_ = Le16(h + 0x10);
    HeaderFacts facts;
    facts.num_fields = Le16(h + 0x21);
    facts.old_encryption = Le32(h + 0x25);
    facts.version = h[0x39];
    // 0 and 2 are the keyed and unkeyed tables; the other types are index files.
    if ((file_type != 0 && file_type != 2) || facts.version < kMinVersion || facts.version > kMaxVersion ||
        block_kb < 1 || block_kb > kMaxBlockKb)
      NotParadox(name_);
    facts.extended = facts.version >= kExtendedVersion;
    facts.descriptors = facts.extended ? kExtendedHeader : kFixedHeader;
    if (header_size_ < facts.descriptors) NotParadox(name_);
    if (header_size_ > size) Damaged(name_, "the file ends inside its header");
    block_size_ = size_t{block_kb} * 1024;
    if (facts.num_fields < 1 || facts.num_fields > kMaxFields)
      Damaged(name_, std::to_string(facts.num_fields) + " fields");
    if (record_size_ < 1 || record_size_ > block_size_ - kBlockHeader)
      Damaged(name_, "record size " + std::to_string(record_size_));
    per_block_ = (block_size_ - kBlockHeader) / record_size_;
    return facts;
  }

  // The fields' types and widths, which must fill the record exactly.
  void ReadFieldDescriptors(const unsigned char* hd, size_t pos, unsigned num_fields) {
    if (pos + 2 * num_fields > header_size_) Damaged(name_, "the field list does not fit the header");
    fields_.resize(num_fields);
    size_t offset = 0;
    for (unsigned i = 0; i < num_fields; ++i) {
      Field& field = fields_[i];
      Describe(hd[pos + 2 * i], hd[pos + 2 * i + 1], &field);
      if (field.width == 0)
        Damaged(name_, "field " + std::to_string(i + 1) + " has type " + std::to_string(hd[pos + 2 * i]) +
                           " and size " + std::to_string(hd[pos + 2 * i + 1]));
      field.offset = offset;
      offset += field.width;
    }
    if (offset != record_size_) Damaged(name_, "the fields do not fill the record");
  }

  void ReadFieldNames(const unsigned char* hd, size_t pos) {
    for (Field& field : fields_) {
      const void* end = pos < header_size_ ? std::memchr(hd + pos, 0, header_size_ - pos) : nullptr;
      if (!end) Damaged(name_, "the field names do not fit the header");
      const size_t length = static_cast<const unsigned char*>(end) - (hd + pos);
      field.name = decoder_->Decode({reinterpret_cast<const char*>(hd + pos), length});
      pos += length + 1;
    }
  }

  // A file shorter than its blocks is truncated; bytes after them are ignored.
  void CheckBlocksPresent(uint64_t size) {
    const uint64_t whole_blocks = (size - header_size_) / block_size_;
    if (file_blocks_ > whole_blocks)
      Damaged(name_,
              "truncated: " + std::to_string(whole_blocks) + " of " + std::to_string(file_blocks_) + " blocks present");
  }

  void ReadBlocks(CatalogTable& table) {
    std::vector<uint8_t> seen(size_t{file_blocks_} + 1, 0);
    unsigned previous = 0;
    uint64_t records = 0;
    // Each block at most once: the walk ends after file_blocks_ steps.
    for (unsigned block = first_block_; block != 0;) {
      if (block > file_blocks_) Damaged(name_, "block " + std::to_string(block) + " lies beyond the file");
      if (seen[block]) Damaged(name_, "the block chain runs in a circle");
      seen[block] = 1;
      const uint64_t start = header_size_ + uint64_t{block - 1} * block_size_;
      const unsigned char* b = source_.At(start, block_size_);
      const unsigned next = Le16(b);
      const unsigned back = Le16(b + 2);
      const int last_offset = static_cast<int16_t>(Le16(b + 4));
      if (back != previous) Damaged(name_, "block " + std::to_string(block) + " is out of its chain");
      const int span = last_offset + static_cast<int>(record_size_);
      if (span < 0 || span % static_cast<int>(record_size_) != 0 ||
          static_cast<size_t>(span) / record_size_ > per_block_)
        Damaged(name_, "block " + std::to_string(block) + " has a wrong record count");
      const size_t count = static_cast<size_t>(span) / record_size_;
      for (size_t r = 0; r < count; ++r) AddRecord(b + kBlockHeader + r * record_size_, table);
      records += count;
      previous = block;
      block = next;
    }
    if (previous != last_block_) Damaged(name_, "the block chain does not end at the last block");
    if (records != num_records_)
      Damaged(name_, "the header counts " + std::to_string(num_records_) + " records, the blocks hold " +
                         std::to_string(records));
  }

  void AddRecord(const unsigned char* record, CatalogTable& table) {
    const size_t row = table.records;
    for (size_t i = 0; i < fields_.size(); ++i) {
      const Field& field = fields_[i];
      CatalogColumn& column = table.columns[i];
      const unsigned char* p = record + field.offset;
      switch (field.kind) {
        case Kind::kText: {
          const void* nul = std::memchr(p, 0, field.width);
          const size_t length = nul ? static_cast<const unsigned char*>(nul) - p : field.width;
          std::string text = decoder_->Decode({reinterpret_cast<const char*>(p), length});
          double value = 0;
          const bool number = text.empty() || NumberInText(text, &value);
          column.numbers.push_back(number ? value : 0);
          column.valid.push_back(number);
          column.texts.push_back(std::move(text));
          break;
        }
        case Kind::kInteger:
          AddNumber(column, row, IntegerValue(p, field.width));
          break;
        case Kind::kReal:
          AddNumber(column, row, RealValue(p));
          break;
        case Kind::kBcd: {
          double value = 0;
          if (BcdValue(p, &value))
            AddNumber(column, row, value);
          else
            AddNonNumber(column, row, "damaged BCD");
          break;
        }
        case Kind::kOther:
          AddNonNumber(column, row, "");
          break;
      }
    }
    ++table.records;
  }

  // A number column keeps texts only once it has a non-number, for the error
  // that names it.
  static void AddNumber(CatalogColumn& column, size_t row, double value) {
    if (!std::isfinite(value)) {
      AddNonNumber(column, row, std::isnan(value) ? "NaN" : value > 0 ? "INF" : "-INF");
      return;
    }
    column.numbers.push_back(value);
    column.valid.push_back(1);
    if (!column.texts.empty()) column.texts.emplace_back();
  }

  static void AddNonNumber(CatalogColumn& column, size_t row, const char* text) {
    column.numbers.push_back(0);
    column.valid.push_back(0);
    column.texts.resize(row);
    column.texts.emplace_back(text);
  }

  Source& source_;
  const std::string& name_;
  size_t record_size_ = 0;
  size_t header_size_ = 0;
  size_t block_size_ = 0;
  size_t per_block_ = 0;
  uint32_t num_records_ = 0;
  unsigned file_blocks_ = 0;
  unsigned first_block_ = 0;
  unsigned last_block_ = 0;
  std::vector<Field> fields_;
  std::unique_ptr<CodePageDecoder> decoder_;
};

}  // namespace

CatalogTable ParseParadoxTable(std::string_view bytes, const std::string& name) {
  MemorySource source(bytes);
  return TableReader(source, name).Read();
}

CatalogTable ReadParadoxTable(const std::string& path) {
  FileSource source(path);
  return TableReader(source, path).Read();
}

}  // namespace lcf
