#ifndef SHUDU_ENGINE_FIXED_TEXT_H_
#define SHUDU_ENGINE_FIXED_TEXT_H_

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace shudu {

// A text field of a table record with a fixed capacity, kept inline so that copying a whole
// cell table is one memcpy and no solving step allocates. Writes beyond the capacity are cut
// at the capacity (the capacities are chosen so that no program reaches them).
template <int kCapacity>
class FixedText {
  static_assert(kCapacity > 0 && kCapacity < 256);

 public:
  FixedText() = default;
  FixedText(std::string_view s) { Set(s); }  // NOLINT: texts convert implicitly

  static constexpr int Capacity() { return kCapacity; }

  void Clear() { size_ = 0; }
  void Set(std::string_view s) {
    size_ = static_cast<uint8_t>(s.size() < kCapacity ? s.size() : kCapacity);
    std::memcpy(data_, s.data(), size_);
  }
  void Append(std::string_view s) {
    size_t room = kCapacity - size_;
    size_t n = s.size() < room ? s.size() : room;
    std::memcpy(data_ + size_, s.data(), n);
    size_ = static_cast<uint8_t>(size_ + n);
  }
  void Append(char c) { Append(std::string_view(&c, 1)); }
  // Sets the field to one digit 1..9 as a character.
  void SetDigit(int d) {
    Clear();
    AppendDigit(d);
  }
  void AppendDigit(int d) { Append(static_cast<char>('0' + d)); }

  bool empty() const { return size_ == 0; }
  int size() const { return size_; }
  std::string_view view() const { return std::string_view(data_, size_); }
  std::string str() const { return std::string(view()); }
  bool Contains(char c) const { return view().find(c) != std::string_view::npos; }
  bool ContainsDigit(int d) const { return Contains(static_cast<char>('0' + d)); }

  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

 private:
  uint8_t size_ = 0;
  char data_[kCapacity] = {};
};

}  // namespace shudu

#endif  // SHUDU_ENGINE_FIXED_TEXT_H_
