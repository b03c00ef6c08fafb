#include "casino/table_equity.hpp"

#include <algorithm>
#include <array>

namespace quorbind {

namespace {

constexpr std::size_t kNetworkLayers = 8;

// Eight words in descending order by a sorting network, each exchange by arithmetic: the order of
// a hand's layers is a coin toss to a branch predictor.
void sort_descending(std::array<std::uint64_t, kNetworkLayers>& keys) {
  auto order = [&](std::size_t high, std::size_t low) {
    std::uint64_t swap = 0 - static_cast<std::uint64_t>(keys[high] < keys[low]);
    std::uint64_t moved = (keys[high] ^ keys[low]) & swap;
    keys[high] ^= moved;
    keys[low] ^= moved;
  };
  order(0, 1), order(2, 3), order(4, 5), order(6, 7);
  order(0, 2), order(1, 3), order(4, 6), order(5, 7);
  order(1, 2), order(5, 6);
  order(0, 4), order(1, 5), order(2, 6), order(3, 7);
  order(2, 4), order(3, 5);
  order(1, 2), order(3, 4), order(5, 6);
}

}  // namespace

void TableEquity::consolidate() {
  std::size_t n = layers_.size();
  if (n < 2) return;
  std::array<std::uint64_t, kMaxTableSeats> chips;
  std::array<std::uint16_t, kMaxTableSeats> seats;
  std::uint64_t any_chips = 0;
  for (const SeatEquity& layer : layers_) any_chips |= layer.chips;
  if (n <= kNetworkLayers && any_chips >> 48 == 0) {
    // Chips below 2^48 pack with the complement of the seat set into one word that orders the
    // layers from the largest down; no two layers of a hand share a word unless they are equal,
    // so sorting the words needs no stability. The unused words are 0 and sort last.
    std::array<std::uint64_t, kNetworkLayers> keys{};
    for (std::size_t i = 0; i < n; ++i) keys[i] = layers_[i].chips << 16 | (0xFFFFu ^ layers_[i].seats.bits);
    sort_descending(keys);
    for (std::size_t i = 0; i < n; ++i) {
      chips[i] = keys[i] >> 16;
      seats[i] = static_cast<std::uint16_t>(0xFFFFu ^ (keys[i] & 0xFFFFu));
    }
  } else {
    // A stable sort by counting: a layer's place is the number of layers that go before it, those
    // listed before it that it does not precede and those listed after it that precede it. Each
    // count is summed on its own, so no count waits on another's update, and the comparisons
    // decide no branch.
    std::array<std::uint8_t, kMaxTableSeats> place;
    for (std::size_t i = 0; i < n; ++i) {
      unsigned before = 0;
      for (std::size_t j = 0; j < n; ++j) before += j < i ? !(layers_[i] < layers_[j]) : layers_[j] < layers_[i];
      place[i] = static_cast<std::uint8_t>(before);
    }
    for (std::size_t i = 0; i < n; ++i) {
      chips[place[i]] = layers_[i].chips;
      seats[place[i]] = layers_[i].seats.bits;
    }
  }
  // A live layer of the same chips as the live layer kept last joins it. The last layer kept
  // stays in registers rather than being read back from its store.
  std::uint64_t last_chips = chips[0];
  std::uint16_t last_seats = seats[0];
  layers_[0] = SeatEquity{last_chips, Seatbit{last_seats}};
  std::size_t kept = 1;
  for (std::size_t i = 1; i < n; ++i) {
    bool joins = (seats[i] != 0) & (last_seats != 0) & (last_chips == chips[i]);
    std::size_t at = kept - joins;
    last_chips = chips[i];
    last_seats = static_cast<std::uint16_t>(seats[i] | (joins ? last_seats : 0));
    layers_[at] = SeatEquity{last_chips, Seatbit{last_seats}};
    kept = at + 1;
  }
  layers_.resize(kept);
}

}  // namespace quorbind
