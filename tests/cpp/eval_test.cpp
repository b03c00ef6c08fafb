// Hand evaluation below the Python classes: every five-card hand against the known totals, the
// edge values and display orders, the best-of-N rule with its invalid cases, and the fast
// seven-card value and best five against the literal 21-subset rule.

#undef NDEBUG  // the checks below must run in every build type

#include "analysis/eval.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/fast_eval.hpp"
#include "analysis/hand_category.hpp"
#include "analysis/hand_rank.hpp"
#include "analysis/hand_rank_class.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/cards.hpp"
#include "lookups/flushes.hpp"
#include "lookups/products.hpp"
#include "lookups/unique5.hpp"
#include "lookups/values.hpp"
#include "util/internal_failure.hpp"

using namespace quorbind;

namespace {

// The text must name a card: the result of Card::from_str is dereferenced with no check, so only
// literal, known-good card strings are passed here.
Card card(std::string_view text) { return *Card::from_str(text); }

// Splits on single spaces and fills the array in order, turning the token "__" into a default
// Card, which the tests use as a blank; for example "As __ Kd Qc Js" gives As, blank, Kd, Qc, Js.
template <class Array>
Array array_of(std::string_view text) {
  Array array{};
  std::size_t i = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view token = text.substr(start, end - start);
    array[i++] = token == "__" ? Card{} : card(token);
    // After the last token end equals the text size, so start moves one past it and the loop
    // stops.
    start = end + 1;
  }
  // The token count must equal the array size exactly, so a Five needs five tokens and a Seven
  // seven.
  assert(i == Array::size());
  return array;
}
Five five(std::string_view text) { return array_of<Five>(text); }
Six six(std::string_view text) { return array_of<Six>(text); }
Seven seven(std::string_view text) { return array_of<Seven>(text); }

// The 52 cards in deck order.
std::vector<Card> deck() {
  Cards all = Cards::deck();
  // Copied into a vector so the tests can index and shuffle the cards by position.
  return {all.begin(), all.end()};
}

// The best-of-N rule as written: first kept, replaced when the kept value is 0 or a later value
// is nonzero and smaller.
template <class Array, std::size_t Rows>
std::pair<Five, std::uint16_t> literal_best(const Array& array, const std::array<FivePositions, Rows>& table) {
  // With kept_value at 0 the first row is always kept, and because 0 means no valid hand, an
  // all-invalid input ends up keeping the last row.
  Five kept{};
  std::uint16_t kept_value = 0;
  for (const auto& row : table) {
    Five candidate = five_from_permutation(array, row);
    std::uint16_t value = hand_rank_value(candidate);
    // Lower values are better hands, and the strict less-than keeps the earlier row on a tie; for
    // example, row values 0, 5, 3, 3 keep the row with 5 and then the first 3.
    if (kept_value == 0 || (value != 0 && value < kept_value)) {
      kept = candidate;
      kept_value = value;
    }
  }
  return {kept, kept_value};
}

void tables_match_their_published_shape() {
  int flushes = 0;
  int unique = 0;
  // FLUSHES and UNIQUE5 share one index and have the same length, so both tables are walked
  // together.
  for (std::size_t i = 0; i < lookups::FLUSHES.size(); ++i) {
    flushes += lookups::FLUSHES[i] != 0;
    unique += lookups::UNIQUE5[i] != 0;
    // A nonzero entry in one table must be matched by a nonzero entry in the other at the same
    // index.
    assert((lookups::FLUSHES[i] != 0) == (lookups::UNIQUE5[i] != 0));
  }
  // 1287 nonzero entries equals C(13,5), one per set of five distinct ranks.
  assert(lookups::FLUSHES.size() == 7937 && flushes == 1287 && unique == 1287);
  assert(lookups::FLUSHES[0x1F00] == 1 && lookups::FLUSHES[0x100F] == 10 && lookups::UNIQUE5[0x1F00] == 1600);
  const auto& products = lookups::products::PRODUCTS;
  assert(products.size() == 4888 && lookups::VALUES.size() == 4888);
  assert(products.front() == 48 && products.back() == 104553157);
  // The products must be strictly increasing, so no product appears twice.
  for (std::size_t i = 1; i < products.size(); ++i) assert(products[i - 1] < products[i]);
  assert(lookups::VALUES.front() == 166);
}

