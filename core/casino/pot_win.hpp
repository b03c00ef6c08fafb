#pragma once
// PotWin: one seat's award for a hand (gross, its own returned chips included, with its seat bit)
// and the seat's best hand. Winnings: the awards of one hand, one per seat that won or shared a
// pot, sorted with the largest award first and equal awards by ascending seat.

#include <functional>

#include "analysis/eval.hpp"
#include "casino/seat_equity.hpp"
#include "casino/seat_list.hpp"

namespace quorbind {

struct PotWin {
  SeatEquity equity{};
  Eval eval{};

  // By equity, then by evaluation (the weaker hand first).
  friend bool operator<(const PotWin& a, const PotWin& b) {
    if (a.equity < b.equity) return true;
    if (b.equity < a.equity) return false;
    return a.eval < b.eval;
  }
};

class Winnings {
 public:
  Winnings() = default;
  // The awards, stably sorted.
  explicit Winnings(const SeatList<PotWin>& awards) : awards_(awards) {
    stable_insertion_sort(awards_.begin(), awards_.end(), std::less<>{});
  }

  std::size_t size() const { return awards_.size(); }
  bool empty() const { return awards_.empty(); }
  const PotWin& operator[](std::size_t i) const { return awards_[i]; }
  const PotWin* begin() const { return awards_.begin(); }
  const PotWin* end() const { return awards_.end(); }
  // The primary winner's award; for no awards, 0 chips to no seat with the invalid evaluation.
  PotWin first() const { return awards_.empty() ? PotWin{} : awards_[0]; }

 private:
  SeatList<PotWin> awards_;
};

}  // namespace quorbind
