// A set of list positions kept as one bit each, walked in order a word at a time: a long list
// whose members are mostly off (pooled pieces, settled triggers) costs a walk of n/64 words.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class IndexBits {
 public:
  std::size_t size() const { return size_; }

  // Grows with the bit off, or shrinks.
  void Resize(std::size_t n) {
    size_ = n;
    words_.resize((n + 63) / 64, 0);
    if (n % 64 != 0) words_.back() &= ~std::uint64_t{0} >> (64 - n % 64);
  }
  void PushBack(bool on) {
    if (size_ % 64 == 0) words_.push_back(0);
    if (on) Set(size_, true);
    ++size_;
  }
  // All off, n long.
  void Clear(std::size_t n) {
    size_ = n;
    words_.assign((n + 63) / 64, 0);
  }
  void Set(std::size_t i, bool on) {
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (on) words_[i / 64] |= bit;
    else words_[i / 64] &= ~bit;
  }
  bool Test(std::size_t i) const { return (words_[i / 64] >> (i % 64)) & 1u; }

  // Calls fn(i) for every position that is on, in increasing order. fn may switch positions
  // on or off, or add some (but not remove any): those after i are seen as they are when the
  // walk reaches them, as an index loop over the list would see them.
  template <class F>
  void ForEach(F&& fn) const {
    for (std::size_t w = 0; w < words_.size(); ++w) {
      std::uint64_t pending = words_[w];
      while (pending != 0) {
        const int b = std::countr_zero(pending);
        fn(w * 64 + static_cast<std::size_t>(b));
        pending = words_[w] & (~std::uint64_t{1} << b);  // the positions after b, as they are now
      }
    }
  }

 private:
  std::vector<std::uint64_t> words_;
  std::size_t size_ = 0;
};

}  // namespace eng
