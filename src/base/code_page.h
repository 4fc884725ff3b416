#pragma once
// Text in a code page, as the Paradox tables name it, to UTF-8. iconv knows the
// code pages; a single-byte one is asked once for each byte and kept as a
// table, since a table of a million records holds few distinct letters.
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace lcf {

class CodePageDecoder {
 public:
  // Null when iconv knows no code page "CP<number>".
  static std::unique_ptr<CodePageDecoder> Open(unsigned number);
  ~CodePageDecoder();
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;

  // A byte the code page leaves undefined, or a cut-off or invalid character
  // of a multi-byte code page, becomes U+FFFD, one for each byte. A decoder of
  // a single-byte code page may be shared between threads; one of a multi-byte
  // code page keeps iconv's state and may not.
  std::string Decode(std::string_view bytes) const;

  // Whether each character is one byte: then `Utf8Of` tells what each byte is.
  bool single_byte() const { return single_byte_; }
  const std::string& Utf8Of(unsigned char byte) const { return table_[byte]; }

 private:
  explicit CodePageDecoder(void* cd);
  bool BuildTable();
  std::string DecodeWithIconv(std::string_view bytes) const;

  void* cd_;  // iconv_t
  bool single_byte_ = false;
  bool ascii_is_identity_ = false;
  std::array<std::string, 256> table_;
};

}  // namespace lcf
