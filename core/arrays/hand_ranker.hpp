#pragma once
// Ranking the card arrays Five, Six and Seven: the five-card value, the best five of six or seven
// cards by the best-of-N rule, and the display order of five cards.
//
// Best-of-N rule: the five-card subsets are tried in the order of the FIVE_CARD_PERMUTATIONS
// table; the first is kept, and a later one replaces it when the kept value is 0, or when its own
// value is nonzero and strictly smaller. The kept five is put in display order and masked to its
// low 29 bits. So the result is the first subset with the smallest nonzero value, or the last
// subset with the invalid rank when no subset is a valid hand.

#include <array>
#include <cstddef>
#include <cstdint>

#include "analysis/eval.hpp"
#include "arrays/five.hpp"
#include "arrays/seven.hpp"
#include "arrays/six.hpp"

namespace quorbind {

using FivePositions = std::array<std::size_t, 5>;

// The five-element subsets of positions 0..5 in lexicographic order.
inline constexpr std::array<FivePositions, 6> SIX_FIVE_CARD_PERMUTATIONS = {{
    {0, 1, 2, 3, 4},
    {0, 1, 2, 3, 5},
    {0, 1, 2, 4, 5},
    {0, 1, 3, 4, 5},
    {0, 2, 3, 4, 5},
    {1, 2, 3, 4, 5},
}};

// The five-element subsets of positions 0..6 in lexicographic order.
inline constexpr std::array<FivePositions, 21> SEVEN_FIVE_CARD_PERMUTATIONS = {{
    {0, 1, 2, 3, 4}, {0, 1, 2, 3, 5}, {0, 1, 2, 3, 6}, {0, 1, 2, 4, 5}, {0, 1, 2, 4, 6}, {0, 1, 2, 5, 6},
    {0, 1, 3, 4, 5}, {0, 1, 3, 4, 6}, {0, 1, 3, 5, 6}, {0, 1, 4, 5, 6}, {0, 2, 3, 4, 5}, {0, 2, 3, 4, 6},
    {0, 2, 3, 5, 6}, {0, 2, 4, 5, 6}, {0, 3, 4, 5, 6}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 2, 3, 5, 6},
    {1, 2, 4, 5, 6}, {1, 3, 4, 5, 6}, {2, 3, 4, 5, 6},
}};

// The row of the subset table that the best-of-N rule keeps for six or seven distinct dealt cards
// whose best value is `value`: the first subset that reaches it. Found from the ranks the value's
// five hold, without evaluating a subset.
std::size_t best_five_row(const std::array<Card, 6>& cards, std::uint16_t value);
std::size_t best_five_row(const std::array<Card, 7>& cards, std::uint16_t value);

// The five of row best_five_row(cards, value) of seven distinct dealt cards whose best value is
// `value`, in display order: what sort_in_place makes of them, found without the row.
Five best_five_in_display_order(const std::array<Card, 7>& cards, std::uint16_t value);

// The strength value of the five cards: 1 (royal flush) .. 7462, or 0 when a card is blank or
// two cards are equal. Allocates nothing.
std::uint16_t hand_rank_value(const Five& five);

// The best value of six or seven cards by the best-of-N rule, without building the chosen five:
// the fast evaluator for distinct dealt cards, the literal subset scan otherwise.
std::uint16_t hand_rank_value(const Six& six);
std::uint16_t hand_rank_value(const Seven& seven);

// The cards at the given positions, in the order the positions are given. Every position must be
// below the array's size.
Five five_from_permutation(const Six& six, const FivePositions& positions);
Five five_from_permutation(const Seven& seven, const FivePositions& positions);

// Reorders five cards into display order: a wheel (ace, five, four, three, deuce) as five, four,
// three, deuce, ace; otherwise larger rank groups first (four, three, two, one card) and, inside
// that, by descending card word. Bits 29 to 31 of every word are cleared.
void sort_in_place(Five& five);

// The five cards in display order with their rank; five blank cards and the invalid rank when the
// five are not a valid hand.
Eval hand_rank_and_hand(const Five& five);
// The best five of six or seven cards by the best-of-N rule, in display order, with their rank.
Eval hand_rank_and_hand(const Six& six);
Eval hand_rank_and_hand(const Seven& seven);

}  // namespace quorbind
