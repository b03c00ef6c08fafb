#pragma once
// A list of at most one item per seat of a table, held inline so that the hot paths of a hand
// allocate nothing. Tables hold at most kMaxTableSeats seats, because seat sets are 16-bit masks.
// The slots past the size are left unset: building a list costs nothing however large its items.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "util/internal_failure.hpp"

namespace quorbind {

inline constexpr std::size_t kMaxTableSeats = 16;

template <class T>
class SeatList {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "seat lists copy their slots as bytes");

 public:
  constexpr SeatList() {}  // NOLINT: the slots stay unset until pushed

  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr const T& operator[](std::size_t i) const { return items_[i]; }
  constexpr T& operator[](std::size_t i) { return items_[i]; }
  constexpr const T* begin() const { return items_; }
  constexpr const T* end() const { return items_ + size_; }
  constexpr T* begin() { return items_; }
  constexpr T* end() { return items_ + size_; }

  void push_back(const T& item) {
    ensure(size_ < kMaxTableSeats, "more entries than a table has seats");
    items_[size_++] = item;
  }
  // Puts the item that `make` returns at position `at` (at most the size), moving the items from
  // there up one. The item is built in its slot rather than copied there.
  template <class Make>
  T& insert_made(std::size_t at, Make make) {
    ensure(size_ < kMaxTableSeats, "more entries than a table has seats");
    for (std::size_t i = size_; i > at; --i) items_[i] = items_[i - 1];
    ++size_;
    return *::new (static_cast<void*>(items_ + at)) T(make());
  }
  constexpr void clear() { size_ = 0; }
  // Keeps the first n entries; n at most the size.
  constexpr void resize(std::size_t n) { size_ = static_cast<std::uint8_t>(n); }

  friend constexpr bool operator==(const SeatList& a, const SeatList& b) {
    if (a.size_ != b.size_) return false;
    for (std::size_t i = 0; i < a.size_; ++i)
      if (!(a.items_[i] == b.items_[i])) return false;
    return true;
  }

 private:
  union {
    T items_[kMaxTableSeats];
  };
  std::uint8_t size_ = 0;
};

// A stable sort that needs no buffer, for the few entries of one table's seats.
template <class T, class Less>
constexpr void stable_insertion_sort(T* first, T* last, Less less) {
  for (T* i = first; i != last; ++i)
    for (T* j = i; j != first && less(*j, *(j - 1)); --j) std::swap(*j, *(j - 1));
}

}  // namespace quorbind
