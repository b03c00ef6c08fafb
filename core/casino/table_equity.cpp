#include "casino/table_equity.hpp"

#include <algorithm>
#include <array>

namespace quorbind {

void TableEquity::consolidate() {
  std::size_t n = layers_.size();
  if (n < 2) return;
  // A stable sort by counting: a layer's place is the number of layers that go before it, those
  // listed before it that it does not precede and those listed after it that precede it. Each
  // count is summed on its own, so no count waits on another's update, and the comparisons decide
  // no branch. Chips below 2^48 pack with the complement of the seat set into one word that
  // orders the layers from the largest down, so one comparison of words decides.
  std::array<std::uint8_t, kMaxTableSeats> place;
  auto count_places = [&](auto precedes) {
    for (std::size_t i = 0; i < n; ++i) {
      unsigned before = 0;
      for (std::size_t j = 0; j < n; ++j) before += j < i ? !precedes(i, j) : precedes(j, i);
      place[i] = static_cast<std::uint8_t>(before);
    }
  };
  std::uint64_t any_chips = 0;
  for (const SeatEquity& layer : layers_) any_chips |= layer.chips;
  if (any_chips >> 48 == 0) {
    std::array<std::uint64_t, kMaxTableSeats> keys;
    for (std::size_t i = 0; i < n; ++i) keys[i] = layers_[i].chips << 16 | (0xFFFFu ^ layers_[i].seats.bits);
    count_places([&](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
  } else {
    count_places([&](std::size_t a, std::size_t b) { return layers_[a] < layers_[b]; });
  }
  std::array<std::uint64_t, kMaxTableSeats> chips;
  std::array<std::uint16_t, kMaxTableSeats> seats;
  for (std::size_t i = 0; i < n; ++i) {
    chips[place[i]] = layers_[i].chips;
    seats[place[i]] = layers_[i].seats.bits;
  }
  // A live layer of the same chips as the live layer kept last joins it.
  layers_[0] = SeatEquity{chips[0], Seatbit{seats[0]}};
  std::size_t kept = 1;
  for (std::size_t i = 1; i < n; ++i) {
    const SeatEquity& last = layers_[kept - 1];
    bool joins = (seats[i] != 0) & (last.seats.bits != 0) & (last.chips == chips[i]);
    std::size_t at = kept - joins;
    std::uint16_t joined = static_cast<std::uint16_t>(seats[i] | (joins ? last.seats.bits : 0));
    layers_[at] = SeatEquity{chips[i], Seatbit{joined}};
    kept = at + 1;
  }
  layers_.resize(kept);
}

std::optional<std::uint64_t> TableEquity::winnings(Seatbit seat) {
  const SeatEquity* holder =
      std::find_if(begin(), end(), [&](const SeatEquity& l) { return l.seats.intersects(seat); });
  if (holder == end()) return std::nullopt;
  std::uint64_t level = holder->chips;
  std::uint64_t pot = 0;
  std::size_t kept = 0;
  for (const SeatEquity& layer : layers_) {
    std::uint64_t members = layer.is_dead_money() ? 1 : static_cast<std::uint64_t>(layer.seats.count());
    pot += std::min(level, layer.chips) * members;
    if (layer.chips > level) layers_[kept++] = SeatEquity{layer.chips - level, layer.seats};
  }
  // Every layer left loses the same level, so the layers stay consolidated.
  layers_.resize(kept);
  return pot;
}

}  // namespace quorbind