// Hands per value: every value of a category is made by the same number of five-card hands.
std::uint32_t hands_per_value(HandCategory category) {
  // Each count is the number of suit assignments for one value's ranks. FullHouse has 4 choices
  // for the trips times 6 for the pair. Straight and HighCard have 4^5 = 1024 minus the 4 one-suit
  // patterns that would be flushes. Pair has 6 pair suits times 4^3 kicker suits.
  switch (category) {
    case HandCategory::StraightFlush:
      return 4;
    case HandCategory::FourOfAKind:
      return 4;
    case HandCategory::FullHouse:
      return 4 * 6;
    case HandCategory::Flush:
      return 4;
    case HandCategory::Straight:
      return 1020;
    case HandCategory::ThreeOfAKind:
      return 4 * 16;
    case HandCategory::TwoPair:
      return 6 * 6 * 4;
    case HandCategory::Pair:
      return 6 * 64;
    case HandCategory::HighCard:
      return 1020;
    default:
      // Any other category gets 0, and no five-card hand reaches such a category.
      return 0;
  }
}

void every_five_card_hand_counts() {
  std::vector<Card> cards = deck();
  // Indexed directly by value, so slot 0 stays unused and 7462 is the last slot.
  std::vector<std::uint32_t> per_value(7463);
  std::array<std::uint32_t, 11> per_category{};
  std::array<std::uint32_t, kHandRankClassCount> per_class{};
  std::uint32_t total = 0;
  // Visits every C(52,5) = 2,598,960 five-card combination once, with indices strictly increasing.
  for (int a = 0; a < 52; ++a)
    for (int b = a + 1; b < 52; ++b)
      for (int c = b + 1; c < 52; ++c)
        for (int d = c + 1; d < 52; ++d)
          for (int e = d + 1; e < 52; ++e) {
            Five hand{{cards[a], cards[b], cards[c], cards[d], cards[e]}};
            std::uint16_t value = hand_rank_value(hand);
            assert(value >= 1 && value <= 7462);
            // The key is built by adding one key per card, and fast_value on that key must agree
            // with hand_rank_value on every five-card hand.
            HandKey key = HandKey::of(cards[a]) + HandKey::of(cards[b]) + HandKey::of(cards[c]) +
                          HandKey::of(cards[d]) + HandKey::of(cards[e]);
            assert(fast_value(key) == value);
            HandRank rank = HandRank::from_value(value);
            ++per_value[value];
            ++per_category[static_cast<std::size_t>(rank.category)];
            ++per_class[discriminant(rank.hand_class)];
            ++total;
          }
  assert(total == 2598960);
  // Indexed by category in enum order, from straight flushes (40) down to high cards (1,302,540);
  // the nine totals add up to 2,598,960.
  constexpr std::array<std::uint32_t, 9> kCategoryTotals = {40,    624,    3744,    5108,   10200,
                                                            54912, 123552, 1098240, 1302540};
  for (std::size_t k = 0; k < kCategoryTotals.size(); ++k) assert(per_category[k] == kCategoryTotals[k]);
  // The two categories after these nine must never come from a real hand.
  assert(per_category[9] == 0 && per_category[10] == 0);

  std::array<std::uint32_t, kHandRankClassCount> expected_per_class{};
  for (std::uint16_t value = 1; value <= 7462; ++value) {
    HandRank rank = HandRank::from_value(value);
    // Every value must be made by exactly the number of hands its category's rule gives, and the
    // class totals are built from that same rule.
    assert(per_value[value] == hands_per_value(rank.category));
    expected_per_class[discriminant(rank.hand_class)] += hands_per_value(rank.category);
  }
  assert(per_class == expected_per_class);
  // Spot totals: the royal flush, aces full of kings, a pair of aces, seven-high.
  assert(per_class[discriminant(HandRankClass::RoyalFlush)] == 4);
  // Aces full of kings is a single value times 24 hands.
  assert(per_class[discriminant(HandRankClass::AcesOverKings)] == 24);
  assert(per_class[discriminant(HandRankClass::AceHighStraight)] == 1020);
  // A pair of aces with three distinct kickers from 12 ranks is C(12,3) = 220 values, times 384
  // hands each, giving 84,480.
  assert(per_class[discriminant(HandRankClass::PairOfAces)] == 84480);
  // Seven-high covers four values, 7459 to 7462, at 1020 hands each.
  assert(per_class[discriminant(HandRankClass::SevenHigh)] == 4 * 1020);
  // Each of the classes 0 to 308 must occur at least once among five-card hands.
  for (std::size_t k = 0; k < 309; ++k) assert(per_class[k] > 0);
}

