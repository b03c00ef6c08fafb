#pragma once
// Outs: for each player (seat + 1), the run-out cards on which that seat wins or ties, in the order
// they were first added. Players keep the order in which their entries were created; only seats 0
// to 9 get an entry.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/case_eval.hpp"
#include "card/card.hpp"
#include "card/cards.hpp"

namespace quorbind {

class Outs {
 public:
  static constexpr std::size_t kSeats = 10;

  // Adds the case's card (its first, if any) to every winning seat among seats 0 to 9.
  void add_from_case_eval(const CaseEval& case_eval);
  // The same from the first word of a winner mask (seats 0 to 31) and the case's card.
  void add_winners(WinnerMask mask, std::optional<Card> card);
  // Creates an empty entry for the player unless it has one.
  void touch(std::uint64_t player);

  // The player's cards, or nothing when the player has no entry.
  const Cards* get(std::uint64_t player) const;
  std::size_t len_for_player(std::uint64_t player) const;
  std::size_t len_longest() const;
  // The player of the first entry holding the most cards; 0 when no entry holds a card.
  std::uint64_t longest_player() const;
  bool is_longest(std::uint64_t player) const { return player == longest_player(); }

 private:
  Cards& entry(std::uint64_t player);

  std::vector<std::pair<std::uint64_t, Cards>> entries_;
};

}  // namespace quorbind
