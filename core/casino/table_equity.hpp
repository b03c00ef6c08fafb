#pragma once
// TableEquity: the contribution layers of one hand. After consolidate the layers are sorted by
// the SeatEquity order and every live seat is in exactly one layer, whose chips are its whole
// contribution still to be settled.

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

}  // namespace quorbind
