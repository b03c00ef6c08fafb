#pragma once
// TableEquity: the contribution layers of one hand. After consolidate the layers are sorted by
// the SeatEquity order and every live seat is in exactly one layer, whose chips are its whole
// contribution still to be settled.

#include <algorithm>
#include <cstdint>
#include <optional>

#include "casino/seat_equity.hpp"
#include "casino/seat_list.hpp"

namespace quorbind {

class TableEquity {
 public:
  TableEquity() = default;

  std::size_t size() const { return layers_.size(); }
  bool empty() const { return layers_.empty(); }
  const SeatEquity& operator[](std::size_t i) const { return layers_[i]; }
  const SeatEquity* begin() const { return layers_.begin(); }
  const SeatEquity* end() const { return layers_.end(); }
  void push_back(const SeatEquity& layer) { layers_.push_back(layer); }

  // Sorts the layers (stably) and merges live layers of equal chips; dead money never merges.
  void consolidate();

  // On consolidated layers, the pot of the first layer holding a seat of `seat`: every layer gives
  // up to that layer's level, once per member (once for dead money). The layers above the level,
  // less it, replace these and stay consolidated, each at the position it had. Nothing, and no
  // change, when no layer holds the seat.
  // Inline, so that the caller keeps the optional in registers: returned from a call it is built
  // in memory by parts and read back whole, which waits for the parts' stores.
  std::optional<std::uint64_t> winnings(Seatbit seat);

  // Whether some live layer remains.
  bool has_live_layer() const {
    for (const SeatEquity& layer : layers_)
      if (!layer.is_dead_money()) return true;
    return false;
  }

  friend bool operator==(const TableEquity&, const TableEquity&) = default;

 private:
  SeatList<SeatEquity> layers_;
};

inline std::optional<std::uint64_t> TableEquity::winnings(Seatbit seat) {
  const SeatEquity* holder =
      std::find_if(begin(), end(), [&](const SeatEquity& l) { return l.seats.intersects(seat); });
  if (holder == end()) return std::nullopt;
  std::uint64_t level = holder->chips;
  std::uint64_t pot = 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    SeatEquity layer = layers_[i];
    std::uint64_t members = layer.is_dead_money() ? 1 : static_cast<std::uint64_t>(layer.seats.count());
    pot += std::min(level, layer.chips) * members;
    // Written in place whether it stays or not, as whether a layer reaches above the level is a
    // coin toss to a branch predictor; a layer that does not stay is overwritten or cut off.
    layers_[kept] = SeatEquity{layer.chips - level, layer.seats};
    kept += layer.chips > level;
  }
  // Every layer left loses the same level, so the layers stay consolidated.
  layers_.resize(kept);
  return pot;
}

}  // namespace quorbind