struct ValueCase {
  const char* cards;
  std::uint16_t value;
  HandRankClass hand_class;
  HandCategory category;
};

void edge_values() {
  const ValueCase cases[] = {
      {"As Ks Qs Js Ts", 1, HandRankClass::RoyalFlush, HandCategory::StraightFlush},
      {"5s 4s 3s 2s As", 10, HandRankClass::FiveHighStraightFlush, HandCategory::StraightFlush},
      {"As Ah Ad Ac Ks", 11, HandRankClass::FourAces, HandCategory::FourOfAKind},
      {"2s 2h 2d 2c 3s", 166, HandRankClass::FourDeuces, HandCategory::FourOfAKind},
      {"As Ah Ad Ks Kh", 167, HandRankClass::AcesOverKings, HandCategory::FullHouse},
      {"2s 2h 2d 3s 3h", 322, HandRankClass::DeucesOverTreys, HandCategory::FullHouse},
      {"Ah Kh Qh Jh 9h", 323, HandRankClass::AceHighFlush, HandCategory::Flush},
      {"7s 5s 4s 3s 2s", 1599, HandRankClass::SevenHighFlush, HandCategory::Flush},
      {"As Kh Qd Jc Ts", 1600, HandRankClass::AceHighStraight, HandCategory::Straight},
      {"9s 8h 7d 6c 5s", 1605, HandRankClass::NineHighStraight, HandCategory::Straight},
      {"5s 4h 3d 2c Ah", 1609, HandRankClass::FiveHighStraight, HandCategory::Straight},
      {"As Ah Ad Kc Qs", 1610, HandRankClass::ThreeAces, HandCategory::ThreeOfAKind},
      {"As Ah Kd Kc Qs", 2468, HandRankClass::AcesAndKings, HandCategory::TwoPair},
      {"Kd Kh 7s 7c 2h", 2665, HandRankClass::KingsAndSevens, HandCategory::TwoPair},
      {"Td Th 9s 9c 8h", 2934, HandRankClass::TensAndNines, HandCategory::TwoPair},
      {"As Ah Kd Qc Js", 3326, HandRankClass::PairOfAces, HandCategory::Pair},
      {"2s 2h 5d 4c 3s", 6185, HandRankClass::PairOfDeuces, HandCategory::Pair},
      {"Ah Kd Qc Js 9s", 6186, HandRankClass::AceHigh, HandCategory::HighCard},
      {"7s 5h 4d 3c 2s", 7462, HandRankClass::SevenHigh, HandCategory::HighCard},
  };
  // Each case checks the value, then checks that from_value rebuilds the same class and category
  // from that value alone.
  for (const auto& c : cases) {
    Five hand = five(c.cards);
    assert(hand_rank_value(hand) == c.value);
    assert((HandRank::from_value(c.value) == HandRank{c.value, c.hand_class, c.category}));
    // Any order of the same cards gives the same value.
    std::swap(hand[0], hand[4]);
    // Together the two swaps reverse the hand.
    std::swap(hand[1], hand[3]);
    assert(hand_rank_value(hand) == c.value);
  }
  // A repeated card gives value 0, just as a blank does.
  assert(hand_rank_value(five("As As Kd Qc Js")) == 0);
  assert(hand_rank_value(five("As __ Kd Qc Js")) == 0);
  // Values outside 1 to 7462 give the default rank, which prints as "0: None".
  assert(HandRank::from_value(0) == HandRank{});
  assert(HandRank::from_value(7463) == HandRank{});
  assert(HandRank{}.to_string() == "0: None");
  assert(HandRank::from_value(1).to_string() == "1: RoyalFlush");
  assert(HandRank::from_value(2665).to_string() == "2665: KingsAndSevens");
  assert(hand_rank_class_from_value(7462) == HandRankClass::SevenHigh);
  // 7459 through 7462 are all seven-high, and 7458 is the first value of eight-high.
  assert(hand_rank_class_from_value(7459) == HandRankClass::SevenHigh);
  assert(hand_rank_class_from_value(7458) == HandRankClass::EightHigh);
  assert(hand_rank_class_from_value(0) == HandRankClass::None);
  assert(hand_rank_class_from_value(65535) == HandRankClass::None);
  // Equal values with another class or category are different ranks.
  assert((HandRank{5, HandRankClass::Lowball, HandCategory::Lowball} != HandRank::from_value(5)));
}

