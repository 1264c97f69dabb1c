#ifndef SHUDU_ENGINE_CONDITION_H_
#define SHUDU_ENGINE_CONDITION_H_

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace shudu {

// A record condition `bool(const R&)` stored inline. Tables keep the condition of the latest
// FirstMatch so that NextMatch can continue it after the caller's lambda has gone out of scope;
// keeping it inline (no heap, no virtual call) keeps the table operations cheap. Captures must be
// trivially copyable and small (a few ints or references), which every search needs.
template <class R>
class Condition {
 public:
  static constexpr size_t kStorage = 64;

  // The empty condition matches every record.
  Condition() = default;

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Condition>>>
  Condition(F f) {  // NOLINT: lambdas convert implicitly
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= kStorage, "condition captures too much");
    static_assert(std::is_trivially_copyable_v<Fn>,
                  "condition captures must be trivially copyable");
    static_assert(std::is_trivially_destructible_v<Fn>);
    new (storage_) Fn(std::move(f));
    call_ = [](const void* self, const R& r) -> bool { return (*static_cast<const Fn*>(self))(r); };
  }

  bool empty() const { return call_ == nullptr; }
  bool operator()(const R& r) const { return call_ == nullptr || call_(storage_, r); }

 private:
  using Call = bool (*)(const void*, const R&);
  alignas(std::max_align_t) unsigned char storage_[kStorage];  // only the callable's bytes are read
  Call call_ = nullptr;
};

}  // namespace shudu

#endif  // SHUDU_ENGINE_CONDITION_H_
