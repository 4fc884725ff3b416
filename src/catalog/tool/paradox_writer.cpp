#include "paradox_writer.h"

#include <fcntl.h>
#include <iconv.h>
extern "C" {  // the header does not declare C linkage itself
#include <paradox.h>
}
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace lcf::tool {
namespace {

// Paradox limits: field names of at most 25 characters, Alpha fields of at most
// 255 bytes, at most 255 fields.
constexpr size_t kMaxFieldName = 25;
constexpr size_t kMaxAlpha = 255;
constexpr size_t kMaxFields = 255;

struct Iconv {
  iconv_t cd = iconv_open("WINDOWS-1251", "UTF-8");
  ~Iconv() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

void CollectError(pxdoc_t*, int level, const char* message, void* data) {
  // pxlib reports warnings through the same path; only errors fail the write.
  if (level == PX_Warning) return;
  auto* errors = static_cast<std::string*>(data);
  if (!errors->empty()) *errors += "; ";
  *errors += message ? message : "unknown error";
}

// Everything that must be undone when the write does not complete.
class TempFile {
 public:
  explicit TempFile(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    path_ = folder + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) throw ToolError(target + ": cannot be written: " + std::strerror(errno));
    // mkstemp makes the file private; a catalogue is as readable as any file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    fp_ = ::fdopen(fd, "w+");
    if (!fp_) {
      ::close(fd);
      ::unlink(path_.c_str());
      throw ToolError(target + ": cannot be written: " + std::strerror(errno));
    }
  }
  ~TempFile() {
    if (fp_) std::fclose(fp_);
    if (!committed_) ::unlink(path_.c_str());
  }
  FILE* fp() { return fp_; }

  void Commit(const std::string& target) {
    bool ok = std::fflush(fp_) == 0 && !std::ferror(fp_) && ::fsync(::fileno(fp_)) == 0;
    const int error = errno;
    ok = std::fclose(fp_) == 0 && ok;
    fp_ = nullptr;
    if (!ok) throw ToolError(target + ": cannot be written: " + std::strerror(error ? error : EIO));
    if (::rename(path_.c_str(), target.c_str()) != 0)
      throw ToolError(target + ": cannot be written: " + std::strerror(errno));
    committed_ = true;
  }

 private:
  std::string path_;
  FILE* fp_ = nullptr;
  bool committed_ = false;
};

struct DocDeleter {
  void operator()(pxdoc_t* doc) const { PX_delete(doc); }
};

}  // namespace

std::string ToWindows1251(const std::string& utf8, const std::string& what) {
  static Iconv converter;
  if (converter.cd == reinterpret_cast<iconv_t>(-1)) throw ToolError("iconv lacks the Windows-1251 code page");
  iconv(converter.cd, nullptr, nullptr, nullptr, nullptr);
  std::string out(utf8.size(), '\0');  // never longer than its UTF-8
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* to = out.data();
  size_t out_left = out.size();
  if (iconv(converter.cd, &in, &in_left, &to, &out_left) == static_cast<size_t>(-1))
    throw ToolError(what + ": '" + utf8 + "' holds a character that Windows-1251 lacks");
  out.resize(out.size() - out_left);
  return out;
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
  std::vector<std::vector<double>> values(csv.rows.size());
  std::vector<std::vector<char>> blank(csv.rows.size());
  for (size_t r = 0; r < csv.rows.size(); ++r) {
    const std::string where = csv.name + ": line " + std::to_string(csv.lines[r]) + ", field ";
    cells[r].resize(fields.size());
    values[r].resize(fields.size());
    blank[r].resize(fields.size());
    for (size_t f = 0; f < fields.size(); ++f) {
      const std::string& cell = csv.rows[r][f];
      if (fields[f].text) {
        cells[r][f] = ToWindows1251(cell, where + fields[f].name);
        if (cells[r][f].size() > kMaxAlpha)
          throw ToolError(where + fields[f].name + ": longer than 255 characters");
        if (std::memchr(cells[r][f].data(), '\0', cells[r][f].size()))
          throw ToolError(where + fields[f].name + ": holds a NUL character");
        widths[f] = std::max(widths[f], cells[r][f].size());
      } else {
        blank[r][f] = cell.find_first_not_of(" \t") == std::string::npos;
        if (!blank[r][f] && !ParseNumber(cell, &values[r][f]))
          throw ToolError(where + fields[f].name + ": '" + cell + "' is not a number");
      }
    }
  }
  size_t record_size = 0;
  for (size_t w : widths) record_size += w;

  TempFile file(path);
  std::string errors;
  std::unique_ptr<pxdoc_t, DocDeleter> doc(PX_new3(CollectError, nullptr, nullptr, nullptr, &errors));
  if (!doc) throw ToolError(path + ": pxlib could not start");
  auto* specs = static_cast<pxfield_t*>(doc->malloc(doc.get(), sizeof(pxfield_t) * fields.size(), "field specs"));
  if (!specs) throw ToolError(path + ": out of memory");
  for (size_t f = 0; f < fields.size(); ++f) {
    specs[f].px_fname = PX_strdup(doc.get(), names[f].c_str());
    specs[f].px_ftype = fields[f].text ? pxfAlpha : pxfNumber;
    specs[f].px_flen = static_cast<int>(widths[f]);
    specs[f].px_fdc = 0;
  }
  auto fail = [&](const char* step) {
    throw ToolError(path + ": " + step + " failed" + (errors.empty() ? "" : ": " + errors));
  };
  if (PX_create_fp(doc.get(), specs, static_cast<int>(fields.size()), file.fp(), pxfFileTypNonIndexDB) < 0)
    fail("creating the table");
  float block_kb = 0;
  if (PX_get_value(doc.get(), "maxtablesize", &block_kb) < 0) fail("reading the block size");
  if (record_size + 6 > static_cast<size_t>(block_kb) * 1024)
    throw ToolError(csv.name + ": a record of " + std::to_string(record_size) + " bytes is too long for a Paradox table");
  if (PX_set_value(doc.get(), "codepage", 1251) < 0) fail("setting the code page");
  std::string table_name = path.substr(path.rfind('/') + 1);
  if (PX_set_parameter(doc.get(), "tablename", ToWindows1251(table_name, path).c_str()) < 0)
    fail("setting the table name");

  std::vector<char> record(record_size);
  for (size_t r = 0; r < csv.rows.size(); ++r) {
    std::fill(record.begin(), record.end(), '\0');  // all zero bytes: a blank value
    char* at = record.data();
    for (size_t f = 0; f < fields.size(); ++f) {
      if (fields[f].text) {
        if (!cells[r][f].empty())
          PX_put_data_alpha(doc.get(), at, static_cast<int>(widths[f]), cells[r][f].data());
      } else if (!blank[r][f]) {
        PX_put_data_double(doc.get(), at, 8, values[r][f]);
      }
      at += widths[f];
    }
    if (PX_put_record(doc.get(), record.data()) < 0 || !errors.empty()) fail("writing a record");
  }
  PX_close(doc.get());
  if (!errors.empty()) fail("closing the table");
  doc.reset();
  file.Commit(path);
}

}  // namespace lcf::tool
