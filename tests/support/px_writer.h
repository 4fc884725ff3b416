#pragma once
// Paradox tables written by pxlib, the independent writer the reader is checked
// against. Alpha values are given in UTF-8 and stored in the table's code page.
#include <iconv.h>

extern "C" {  // the header has no C++ linkage of its own
#include <paradox.h>
}

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace lcf::test {

struct PxField {
  std::string name;  // UTF-8
  int type;          // pxfAlpha, pxfNumber, ...
  int size;          // bytes in the record (Alpha: its length)
  int decimals = 0;  // BCD only
};

// An empty cell leaves the value empty (all zero bytes). Integers go to Short,
// Long, Autoincrement, Date, Time and Logical fields, doubles to Number, Money and
// Timestamp fields, strings to Alpha fields (UTF-8) and BCD fields (the digits).
using PxCell = std::variant<std::monostate, long, double, std::string>;
using PxRecord = std::vector<PxCell>;

inline std::string Recode(const std::string& text, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv ") + from + " -> " + to);
  std::string out(4 * text.size() + 4, '\0');
  char* in_p = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char* out_p = out.data();
  size_t out_left = out.size();
  const size_t r = iconv(cd, &in_p, &in_left, &out_p, &out_left);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) throw std::runtime_error("cannot recode '" + text + "'");
  out.resize(out.size() - out_left);
  return out;
}

inline std::string FromUtf8(const std::string& text, int code_page) {
  return Recode(text, "UTF-8", ("CP" + std::to_string(code_page)).c_str());
}

class PxWriter {
 public:
  PxWriter(const std::string& path, std::vector<PxField> fields, int code_page = 1251)
      : fields_(std::move(fields)), code_page_(code_page) {
    doc_ = PX_new();
    // pxlib frees the field list with the document, so it comes from malloc.
    auto* list = static_cast<pxfield_t*>(std::calloc(fields_.size(), sizeof(pxfield_t)));
    for (size_t i = 0; i < fields_.size(); ++i) {
      list[i].px_fname = strdup(FromUtf8(fields_[i].name, code_page).c_str());
      list[i].px_ftype = static_cast<char>(fields_[i].type);
      list[i].px_flen = fields_[i].size;
      list[i].px_fdc = fields_[i].decimals;
      record_size_ += fields_[i].size;
    }
    if (PX_create_file(doc_, list, static_cast<int>(fields_.size()), path.c_str(), pxfFileTypNonIndexDB) != 0)
      throw std::runtime_error("pxlib cannot create " + path);
    PX_set_value(doc_, "codepage", static_cast<float>(code_page));
  }
  ~PxWriter() { Close(); }
  PxWriter(const PxWriter&) = delete;
  PxWriter& operator=(const PxWriter&) = delete;

  PxWriter& Put(const PxRecord& cells) {
    std::vector<char> record(record_size_, 0);
    char* p = record.data();
    for (size_t i = 0; i < fields_.size() && i < cells.size(); ++i) {
      const PxField& f = fields_[i];
      const PxCell& cell = cells[i];
      if (std::holds_alternative<long>(cell)) {
        const long v = std::get<long>(cell);
        if (f.type == pxfShort)
          PX_put_data_short(doc_, p, f.size, static_cast<short>(v));
        else if (f.type == pxfLogical)
          PX_put_data_byte(doc_, p, f.size, static_cast<char>(v));
        else
          PX_put_data_long(doc_, p, f.size, static_cast<int>(v));
      } else if (std::holds_alternative<double>(cell)) {
        PX_put_data_double(doc_, p, f.size, std::get<double>(cell));
      } else if (std::holds_alternative<std::string>(cell)) {
        std::string value = std::get<std::string>(cell);
        if (f.type == pxfAlpha) {
          value = FromUtf8(value, code_page_);
          PX_put_data_alpha(doc_, p, f.size, value.data());
        } else {
          PX_put_data_bcd(doc_, p, f.decimals, value.data());
        }
      }
      p += f.size;
    }
    if (PX_put_record(doc_, record.data()) < 0) throw std::runtime_error("pxlib cannot put a record");
    return *this;
  }

  void Close() {
    if (!doc_) return;
    PX_close(doc_);
    PX_delete(doc_);
    doc_ = nullptr;
  }

 private:
  std::vector<PxField> fields_;
  int code_page_;
  size_t record_size_ = 0;
  pxdoc_t* doc_ = nullptr;
};

}  // namespace lcf::test
