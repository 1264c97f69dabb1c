/*
 * Validates the raw header of a dBASE table and converts the text of its numeric fields to
 * integers. ParseDbfLayout works from the fixed 32-byte part to the field descriptors, then
 * compares the record length and file size with what those announce. Each step relies on the
 * bounds proved before it, so the order of the checks matters. The caller's layout is filled only
 * when every check has passed.
 */
#include "store/dbf_layout.h"

#include <charconv>
#include <cstdio>

#include "store/gbk.h"

namespace shudu {
namespace {

constexpr size_t kFileHeaderSize = 32;
constexpr size_t kDescriptorSize = 32;
constexpr unsigned char kHeaderEnd = 0x0D;
constexpr unsigned char kFileEnd = 0x1A;

// The cast matters where char is signed: a byte such as 0x80 would otherwise turn into a huge
// unsigned value and spoil the shifts below.
unsigned Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

bool IsKnownVersion(unsigned version) {
  switch (version) {
    case 0x03:  // dBASE III and later, no memo
    case 0x83:  // the same with a memo file
    case 0x8B:  // dBASE IV with a memo file
    case 0x30:  // Visual FoxPro
    case 0x31:
    case 0xF5:  // FoxPro with a memo file
      return true;
    default:
      return false;
  }
}

// A field name as a message shows it: GBK turned into UTF-8, bytes that are not GBK escaped.
std::string ShownName(const std::string& raw) {
  GbkCodec codec;
  if (std::optional<std::string> utf8 = codec.ToUtf8(raw)) return "'" + *utf8 + "'";
  std::string out = "'";
  for (unsigned char c : raw) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "'";
}

}  // namespace

bool IsGbkLanguageDriver(uint8_t id) {
  // 0x7A: PRC GBK; 0x4D: Chinese PRC (Windows); 0: not stated, which on a Chinese desktop
  // means the system code page, 936.
  return id == 0x7A || id == 0x4D || id == 0x00;
}

std::optional<std::string> ParseDbfLayout(std::string_view head, uint64_t file_size,
                                          uint8_t last_byte, DbfLayout* layout) {
  if (file_size == 0) return std::string("the file is empty");
  if (file_size < kFileHeaderSize || head.size() < kFileHeaderSize) {
    return "truncated header: the file has " + std::to_string(file_size) +
           " bytes, a dBASE header needs at least 32";
  }
  DbfLayout out;
  out.version = static_cast<uint8_t>(Byte(head, 0));
  if (!IsKnownVersion(out.version)) {
    return "not a dBASE table (its first byte is " + Hex(out.version) + ")";
  }
  // Multi-byte numbers are stored low byte first: the bytes 2C 01 00 00 give 300 records.
  out.record_count = Byte(head, 4) | Byte(head, 5) << 8 | Byte(head, 6) << 16 |
                     static_cast<uint32_t>(Byte(head, 7)) << 24;
  out.header_length = static_cast<int>(Byte(head, 8) | Byte(head, 9) << 8);
  out.record_length = static_cast<int>(Byte(head, 10) | Byte(head, 11) << 8);
  out.language_driver = static_cast<uint8_t>(Byte(head, 29));

  size_t header_length = out.header_length;
  // The smallest length let through is 33: the fixed part and the end mark.
  if (header_length < kFileHeaderSize + 1) {
    return "header length " + std::to_string(header_length) + " is too small";
  }
  // Both bounds are needed: after this, each read below header_length also stays inside head.
  if (header_length > file_size || header_length > head.size()) {
    return "truncated header: it should be " + std::to_string(header_length) +
           " bytes long, the file has " + std::to_string(file_size);
  }

  size_t pos = kFileHeaderSize;
  // Descriptors start at byte 32 and take 32 bytes each, so with two fields the end mark stands at
  // byte 96. The header may be longer than that; bytes after the mark are not examined.
  while (pos < header_length && Byte(head, pos) != kHeaderEnd) {
    if (pos + kDescriptorSize > header_length) {
      return std::string("the field descriptors run past the header length");
    }
    std::string_view d = head.substr(pos, kDescriptorSize);
    DbfFieldLayout field;
    std::string_view name = d.substr(0, 11);
    // Without a NUL, find returns npos and substr keeps all 11 bytes; whatever follows a NUL is
    // ignored.
    name = name.substr(0, name.find('\0'));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    field.raw_name = std::string(name);
    if (field.raw_name.empty()) {
      return "field " + std::to_string(out.fields.size() + 1) + " has no name";
    }
    field.type = d[11];
    if (field.type != 'C' && field.type != 'N') {
      unsigned t = Byte(d, 11);
      return "field " + ShownName(field.raw_name) + " has type " +
             (t >= 0x21 && t < 0x7F ? "'" + std::string(1, field.type) + "'" : Hex(t)) +
             ", not character or numeric";
    }
    field.width = static_cast<int>(Byte(d, 16));
    // Like shapelib, read no high width byte into a character field's decimals.
    field.decimals = field.type == 'N' ? static_cast<int>(Byte(d, 17)) : 0;
    if (field.width == 0) return "field " + ShownName(field.raw_name) + " has width 0";
    out.fields.push_back(std::move(field));
    pos += kDescriptorSize;
  }
  // The loop ends either on the mark or by running out of header; only the first is valid.
  if (pos >= header_length) return std::string("the header has no end mark (0x0D)");
  if (out.fields.empty()) return std::string("the table has no fields");

  // Starts at 1 for the deletion flag before the fields: widths 10 and 5 need a record length of
  // 16. ReadRecords depends on this match when it steps through a record by field widths.
  int needed = 1;
  for (const DbfFieldLayout& f : out.fields) needed += f.width;
  if (needed != out.record_length) {
    return "record length " + std::to_string(out.record_length) +
           " does not match the fields, which need " + std::to_string(needed);
  }

  // Computed in 64 bits so that a large record count cannot wrap. A header of 97 bytes with 3
  // records of 16 expects 145 bytes, or 146 if the last one is 0x1A.
  uint64_t expected = header_length + uint64_t{out.record_count} * out.record_length;
  bool fits = file_size == expected || (file_size == expected + 1 && last_byte == kFileEnd);
  if (!fits) {
    return "file size " + std::to_string(file_size) + " does not match the " +
           std::to_string(out.record_count) + " records of " + std::to_string(out.record_length) +
           " bytes that the header announces (expected " + std::to_string(expected) +
           " bytes, or one more with the end mark 0x1A)";
  }
  if (!IsGbkLanguageDriver(out.language_driver)) {
    return "language driver " + Hex(out.language_driver) + " is not GBK (code page 936)";
  }
  *layout = std::move(out);
  return std::nullopt;
}

std::optional<int64_t> ParseDbfNumber(std::string_view raw) {
  size_t begin = raw.find_first_not_of(' ');
  if (begin == std::string_view::npos) return 0;
  size_t end = raw.find_last_not_of(' ');
  std::string_view text = raw.substr(begin, end - begin + 1);
  std::string_view fraction;
  // "12.00" and "12." give 12, while "12.50" is refused rather than rounded.
  if (size_t dot = text.find('.'); dot != std::string_view::npos) {
    fraction = text.substr(dot + 1);
    text = text.substr(0, dot);
    for (char c : fraction) {
      if (c != '0') return std::nullopt;
    }
  }
  // from_chars takes a minus sign but no plus, so the plus is removed here. "+-5" is refused
  // first, since it would otherwise be read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty() || text == "-") return std::nullopt;
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The ptr test refuses trailing characters, as in "12a" or "1 2"; ec reports values outside
  // int64_t.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace shudu
