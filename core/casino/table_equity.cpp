#include "casino/table_equity.hpp"

#include <algorithm>

namespace quorbind {

void TableEquity::consolidate() {
  std::size_t n = layers_.size();
  if (n < 2) return;
  // A stable insertion sort that holds the layer being placed and moves the layers it precedes
  // up by one, rather than swapping it down step by step through memory.
  for (std::size_t i = 1; i < n; ++i) {
    SeatEquity layer = layers_[i];
    std::size_t at = i;
    for (; at != 0 && layer < layers_[at - 1]; --at) layers_[at] = layers_[at - 1];
    layers_[at] = layer;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const SeatEquity& layer = layers_[i];
    if (kept != 0) {
      SeatEquity& last = layers_[kept - 1];
      if (!last.is_dead_money() && !layer.is_dead_money() && last.chips == layer.chips) {
        last.seats = last.seats | layer.seats;
        continue;
      }
    }
    layers_[kept++] = layer;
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
  layers_.resize(kept);
  consolidate();
  return pot;
}

}  // namespace quorbind