void class_ranges_are_contiguous() {
  std::uint16_t previous = 0;
  for (std::uint16_t value = 1; value <= 7462; ++value) {
    // As the value rises, the class discriminant either stays the same or goes up by exactly one,
    // starting at 0 for value 1.
    std::uint16_t d = discriminant(hand_rank_class_from_value(value));
    assert(d == previous || d == previous + 1);
    assert(value != 1 || d == 0);
    previous = d;
  }
  // The last value lands on class 308, so the values fill classes 0 to 308 in order.
  assert(previous == 308);
  assert(hand_rank_class_name(HandRankClass::RoyalFlush) == "RoyalFlush");
  assert(hand_rank_class_name(HandRankClass::DeucesOverTreys) == "DeucesOverTreys");
  assert(hand_rank_class_name(HandRankClass::Lowball) == "Lowball");
  assert(hand_rank_class_name(HandRankClass::None) == "None");
  // None comes after the ranked classes, at 310.
  assert(discriminant(HandRankClass::None) == 310);
}

// The rank of every 16-bit value is the one its class and category rules give, and no rank
// at all off the high scale.
void rank_of_every_value() {
  // The counter is unsigned rather than uint16_t because a 16-bit counter would wrap past 0xFFFF
  // and the loop would never end.
  for (unsigned v = 0; v <= 0xFFFF; ++v) {
    auto value = static_cast<std::uint16_t>(v);
    HandRankClass hand_class = hand_rank_class_from_value(value);
    HandCategory category = hand_category_from_value(value);
    bool valid = hand_class != HandRankClass::None && category != HandCategory::Invalid;
    // Both rules must agree that exactly 1 to 7462 are valid.
    assert(valid == (value >= 1 && value <= 7462));
    HandRank expected = valid ? HandRank{value, hand_class, category} : HandRank{};
    assert(HandRank::from_value(value) == expected);
  }
  // These static_asserts require from_value to work in a constant expression.
  static_assert(HandRank::from_value(7462) == HandRank{7462, HandRankClass::SevenHigh, HandCategory::HighCard});
  static_assert(HandRank::from_value(7463) == HandRank{});
}

void display_orders() {
  // The expected strings show the display rules: a wheel puts the ace last, trips or quads come
  // before the pair or kicker, pairs come before kickers, and equal ranks follow spades, hearts,
  // diamonds, clubs.
  const std::pair<const char*, const char*> cases[] = {
      {"Ks Qs Js Ts 9s", "K♠ Q♠ J♠ T♠ 9♠"}, {"As 5s 4s 3s 2s", "5♠ 4♠ 3♠ 2♠ A♠"}, {"2s 2h 2d 2c As", "2♠ 2♥ 2♦ 2♣ A♠"},
      {"Kd 3h Ks 3c Kc", "K♠ K♦ K♣ 3♥ 3♣"}, {"Ah Kh Qh Jh 9h", "A♥ K♥ Q♥ J♥ 9♥"}, {"Ts 9h 8d 7c Js", "J♠ T♠ 9♥ 8♦ 7♣"},
      {"Ah 2c 3d 4s 5h", "5♥ 4♠ 3♦ 2♣ A♥"}, {"7c 7h Ad 7s 2c", "7♠ 7♥ 7♣ A♦ 2♣"}, {"9c Kh 9d Kc As", "K♥ K♣ 9♦ 9♣ A♠"},
      {"3s Qd 7h Qs Ac", "Q♠ Q♦ A♣ 7♥ 3♠"}, {"2c 9d Ks 5h Jc", "K♠ J♣ 9♦ 5♥ 2♣"},
  };
  for (const auto& [input, shown] : cases) {
    Five hand = five(input);
    // sort_in_place reorders the hand itself, and to_string then prints the cards with suit
    // symbols.
    sort_in_place(hand);
    assert(hand.to_string() == shown);
  }
  // A repeated card and a blank: descending words, blank last.
  Five broken = five("As __ Kh 2c As");
  sort_in_place(broken);
  // The duplicate As stays in the hand; only the blank is moved to the end.
  assert((broken == Five{{card("As"), card("As"), card("Kh"), card("2c"), Card{}}}));
}

