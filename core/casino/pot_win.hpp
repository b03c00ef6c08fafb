#pragma once
// PotWin: one seat's award for a hand (gross, its own returned chips included, with its seat bit)
// and the seat's best hand. Winnings: the awards of one hand, one per seat that won or shared a
// pot, sorted with the largest award first and equal awards by ascending seat.

#include <utility>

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
  // Provided rather than defaulted, so that building the awards in a result does not zero every
  // slot first.
  Winnings() {}  // NOLINT(modernize-use-equals-default)

  // Puts the award in its place, after every award it does not precede: awards added one by one
  // end up as a stable sort of them in the order added.
  void add(const PotWin& award) {
    awards_.push_back(award);
    for (PotWin* at = awards_.end() - 1; at != awards_.begin() && *at < *(at - 1); --at) std::swap(*at, *(at - 1));
  }

  // Puts the award of `equity`, with the evaluation `evaluate` returns, in its place, building it
  // there. For an equity that no award has: different equities never tie, so the award goes
  // after exactly the awards whose equity precedes its own, as add would put it.
  template <class Evaluate>
  void add(SeatEquity equity, Evaluate evaluate) {
    std::size_t at = 0;
    for (const PotWin& award : awards_) at += award.equity < equity;
    awards_.insert_made(at, [&] { return PotWin{equity, evaluate()}; });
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
