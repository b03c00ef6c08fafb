#include "casino/table_equity.hpp"

#include <algorithm>
#include <functional>

namespace quorbind {

void TableEquity::consolidate() {
  if (layers_.size() < 2) return;
  stable_insertion_sort(layers_.begin(), layers_.end(), std::less<>{});
  // Merging in place: the kept layers never overtake the layer being read.
  std::size_t kept = 0;
  for (const SeatEquity& layer : layers_) {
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

std::optional<std::size_t> TableEquity::layer_of(std::size_t seat) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].seats.contains(seat)) return i;
  return std::nullopt;
}

bool TableEquity::has_live_layer() const {
  return std::any_of(begin(), end(), [](const SeatEquity& l) { return !l.is_dead_money(); });
}

}  // namespace quorbind