void best_of_seven_and_six() {
  struct Case {
    const char* cards;
    const char* shown;
  };
  const Case cases[] = {
      {"As Ks Qs Js Ts 2d 3c", "A♠ K♠ Q♠ J♠ T♠ - 1: RoyalFlush"},
      {"Ah 2c 3d 4s 5h Kc Kd", "5♥ 4♠ 3♦ 2♣ A♥ - 1609: FiveHighStraight"},
      {"As Ah Ks Kh Qs Qh 2c", "A♠ A♥ K♠ K♥ Q♠ - 2468: AcesAndKings"},
      {"Kd Kh 7s 7c 2h 2d 9s", "K♥ K♦ 7♠ 7♣ 9♠ - 2659: KingsAndSevens"},
  };
  // An Eval prints its five sorted cards, then " - ", then its rank's text. In the KK77 case the
  // best kicker is 9 rather than 2, so the value is 2659, not the five-card 2665.
  for (const auto& c : cases) assert(hand_rank_and_hand(seven(c.cards)).to_string() == c.shown);
  // Four blanks: the last subset, sorted, with the invalid rank.
  Eval blanks = hand_rank_and_hand(seven("__ __ 2c 3d __ __ 4h"));
  // Every subset holds a blank, so all values are 0 and the literal rule keeps the last subset,
  // the cards at positions 2 to 6 (row 20). Sorting then puts the blanks at the end.
  assert((blanks.hand == Five{{card("4h"), card("3d"), card("2c"), Card{}, Card{}}}));
  assert(blanks.hand_rank == HandRank{} && blanks.is_invalid());
  assert(hand_rank_value(seven("__ __ 2c 3d __ __ 4h")) == 0);
  Eval six_blanks = hand_rank_and_hand(six("__ As __ Kd __ 2c"));
  assert((six_blanks.hand == Five{{card("As"), card("Kd"), card("2c"), Card{}, Card{}}}));
  // A five with a blank gives five blanks.
  Eval five_blank = Eval::from(five("As Ks __ Js Ts"));
  // Eval::from on a five that holds a blank gives an all-blank hand, and to_string then has an
  // empty card part.
  assert(five_blank.hand == Five{} && five_blank.to_string() == " - 0: None");
  // A repeated card falls back to the subsets that stay valid.
  Seven repeated = seven("As As Ks Qs Js Ts 2c");
  // The subsets that drop either As still make a royal flush, so one repeated card does not spoil
  // the result.
  assert(hand_rank_value(repeated) == 1);
  assert(hand_rank_and_hand(repeated).to_string() == "A♠ K♠ Q♠ J♠ T♠ - 1: RoyalFlush");
  assert(hand_rank_and_hand(six("9h 9c Ah Kh Qh Jh")).to_string() == "A♥ K♥ Q♥ J♥ 9♥ - 323: AceHighFlush");

  Seven ordered = seven("2c 3d 4h 5s 6c 7d 8h");
  // five_from_permutation takes the array's cards at the row's positions and keeps the row's
  // order, without sorting.
  assert((five_from_permutation(ordered, SEVEN_FIVE_CARD_PERMUTATIONS[20]) ==
          Five{{ordered[2], ordered[3], ordered[4], ordered[5], ordered[6]}}));
  assert((five_from_permutation(ordered, {6, 0, 5, 1, 4}) ==
          Five{{ordered[6], ordered[0], ordered[5], ordered[1], ordered[4]}}));
  bool failed = false;
  // Position 7 is past the end of a Seven, so the call must throw InternalFailure.
  try {
    (void)five_from_permutation(ordered, {0, 1, 2, 3, 7});
  } catch (const InternalFailure&) {
    failed = true;
  }
  assert(failed);
}

