#pragma once
// The enumeration behind both binary card map files: every five-card, then every seven-card
// combination of a deck in lexicographic order of deck positions, with the cards in deck order,
// their mask, their strength value and the positions of the best five.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "analysis/fast_eval.hpp"
#include "analysis/store/bcm/combinations.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/bard.hpp"
#include "card/card.hpp"
#include "util/internal_failure.hpp"

namespace quorbind::bcm_rows {

template <std::size_t N>
struct Hand {
  std::array<Card, N> cards;
  Bard mask;
  std::uint16_t value;
};

// The row of SEVEN_FIVE_CARD_PERMUTATIONS the best-of-21 rule keeps for seven distinct cards
// whose best value is `value`: the first subset that reaches it.
std::size_t best_five_row(const std::array<Card, 7>& cards, std::uint16_t value);

// Calls on_five(Hand<5>) for every five-card combination of the deck, then on_seven(Hand<7>) for
// every seven-card combination, until one returns false. The deck holds distinct cards.
template <class OnFive, class OnSeven>
void for_each_hand(std::span<const Card> deck, OnFive&& on_five, OnSeven&& on_seven) {
  ensure(deck.size() <= 52, "a deck holds at most 52 cards");
  std::array<Bard, 52> masks{};
  std::array<HandKey, 52> keys{};
  for (std::size_t i = 0; i < deck.size(); ++i) {
    masks[i] = Bard::from(deck[i]);
    keys[i] = HandKey::of(deck[i]);
  }
  bool more = for_each_combination<5>(deck.size(), [&](const std::array<std::uint8_t, 5>& at) {
    Hand<5> hand{};
    for (std::size_t i = 0; i < 5; ++i) {
      hand.cards[i] = deck[at[i]];
      hand.mask |= masks[at[i]];
    }
    hand.value = hand_rank_value(Five{hand.cards});
    return on_five(hand);
  });
  if (!more) return;
  const FastEvaluator& evaluator = FastEvaluator::instance();
  for_each_combination<7>(deck.size(), [&](const std::array<std::uint8_t, 7>& at) {
    Hand<7> hand{};
    HandKey key;
    for (std::size_t i = 0; i < 7; ++i) {
      hand.cards[i] = deck[at[i]];
      hand.mask |= masks[at[i]];
      key += keys[at[i]];
    }
    hand.value = evaluator.value(key);
    return on_seven(hand);
  });
}

}  // namespace quorbind::bcm_rows
