#include "arrays/hand_ranker.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>

#include "analysis/fast_eval.hpp"
#include "lookups/flushes.hpp"
#include "lookups/products.hpp"
#include "lookups/unique5.hpp"
#include "lookups/values.hpp"
#include "util/internal_failure.hpp"

namespace quorbind {

namespace {

constexpr std::uint32_t kCardBits = 0x1FFFFFFFu;

// The value of the product of five rank primes: binary search of PRODUCTS, VALUES[0] when absent.
std::uint16_t repeated_rank_value(std::uint32_t product) {
  const auto& products = lookups::products::PRODUCTS;
  int low = 0;
  int high = static_cast<int>(products.size()) - 1;
  while (low <= high) {
    int middle = (low + high) / 2;
    auto entry = static_cast<std::uint32_t>(products[static_cast<std::size_t>(middle)]);
    if (product < entry) {
      high = middle - 1;
    } else if (product > entry) {
      low = middle + 1;
    } else {
      return lookups::VALUES[static_cast<std::size_t>(middle)];
    }
  }
  return lookups::VALUES[0];
}

// The key of the cards when they are all distinct card words, else nothing.
template <std::size_t N>
std::optional<HandKey> key_of_distinct_cards(const std::array<Card, N>& cards) {
  HandKey key;
  for (Card card : cards) {
    if (!is_card_word(card.word)) return std::nullopt;
    key += HandKey::of(card);
  }
  if (key.size() != static_cast<int>(N)) return std::nullopt;
  return key;
}

template <class Array>
Five five_at(const Array& array, const FivePositions& positions) {
  return Five{
      {array[positions[0]], array[positions[1]], array[positions[2]], array[positions[3]], array[positions[4]]}};
}

// The smallest nonzero value of the subsets, or 0 when none is a valid hand.
template <class Array, std::size_t Rows>
std::uint16_t scan_best_value(const Array& array, const std::array<FivePositions, Rows>& table) {
  std::uint16_t best = 0;
  for (const auto& row : table) {
    std::uint16_t value = hand_rank_value(five_at(array, row));
    if (value != 0 && (best == 0 || value < best)) best = value;
  }
  return best;
}

template <class Array, std::size_t Rows>
std::uint16_t best_value(const Array& array, const std::array<FivePositions, Rows>& table) {
  if (auto key = key_of_distinct_cards(array.cards)) return fast_value(*key);
  return scan_best_value(array, table);
}

// The kept five and value of the best-of-N rule. For distinct cards the fast value is the
// minimum, so the first subset reaching it is the kept one.
template <class Array, std::size_t Rows>
Eval best_of(const Array& array, const std::array<FivePositions, Rows>& table) {
  Five kept{};
  std::uint16_t kept_value = 0;
  if (auto key = key_of_distinct_cards(array.cards)) {
    std::uint16_t target = fast_value(*key);
    for (const auto& row : table) {
      kept = five_at(array, row);
      kept_value = hand_rank_value(kept);
      if (kept_value == target) break;
    }
  } else {
    for (const auto& row : table) {
      Five candidate = five_at(array, row);
      std::uint16_t value = hand_rank_value(candidate);
      if (kept_value == 0 || (value != 0 && value < kept_value)) {
        kept = candidate;
        kept_value = value;
      }
    }
  }
  sort_in_place(kept);
  return Eval{kept, HandRank::from_value(kept_value)};
}

}  // namespace

std::uint16_t hand_rank_value(const Five& five) {
  const auto& c = five.cards;
  for (std::size_t i = 0; i < 5; ++i) {
    if (c[i].word == 0) return 0;
    for (std::size_t j = i + 1; j < 5; ++j)
      if (c[i].word == c[j].word) return 0;
  }
  std::uint32_t any = c[0].word | c[1].word | c[2].word | c[3].word | c[4].word;
  std::uint32_t all = c[0].word & c[1].word & c[2].word & c[3].word & c[4].word;
  std::uint32_t ranks = any >> 16;
  // Card words keep the index inside the tables; other words are no hand.
  if (ranks >= lookups::FLUSHES.size()) return 0;
  if ((all & 0xF000u) != 0) return lookups::FLUSHES[ranks];
  if (std::uint16_t distinct = lookups::UNIQUE5[ranks]; distinct != 0) return distinct;
  std::uint32_t product = 1;
  for (Card card : c) product *= card.word & 0x3Fu;
  return repeated_rank_value(product);
}

std::uint16_t hand_rank_value(const Six& six) { return best_value(six, SIX_FIVE_CARD_PERMUTATIONS); }
std::uint16_t hand_rank_value(const Seven& seven) { return best_value(seven, SEVEN_FIVE_CARD_PERMUTATIONS); }

Five five_from_permutation(const Six& six, const FivePositions& positions) {
  for (std::size_t p : positions) ensure(p < Six::size(), "position outside the six cards");
  return five_at(six, positions);
}

Five five_from_permutation(const Seven& seven, const FivePositions& positions) {
  for (std::size_t p : positions) ensure(p < Seven::size(), "position outside the seven cards");
  return five_at(seven, positions);
}

void sort_in_place(Five& five) {
  std::array<std::uint32_t, 5> words{};
  std::uint32_t ranks = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    words[i] = five[i].word;
    ranks |= words[i] >> 16;
  }
  std::sort(words.begin(), words.end(), std::greater<>());
  if (ranks == 0x100Fu) {
    // The wheel: five, four, three, deuce, then the ace.
    std::rotate(words.begin(), words.begin() + 1, words.end());
    for (std::size_t i = 0; i < 5; ++i) five[i] = Card{words[i]};
    return;
  }
  bool distinct_dealt = std::adjacent_find(words.begin(), words.end()) == words.end() && words[4] != 0;
  if (distinct_dealt) {
    // Tag each word above its card bits with its rank group's size, so that one descending sort
    // puts quads before trips before pairs before single cards.
    std::array<std::uint32_t, 5> tagged = words;
    for (auto& word : tagged) {
      auto group = std::count_if(words.begin(), words.end(),
                                 [&](std::uint32_t w) { return ((w ^ word) & Card::kRankBits) == 0; });
      static constexpr std::array<std::uint32_t, 5> kGroupTag = {0, 0, 0x20000000u, 0x40000000u, 0x80000000u};
      word |= kGroupTag[static_cast<std::size_t>(group)];
    }
    std::sort(tagged.begin(), tagged.end(), std::greater<>());
    words = tagged;
  }
  for (std::size_t i = 0; i < 5; ++i) five[i] = Card{words[i] & kCardBits};
}

Eval hand_rank_and_hand(const Five& five) {
  std::uint16_t value = hand_rank_value(five);
  if (value == 0) return Eval{};
  Five sorted = five;
  sort_in_place(sorted);
  return Eval{sorted, HandRank::from_value(value)};
}

Eval hand_rank_and_hand(const Six& six) { return best_of(six, SIX_FIVE_CARD_PERMUTATIONS); }
Eval hand_rank_and_hand(const Seven& seven) { return best_of(seven, SEVEN_FIVE_CARD_PERMUTATIONS); }

}  // namespace quorbind