void eval_order() {
  Eval royal = hand_rank_and_hand(seven("As Ks Qs Js Ts 2d 3c"));
  Eval wheel = hand_rank_and_hand(seven("Ah 2c 3d 4s 5h Kc Kd"));
  Eval other_wheel = Eval::from(five("5s 4d 3c 2h As"));
  Eval invalid{};
  // Order follows hand strength: the royal flush (value 1) is greater than the wheel.
  assert(royal > wheel && wheel < royal);
  // Evals with the same value compare equal even when their suits differ.
  assert(wheel == other_wheel && !(wheel < other_wheel));
  // An invalid Eval is below every valid one, and a five with a repeated card evaluates to that
  // same invalid Eval.
  assert(invalid < wheel && invalid == Eval::from(five("As As Ks Qs Js")));
  std::vector<Eval> evals = {royal, invalid, wheel};
  // The ascending sort puts the invalid Eval first and the strongest hand last.
  std::stable_sort(evals.begin(), evals.end());
  assert(evals[0].is_invalid() && evals[2].hand_rank.value == 1);
}

// Random deals from the deck, seeded so a failure repeats.
void fast_value_matches_the_subset_rule() {
  std::vector<Card> cards = deck();
  std::mt19937_64 rng(0x5EED);
  for (int trial = 0; trial < 400000; ++trial) {
    // Shuffles only the first seven positions, each swapped with a card from the rest of the deck;
    // the deck keeps its order from one trial to the next.
    for (int i = 0; i < 7; ++i) std::swap(cards[i], cards[i + rng() % (52 - i)]);
    Seven hand{{cards[0], cards[1], cards[2], cards[3], cards[4], cards[5], cards[6]}};
    auto [literal_five, literal_value] = literal_best(hand, SEVEN_FIVE_CARD_PERMUTATIONS);
    HandKey key;
    for (Card c : hand) key += HandKey::of(c);
    assert(fast_value(key) == literal_value);
    // Rebuilding the key from its mask alone must give the same value, so the mask carries
    // everything fast_value needs.
    assert(fast_value(HandKey::of_mask(key.mask())) == literal_value);
    // Subtracting card keys undoes adding them: taking out cards 2 and 5 leaves the sum of the
    // other five.
    assert(key - HandKey::of(hand[2]) - HandKey::of(hand[5]) == HandKey::of(hand[0]) + HandKey::of(hand[1]) +
                                                                    HandKey::of(hand[3]) + HandKey::of(hand[4]) +
                                                                    HandKey::of(hand[6]));
    Eval best = hand_rank_and_hand(hand);
    sort_in_place(literal_five);
    // Both sides are compared after sorting, so the fast best five must match the literal rule's
    // first best subset in display order.
    assert(best.hand == literal_five && best.hand_rank == HandRank::from_value(literal_value));

    Six turn{{cards[0], cards[1], cards[2], cards[3], cards[4], cards[5]}};
    auto [six_five, six_value] = literal_best(turn, SIX_FIVE_CARD_PERMUTATIONS);
    assert(hand_rank_value(turn) == six_value);
    sort_in_place(six_five);
    assert(hand_rank_and_hand(turn).hand == six_five);
  }
  // Every flush-heavy hand: seven cards of one suit and six of one suit with an off card.
  for (unsigned mask = 0; mask < 8192; ++mask) {
    // Only rank sets of exactly seven bits are kept, C(13,7) = 1716 of them, each made into seven
    // hearts.
    if (std::popcount(mask) != 7) continue;
    Seven hand{};
    std::size_t n = 0;
    for (unsigned r = 0; r < 13; ++r)
      if (mask & (1u << r)) hand[n++] = Card::from_rank_suit(rank_from_number(r), Suit::HEARTS);
    assert(hand_rank_value(hand) == literal_best(hand, SEVEN_FIVE_CARD_PERMUTATIONS).second);
    // Changing card 3 to clubs gives six hearts plus one off-suit card of the same rank.
    hand[3] = Card::from_rank_suit(hand[3].rank(), Suit::CLUBS);
    assert(hand_rank_value(hand) == literal_best(hand, SEVEN_FIVE_CARD_PERMUTATIONS).second);
  }
  // Mask bits above the deck hold no card.
  assert(HandKey::of_bit(52) == HandKey{} && HandKey::of_bit(63) == HandKey{});
  // A mask with every bit set still holds only the 52 deck cards.
  assert(HandKey::of_mask(~std::uint64_t{0}).size() == 52);
  // Fewer than five cards have no value.
  assert(fast_value(HandKey{}) == 0);
  assert(fast_value(HandKey::of(card("As")) + HandKey::of(card("Ah")) + HandKey::of(card("Ad")) +
                    HandKey::of(card("Ac"))) == 0);
}

