#include "arrays/hand_ranker.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <type_traits>

#include "analysis/fast_eval.hpp"
#include "lookups/flushes.hpp"
#include "lookups/products.hpp"
#include "lookups/ranking_rule.hpp"
#include "lookups/unique5.hpp"
#include "lookups/values.hpp"
#include "util/bit_count.hpp"
#include "util/internal_failure.hpp"

namespace quorbind {

namespace {

constexpr std::uint32_t kCardBits = 0x1FFFFFFFu;

// Five words in descending order by a sorting network. The words stay in registers: moving them
// through an array made the compiler mix narrow stores with wide loads of the same bytes, which
// stall. Each exchange is arithmetic, as the compiler turns min and max into jumps that card
// words mispredict.
inline void sort_descending(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d, std::uint32_t& e) {
  auto order = [](std::uint32_t& high, std::uint32_t& low) {
    // All ones when high < low: the borrow of the 64-bit difference.
    auto swap = static_cast<std::uint32_t>((std::uint64_t{high} - low) >> 32);
    std::uint32_t moved = (high ^ low) & swap;
    high ^= moved;
    low ^= moved;
  };
  order(a, b);
  order(d, e);
  order(c, e);
  order(c, d);
  order(a, d);
  order(a, c);
  order(b, e);
  order(b, d);
  order(b, c);
}

// Writes the five words with the first four in one 16-byte store. Callers copy a Five by wide
// loads, and a load of bytes written by several narrower stores waits until they are done.
inline void store_five(Five& five, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                       std::uint32_t e) {
  using Words = std::uint32_t __attribute__((vector_size(16)));
  static_assert(sizeof(Card) == sizeof(std::uint32_t) && std::is_trivially_copyable_v<Card>);
  Words first = {a, b, c, d};
  std::memcpy(static_cast<void*>(five.cards.data()), &first, sizeof first);
  five[4] = Card{e};
}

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

constexpr std::array<std::uint32_t, 64> kWordOfBit = [] {
  std::array<std::uint32_t, 64> words{};
  for (int bit = 0; bit < 52; ++bit) words[static_cast<std::size_t>(bit)] = card_from_mask_bit(bit).word;
  return words;
}();

// The keys of the cards when they are all distinct card words, else nothing.
template <std::size_t N>
std::optional<std::array<HandKey, N>> keys_of_distinct_cards(const std::array<Card, N>& cards) {
  std::array<HandKey, N> keys{};
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < N; ++i) {
    keys[i] = HandKey::of(cards[i]);
    // A word is a card word exactly when it is the word of the mask bit its key was read from.
    if (cards[i].word != kWordOfBit[static_cast<unsigned>(std::countr_zero(keys[i].mask())) & 63]) return std::nullopt;
    mask |= keys[i].mask();
  }
  if (bit_count(mask) != static_cast<int>(N)) return std::nullopt;
  return keys;
}

template <std::size_t N>
HandKey sum_of(const std::array<HandKey, N>& keys) {
  HandKey sum;
  for (HandKey key : keys) sum += key;
  return sum;
}

// For each value 1 .. 7462, how many cards of each rank its five hold: three bits a rank, by rank
// number. Ranks and flushness fix a value, so a five of distinct cards has the value exactly when
// it holds these ranks and, for a flush value, one suit. Among cards whose best value it is, a
// five with the ranks of a straight or a high-card value cannot be suited: it would be better.
constexpr auto kRankCountsOfValue = [] {
  namespace rule = lookups::ranking_rule;
  std::array<std::uint64_t, 7463> counts{};
  const rule::FiveRankValues five_ranks = rule::five_rank_values();
  for (unsigned mask = 0; mask < rule::kFiveRankMasks; ++mask) {
    if (five_ranks.suited[mask] == 0) continue;
    std::uint64_t one_each = 0;
    for (unsigned rank = 0; rank < 13; ++rank)
      if ((mask & (1u << rank)) != 0) one_each |= std::uint64_t{1} << (3 * rank);
    counts[five_ranks.suited[mask]] = one_each;
    counts[five_ranks.offsuit[mask]] = one_each;
  }
  for (const rule::RepeatedRankHand& hand : rule::kRepeatedRankHandsByProduct) {
    auto product = static_cast<std::uint32_t>(hand.product);
    for (unsigned rank = 0; rank < 13; ++rank)
      for (; product % rule::prime(rank) == 0; product /= rule::prime(rank))
        counts[hand.value] += std::uint64_t{1} << (3 * rank);
  }
  return counts;
}();

// The values of the five-high straight flush and straight, the last of their categories.
constexpr std::uint16_t kStraightFlushWheel = lookups::ranking_rule::kFourOfAKindFirst - 1;
constexpr std::uint16_t kStraightWheel = lookups::ranking_rule::kThreeOfAKindFirst - 1;

constexpr bool is_flush_value(std::uint16_t value) {
  namespace rule = lookups::ranking_rule;
  return value < rule::kFourOfAKindFirst || (value >= rule::kFlushFirst && value < rule::kStraightFirst);
}

// The row of each set of kept positions (bit p for position p) in a table of subsets; the last
// row for a set that is not one.
template <std::size_t Rows>
constexpr std::array<std::uint8_t, 128> row_of_kept(const std::array<FivePositions, Rows>& table) {
  std::array<std::uint8_t, 128> rows{};
  rows.fill(static_cast<std::uint8_t>(Rows - 1));
  for (std::size_t r = 0; r < Rows; ++r) {
    unsigned kept = 0;
    for (std::size_t p : table[r]) kept |= 1u << p;
    rows[kept] = static_cast<std::uint8_t>(r);
  }
  return rows;
}

constexpr auto kSixRowOfKept = row_of_kept(SIX_FIVE_CARD_PERMUTATIONS);
constexpr auto kSevenRowOfKept = row_of_kept(SEVEN_FIVE_CARD_PERMUTATIONS);

// The suit bit that at least five of the cards share, or 0.
template <std::size_t N>
std::uint32_t flush_suit(const std::array<Card, N>& cards) {
  for (std::uint32_t suit = 0x1000; suit <= 0x8000; suit <<= 1) {
    std::size_t holding = 0;
    for (Card card : cards) holding += (card.word & suit) != 0 ? 1 : 0;
    if (holding >= 5) return suit;
  }
  return 0;
}

// The cards the value's five keep, asked of in their order: a card is kept when fewer cards of its
// rank (of the flush suit for a flush value) came before it than the five hold. All arithmetic:
// whether a card is kept is a coin toss to a branch predictor.
class KeptCards {
 public:
  template <std::size_t N>
  KeptCards(const std::array<Card, N>& cards, std::uint16_t value)
      : held_(value < kRankCountsOfValue.size() ? kRankCountsOfValue[value] : 0),
        suits_(is_flush_value(value) ? flush_suit(cards) : Card::kSuitBits) {}

