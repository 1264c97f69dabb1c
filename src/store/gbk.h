#ifndef SHUDU_STORE_GBK_H_
#define SHUDU_STORE_GBK_H_

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace shudu {

// UTF-8 <-> GBK (code page 936) through glibc's iconv. One codec serves one read or write of a
// table; it is not shared between threads.
class GbkCodec {
 public:
  GbkCodec();
  // The same between UTF-8 and `charset` (tests name one that does not exist).
  explicit GbkCodec(const char* charset);
  ~GbkCodec();
  GbkCodec(const GbkCodec&) = delete;
  GbkCodec& operator=(const GbkCodec&) = delete;

  // When iconv_open failed, what it said; every conversion then fails, and a reader reports
  // this rather than "not GBK".
  const std::optional<std::string>& error() const { return error_; }

  // Empty when the text is not valid UTF-8 or holds a character that GBK lacks.
  std::optional<std::string> ToGbk(std::string_view utf8);
  // Empty when the bytes are not valid GBK.
  std::optional<std::string> ToUtf8(std::string_view gbk);

 private:
  iconv_t to_gbk_;
  iconv_t to_utf8_;
  std::optional<std::string> error_;
};

// The number of GBK bytes `utf8` takes on disk; empty when it does not convert.
std::optional<int> GbkLength(std::string_view utf8);

}  // namespace shudu

#endif  // SHUDU_STORE_GBK_H_
