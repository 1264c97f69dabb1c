/*
 * Converts whole strings between UTF-8 and one other charset through a pair of iconv descriptors,
 * opened by the constructor and closed by the destructor. Both directions go through Convert,
 * which returns nothing rather than a partly converted text.
 */
#include "store/gbk.h"

#include <cerrno>
#include <cstring>

namespace shudu {
namespace {

const iconv_t kNoCodec = reinterpret_cast<iconv_t>(-1);

std::optional<std::string> Convert(iconv_t codec, std::string_view in) {
  if (codec == kNoCodec) return std::nullopt;
  iconv(codec, nullptr, nullptr, nullptr, nullptr);  // a failed call may leave a shift state
  std::string out;
  // Two GBK bytes become at most three in UTF-8 and text going the other way does not grow, so
  // this first size is normally enough: 4 bytes get 16.
  out.resize(in.size() * 2 + 8);
  // iconv's interface takes non-const input, but it never writes through it.
  char* in_ptr = const_cast<char*>(in.data());
  size_t in_left = in.size();
  size_t used = 0;
  while (true) {
    char* out_ptr = out.data() + used;
    size_t out_left = out.size() - used;
    size_t rc = iconv(codec, &in_ptr, &in_left, &out_ptr, &out_left);
    used = out.size() - out_left;
    if (rc != static_cast<size_t>(-1)) break;
    if (errno != E2BIG) return std::nullopt;  // EILSEQ, or EINVAL for a cut-off sequence
    // iconv has moved in_ptr and in_left past the converted part, so the next round goes on from
    // there, writing behind `used`.
    out.resize(out.size() * 2);
  }
  out.resize(used);
  return out;
}

}  // namespace

GbkCodec::GbkCodec() : GbkCodec("GBK") {}

GbkCodec::GbkCodec(const char* charset) {
  to_gbk_ = iconv_open(charset, "UTF-8");
  // Kept at once, since the second iconv_open may overwrite errno.
  int error = to_gbk_ == kNoCodec ? errno : 0;
  to_utf8_ = iconv_open("UTF-8", charset);
  if (error == 0 && to_utf8_ == kNoCodec) error = errno;
  if (to_gbk_ == kNoCodec || to_utf8_ == kNoCodec) {
    error_ = std::string("the text converter between UTF-8 and ") + charset +
             " cannot be opened (iconv_open: " + std::strerror(error) + ")";
  }
}

GbkCodec::~GbkCodec() {
  if (to_gbk_ != kNoCodec) iconv_close(to_gbk_);
  if (to_utf8_ != kNoCodec) iconv_close(to_utf8_);
}

std::optional<std::string> GbkCodec::ToGbk(std::string_view utf8) { return Convert(to_gbk_, utf8); }

std::optional<std::string> GbkCodec::ToUtf8(std::string_view gbk) { return Convert(to_utf8_, gbk); }

std::optional<int> GbkLength(std::string_view utf8) {
  GbkCodec codec;
  std::optional<std::string> gbk = codec.ToGbk(utf8);
  if (!gbk) return std::nullopt;
  return static_cast<int>(gbk->size());
}

}  // namespace shudu