  // How many cards of the card's rank the five hold.
  std::uint32_t held(Card card) const { return static_cast<std::uint32_t>((held_ >> shift(card)) & 7); }
  // 1 when the five keep the card, which comes after every card asked of before it; else 0.
  std::uint32_t keeps_next(Card card) {
    unsigned at = shift(card);
    std::uint64_t in_suit = ((card.word & suits_) + 0xFFFFu) >> 16;
    auto earlier = static_cast<std::uint32_t>((before_ >> at) & 7);
    before_ += in_suit << at;
    return static_cast<std::uint32_t>(in_suit) & static_cast<std::uint32_t>(earlier < held(card));
  }

 private:
  static unsigned shift(Card card) { return 3 * ((card.word >> 8) & 0xFu); }

  std::uint64_t held_;
  std::uint32_t suits_;
  std::uint64_t before_ = 0;
};

// The subsets reaching the value are those taking, of each rank, as many of its cards as the
// value's five hold (of the flush suit for a flush value). In a table in lexicographic order the
// first of them takes the earliest cards of each rank: any other could swap a card for an earlier
// one of its rank and come sooner.
template <std::size_t N>
std::size_t first_row_reaching(const std::array<Card, N>& cards, std::uint16_t value,
                               const std::array<std::uint8_t, 128>& row_of) {
  KeptCards five(cards, value);
  unsigned kept = 0;
  for (std::size_t p = 0; p < N; ++p) kept |= five.keeps_next(cards[p]) << p;
  return row_of[kept];
}

// Seven words in descending order as far as the first five: a sorting network for seven with the
// exchange that orders only the last two left out. Exchanges as in sort_descending.
inline void sort_first_five_of_seven(std::array<std::uint32_t, 7>& w) {
  auto order = [&](std::size_t high, std::size_t low) {
    auto swap = static_cast<std::uint32_t>((std::uint64_t{w[high]} - w[low]) >> 32);
    std::uint32_t moved = (w[high] ^ w[low]) & swap;
    w[high] ^= moved;
    w[low] ^= moved;
  };
  order(0, 6), order(2, 3), order(4, 5);
  order(0, 2), order(1, 4), order(3, 6);
  order(0, 1), order(2, 5), order(3, 4);
  order(1, 2), order(4, 6);
  order(2, 3), order(4, 5);
  order(1, 2), order(3, 4);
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
  if (auto keys = keys_of_distinct_cards(array.cards)) return fast_value(sum_of(*keys));
  return scan_best_value(array, table);
}

// The kept five and value of the best-of-N rule. For distinct cards every subset is valid and the
// fast value of all the cards is the minimum, so the kept five is the first subset reaching it.
template <class Array, std::size_t Rows>
Eval best_of(const Array& array, const std::array<FivePositions, Rows>& table) {
  Five kept{};
  std::uint16_t kept_value = 0;
  if (auto keys = keys_of_distinct_cards(array.cards)) {
    kept_value = fast_value(sum_of(*keys));
    if constexpr (Rows == SEVEN_FIVE_CARD_PERMUTATIONS.size()) {
      return Eval{best_five_in_display_order(array.cards, kept_value), HandRank::from_value(kept_value)};
    } else {
      kept = five_at(array, table[best_five_row(array.cards, kept_value)]);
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

std::size_t best_five_row(const std::array<Card, 6>& cards, std::uint16_t value) {
  return first_row_reaching(cards, value, kSixRowOfKept);
}

std::size_t best_five_row(const std::array<Card, 7>& cards, std::uint16_t value) {
  return first_row_reaching(cards, value, kSevenRowOfKept);
}

Five best_five_in_display_order(const std::array<Card, 7>& cards, std::uint16_t value) {
  // A kept card's sort word carries the size of its rank group above the card bits, as
  // sort_in_place tags it, and a card left out sorts last as 0.
  KeptCards five_kept(cards, value);
  std::array<std::uint32_t, 7> words;
  for (std::size_t p = 0; p < 7; ++p) {
    std::uint32_t keep = five_kept.keeps_next(cards[p]);
    // A group of n cards gets bit 28 + n - 1 for n of 2 to 4, as in sort_in_place.
    std::uint32_t tag = (0x08000000u << five_kept.held(cards[p])) & 0xE0000000u;
    words[p] = (cards[p].word | tag) & (0u - keep);
  }
  sort_first_five_of_seven(words);
  Five five;
  if (value == kStraightFlushWheel || value == kStraightWheel) {
    // The wheel: five, four, three, deuce, then the ace.
    store_five(five, words[1], words[2], words[3], words[4], words[0]);
    return five;
  }
  store_five(five, words[0] & kCardBits, words[1] & kCardBits, words[2] & kCardBits, words[3] & kCardBits,
             words[4] & kCardBits);
  return five;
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
  std::uint32_t a = five[0].word;
  std::uint32_t b = five[1].word;
  std::uint32_t c = five[2].word;
  std::uint32_t d = five[3].word;
  std::uint32_t e = five[4].word;
  if (((a | b | c | d | e) >> 16) == 0x100Fu) {
    // The wheel: five, four, three, deuce, then the ace.
    sort_descending(a, b, c, d, e);
    store_five(five, b, c, d, e, a);
    return;
  }
  // Five different dealt cards tag each word above its card bits with the size of its rank group,
  // so that one descending sort puts quads before trips before pairs before single cards.
  auto same_rank = [](std::uint32_t x, std::uint32_t y) {
    return static_cast<std::uint32_t>(((x ^ y) & Card::kRankBits) == 0);
  };
  std::uint32_t ab = same_rank(a, b), ac = same_rank(a, c), ad = same_rank(a, d), ae = same_rank(a, e);
  std::uint32_t bc = same_rank(b, c), bd = same_rank(b, d), be = same_rank(b, e);
  std::uint32_t cd = same_rank(c, d), ce = same_rank(c, e), de = same_rank(d, e);
  bool distinct_dealt = (a != 0) & (b != 0) & (c != 0) & (d != 0) & (e != 0) & (a != b) & (a != c) & (a != d) &
                        (a != e) & (b != c) & (b != d) & (b != e) & (c != d) & (c != e) & (d != e);
  std::uint32_t tags = distinct_dealt ? 0xE0000000u : 0;
  // With n other cards of its rank a word gets bit 28 + n: a pair bit 29, trips 30, quads 31;
  // a single card (bit 28) and five of a rank (past bit 31) get no tag.
  auto tag = [&](std::uint32_t others) { return (1u << 28 << others) & tags; };
  a |= tag(ab + ac + ad + ae);
  b |= tag(ab + bc + bd + be);
  c |= tag(ac + bc + cd + ce);
  d |= tag(ad + bd + cd + de);
  e |= tag(ae + be + ce + de);
  sort_descending(a, b, c, d, e);
  store_five(five, a & kCardBits, b & kCardBits, c & kCardBits, d & kCardBits, e & kCardBits);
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
