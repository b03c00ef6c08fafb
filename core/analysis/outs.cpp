/*
 * Keeps, per player number (seat + 1), the run-out cards on which that seat wins, in pairs
 * searched linearly; entry creates a pair on first use, while get and the length queries only
 * read.
 */
#include "analysis/outs.hpp"

namespace quorbind {

void Outs::add_from_case_eval(const CaseEval& case_eval) {
  add_winners(case_eval.winner_mask()[0], case_eval.cards.get_index(0));
}

void Outs::add_winners(WinnerMask mask, std::optional<Card> card) {
  static_assert(kSeats <= kMaskSeats, "the seats with outs fit the first mask word");
  for (std::size_t seat = 0; seat < kSeats; ++seat) {
    if ((mask >> seat & 1u) == 0) continue;
    // A winning seat gets its entry even when the case has no card, so it then shows with an empty
    // set.
    Cards& cards = entry(seat + 1);
    if (card) cards.insert(*card);
  }
}

void Outs::touch(std::uint64_t player) { entry(player); }

Cards& Outs::entry(std::uint64_t player) {
  for (auto& [p, cards] : entries_)
    if (p == player) return cards;
  return entries_.emplace_back(player, Cards{}).second;
}

const Cards* Outs::get(std::uint64_t player) const {
  for (const auto& [p, cards] : entries_)
    if (p == player) return &cards;
  return nullptr;
}

std::size_t Outs::len_for_player(std::uint64_t player) const {
  const Cards* cards = get(player);
  return cards ? cards->len() : 0;
}

std::size_t Outs::len_longest() const { return len_for_player(longest_player()); }

std::uint64_t Outs::longest_player() const {
  std::uint64_t best_player = 0;
  std::size_t best_count = 0;
  for (const auto& [p, cards] : entries_) {
    // The strict comparison keeps the earliest entry on ties; with no card anywhere the result
    // stays 0, whose length is 0.
    if (cards.len() > best_count) {
      best_count = cards.len();
      best_player = p;
    }
  }
  return best_player;
}

}  // namespace quorbind