// The first row of the table whose five have the cards' best value, by the literal rule.
template <std::size_t N, std::size_t Rows>
std::size_t literal_first_row(const std::array<Card, N>& cards, const std::array<FivePositions, Rows>& table) {
  // Every row of the table is evaluated here, with no early stop.
  std::array<std::uint16_t, Rows> values{};
  for (std::size_t r = 0; r < Rows; ++r)
    values[r] = hand_rank_value(
        Five{{cards[table[r][0]], cards[table[r][1]], cards[table[r][2]], cards[table[r][3]], cards[table[r][4]]}});
  // min_element returns the first smallest value, so ties go to the earliest row. Cards dealt here
  // are distinct, so no subset scores 0.
  return static_cast<std::size_t>(std::min_element(values.begin(), values.end()) - values.begin());
}

// The row found from the value's ranks is the literal rule's first best subset, for six and seven
// cards dealt from small decks that crowd ranks or suits: straights over pairs and the wheel, two
// trips, three pairs, quads beside trips, six and seven cards of a suit; and from the full deck.
void best_five_row_is_the_first_best_subset() {
  // Each pair is a rank string and a suit string, and the pool is their cross product; for example
  // "KQJ" with "shdc" gives 12 cards. The smallest pools crowd equal ranks or one suit into the
  // seven dealt cards.
  const std::array<std::string_view, 2> decks[] = {
      {"23456789TJQKA", "shdc"}, {"A2345", "shdc"},       {"9TJQKA", "shdc"},  {"KQJ", "shdc"},
      {"QJ5", "shdc"},           {"AKQJT98765432", "sh"}, {"A23456789", "sd"},
  };
  std::mt19937_64 rng(0xB0A7);
  for (const auto& [ranks, suits] : decks) {
    std::vector<Card> pool;
    for (char rank : ranks)
      for (char suit : suits) pool.push_back(card(std::string{rank, suit}));
    for (int trial = 0; trial < 40000; ++trial) {
      // The same partial shuffle as before, over this pool; its size is never below 7.
      for (std::size_t i = 0; i < 7; ++i) std::swap(pool[i], pool[i + rng() % (pool.size() - i)]);
      std::array<Card, 7> seven{pool[0], pool[1], pool[2], pool[3], pool[4], pool[5], pool[6]};
      std::size_t want = literal_first_row(seven, SEVEN_FIVE_CARD_PERMUTATIONS);
      std::uint16_t value = hand_rank_value(Seven{seven});
      // best_five_row must find the same row from the cards and their value as the literal scan
      // does.
      assert(best_five_row(seven, value) == want);
      Five displayed = five_from_permutation(Seven{seven}, SEVEN_FIVE_CARD_PERMUTATIONS[want]);
      sort_in_place(displayed);
      // best_five_in_display_order must equal that row's five cards after sorting.
      assert(best_five_in_display_order(seven, value) == displayed);
      std::array<Card, 6> six{pool[0], pool[1], pool[2], pool[3], pool[4], pool[5]};
      // The six-card case reuses the first six dealt cards with the six-card table.
      assert(best_five_row(six, hand_rank_value(Six{six})) == literal_first_row(six, SIX_FIVE_CARD_PERMUTATIONS));
    }
  }
}

}  // namespace

// Each check fails through assert, which stays active because NDEBUG is undefined, so the final
// line prints only when every check has passed.
int main() {
  tables_match_their_published_shape();
  every_five_card_hand_counts();
  edge_values();
  class_ranges_are_contiguous();
  rank_of_every_value();
  display_orders();
  best_of_seven_and_six();
  eval_order();
  fast_value_matches_the_subset_rule();
  best_five_row_is_the_first_best_subset();
  std::puts("eval_test: ok");
  return 0;
}
