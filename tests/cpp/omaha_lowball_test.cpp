// Omaha high (two hole cards plus three board cards) and the California lowball scale of Razz:
// neither has a Python surface, so they are checked here.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "analysis/eval.hpp"
#include "arrays/five.hpp"
#include "arrays/four.hpp"
#include "arrays/hand_ranker.hpp"
#include "arrays/seven.hpp"
#include "card/cards.hpp"
#include "check.hpp"
#include "games/omaha.hpp"
#include "games/razz/california.hpp"

using namespace quorbind;

namespace {

Cards cards(const char* text) { return *Cards::from_str(text); }
Four four(const char* text) { return *Four::try_from(cards(text)); }
Five five(const char* text) { return *Five::try_from(cards(text)); }
Seven seven(const char* text) { return *Seven::try_from(cards(text)); }
std::uint16_t low(const char* text) { return CaliforniaHandRank::from(five(text)).value; }

// ---- Omaha ----------------------------------------------------------------------------------

void test_omaha_best_eval() {
  struct Case {
    const char* hole;
    const char* board;
    std::uint16_t value;
    HandRankClass hand_class;
    std::string shown;
  };
  const Case cases[] = {
      // One spade in the hole makes no flush; hold'em would.
      {"As 3h 8d 8c", "Ks Qs 9s 4s 2d", 4703, HandRankClass::PairOfEights, "8♦ 8♣ K♠ Q♠ 9♠"},
      // All six hole pairs tie; the last pair, (2,3), wins.
      {"As Ah Ad Ac", "Ks Qh 7d 4c 3c", 3330, HandRankClass::PairOfAces, "A♦ A♣ K♠ Q♥ 7♦"},
      {"Ah Kh 2c 3c", "Qh Jh Th 4d 5s", 1, HandRankClass::RoyalFlush, "A♥ K♥ Q♥ J♥ T♥"},
      // Three kings, not a full house; of the two candidates reaching 1681 the later one stays.
      {"As Ah Kd 2c", "Ks Kh 7d 4c 3c", 1681, HandRankClass::ThreeKings, "K♠ K♥ K♦ A♥ 7♦"},
  };
  for (const Case& c : cases) {
    Eval best = OmahaHigh::best_eval(four(c.hole), five(c.board));
    CHECK_EQ(best.hand_rank.value, c.value);
    CHECK(best.hand_rank.hand_class == c.hand_class);
    CHECK_EQ(best.hand.to_string(), c.shown);
  }
}

void test_omaha_invalid_candidates() {
  // Triples with the blank fifth board card are invalid and never replace a valid best, though
  // they come last in every hole-pair group.
  Five board = five("Ks Qs 9s 4s 2d");
  board[4] = Card::blank();
  Eval best = OmahaHigh::best_eval(four("As 3h 8d 8c"), board);
  CHECK_EQ(best.hand_rank.value, std::uint16_t{4703});
  CHECK_EQ(best.hand.to_string(), std::string("8♦ 8♣ K♠ Q♠ 9♠"));

  Eval none = OmahaHigh::best_eval(four("As 3h 8d 8c"), Five{});
  CHECK(none.is_invalid());
  CHECK(none.hand == Five{});
}

void test_omaha_permutations_order() {
  Four hole = four("As Kh 8d 2c");
  Five board = five("Qs Jh 9d 5c 3s");
  auto list = OmahaHigh::permutations(hole, board);
  CHECK_EQ(list.size(), std::size_t{60});
  auto sorted = [](Five f) {
    sort_in_place(f);
    return f;
  };
  CHECK(list[0] == sorted(Five{{hole[0], hole[1], board[0], board[1], board[2]}}));
  CHECK(list[10] == sorted(Five{{hole[0], hole[2], board[0], board[1], board[2]}}));
  CHECK(list[59] == sorted(Five{{hole[2], hole[3], board[2], board[3], board[4]}}));
  // Every entry: hole pairs outer, board triples inner, triples grouped by their largest position.
  std::size_t k = 0;
  bool all_match = true;
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = i + 1; j < 4; ++j)
      for (std::size_t c = 2; c < 5; ++c)
        for (std::size_t a = 0; a < c; ++a)
          for (std::size_t b = a + 1; b < c; ++b)
            all_match = all_match && list[k++] == sorted(Five{{hole[i], hole[j], board[a], board[b], board[c]}});
  CHECK(all_match);
  CHECK_EQ(k, std::size_t{60});
}

// ---- California lowball --------------------------------------------------------------------

void test_california_examples() {
  struct Case {
    const char* hand;
    std::uint16_t rank;
  };
  const Case cases[] = {
      {"As 2s 3s 4s 5s", 1},    {"Ah 2c 3d 4s 6h", 2},    {"Ah 2c 3d 4s 7h", 3},    {"Ah 2c 3d 4s Kh", 9},
      {"Ah 2c 3d 5s 6h", 10},   {"Ah Tc Jd Qs Kh", 495},  {"2h 3c 4d 5s 6h", 496},  {"9h Tc Jd Qs Kh", 1287},
      {"2h 2c 5d 4s 3h", 1288}, {"2h 2c 6d 4s 3h", 1289}, {"2h 2c 6d 5s 3h", 1290}, {"2h 2c 3d 4s 5h", 1288},
      {"Ah Ac 4d 3s 2h", 3928}, {"Kh Kc 4d 3s 2h", 3708}, {"Ah Ac Kd Qs Jh", 4147}, {"3h 3c 2d 2s 4h", 4148},
      {"2h 2c 2d 4s 3h", 5006}, {"Ah Ac Ad Ks Qh", 5863}, {"2h 2c 2d 3s 3h", 5864}, {"Ah Ac Ad Ks Kh", 6019},
      {"2h 2c 2d 2s 3h", 6020}, {"Kh Kc Kd Ks Ah", 6163}, {"Ah Ac Ad As Kh", 6175},
  };
  for (const Case& c : cases) CHECK_EQ(low(c.hand), c.rank);
}

void test_california_repeats_blanks_order_and_suits() {
  // A repeated card counts as a pair of its rank.
  Five repeated = five("As Ah 5h 4d 3c");
  repeated[1] = repeated[0];
  CHECK_EQ(CaliforniaHandRank::from(repeated).value, std::uint16_t{3931});
  CHECK_EQ(low("As Ah 5h 4d 3c"), std::uint16_t{3931});

  Five with_blank = five("As 2h 5h 4d 3c");
  with_blank[2] = Card::blank();
  CHECK_EQ(CaliforniaHandRank::from(with_blank).value, std::uint16_t{0});
  CHECK_EQ(CaliforniaHandRank::from(Five{}).value, std::uint16_t{0});

  CHECK_EQ(low("Kd 4c 9h 4s 2c"), low("4h 2d 4d Ks 9c"));
  CHECK_EQ(low("7c 5d Ah 3s 2c"), low("Ac 2d 3h 5s 7s"));
}

void test_rank_bit_flags() {
  struct Case {
    std::uint16_t mask;
    std::uint16_t rank;
  };
  const Case cases[] = {
      {0x100F, 1}, {0x1F00, 495}, {0x001F, 496}, {0x0F80, 1287}, {0x000F, 0},
      {0x003F, 0}, {0x0000, 0},   {0x1FFF, 0},   {0x200F, 0},  // a bit above the ace is no rank
  };
  for (const Case& c : cases) CHECK_EQ(CaliforniaHandRank::get_hand_rank_from_rank_bit_flags(c.mask), c.rank);
}

// Every multiset of five ranks (at most four of a rank) gets its own rank, and sorting the
// multisets by the scale's rules gives the ranks 1 .. 6175 in order.
void test_california_scale_is_the_rule() {
  struct Hand {
    std::vector<int> key;  // category, then the ranks in comparison order
    std::uint16_t rank;
  };
  std::vector<Hand> hands;
  std::array<int, 5> r{};  // rank numbers 0 (deuce) .. 12 (ace), non-decreasing
  for (r[0] = 0; r[0] < 13; ++r[0])
    for (r[1] = r[0]; r[1] < 13; ++r[1])
      for (r[2] = r[1]; r[2] < 13; ++r[2])
        for (r[3] = r[2]; r[3] < 13; ++r[3])
          for (r[4] = r[3]; r[4] < 13; ++r[4]) {
            std::map<int, int> counts;
            for (int x : r) ++counts[x];
            if (counts.size() == 1) continue;
            Five f{};
            std::map<int, int> used;
            for (std::size_t i = 0; i < 5; ++i)
              f[i] = Card::from_rank_suit(rank_from_number(static_cast<std::uint32_t>(r[i])),
                                          static_cast<Suit>(1 + used[r[i]]++));
            Hand hand{{}, CaliforniaHandRank::from(f).value};
            if (counts.size() == 5) {
              // Ace low; compared from the lowest card up.
              std::vector<int> pips;
              for (int x : r) pips.push_back(x == 12 ? 1 : x + 2);
              std::sort(pips.begin(), pips.end());
              hand.key.push_back(0);
              hand.key.insert(hand.key.end(), pips.begin(), pips.end());
            } else {
              // Ace high; larger groups first, then higher ranks first, each compared ascending.
              std::vector<std::pair<int, int>> groups;
              for (auto [rank, count] : counts) groups.push_back({count, rank});
              std::sort(groups.rbegin(), groups.rend());
              int category = groups[0].first == 4   ? 5
                             : groups[0].first == 3 ? (groups[1].first == 2 ? 4 : 3)
                             : groups[1].first == 2 ? 2
                                                    : 1;
              hand.key.push_back(category);
              for (auto [count, rank] : groups) hand.key.push_back(rank);
            }
            hands.push_back(hand);
          }
  CHECK_EQ(hands.size(), std::size_t{6175});
  std::sort(hands.begin(), hands.end(), [](const Hand& a, const Hand& b) { return a.key < b.key; });
  std::size_t in_place = 0;
  for (std::size_t i = 0; i < hands.size(); ++i) in_place += hands[i].rank == i + 1;
  CHECK_EQ(in_place, hands.size());
}

void test_seven_lowball() {
  Eval wheel = lowball_rank_and_hand(seven("Ac 2d 3h 4s 5c Ks Kh"));
  CHECK_EQ(wheel.hand_rank.value, std::uint16_t{1});
  CHECK(wheel.hand_rank.hand_class == HandRankClass::Lowball);
  CHECK(wheel.hand_rank.category == HandCategory::Lowball);
  CHECK_EQ(wheel.hand.to_string(), std::string("5♣ 4♠ 3♥ 2♦ A♣"));

  // Two aces reach rank 1; the first subset in table order, with the first ace, stays.
  Eval first = lowball_rank_and_hand(seven("Ac Ad 2h 3s 4c 5d 6h"));
  CHECK_EQ(first.hand_rank.value, std::uint16_t{1});
  CHECK_EQ(first.hand.to_string(), std::string("5♦ 4♣ 3♠ 2♥ A♣"));

  // Only four ranks among K K Q Q J J T: the lowest pair plays, J-J with K Q T (high value 4041).
  Eval paired = lowball_rank_and_hand(seven("Ks Kh Qs Qh Js Jh Ts"));
  CHECK_EQ(paired.hand_rank.value, std::uint16_t{3432});
  CHECK_EQ(paired.hand.to_string(), std::string("J♠ J♥ K♠ Q♠ T♠"));

  Seven sparse = seven("Ac 2d 3h 4s 5c Ks Kh");
  sparse[1] = sparse[3] = sparse[5] = Card::blank();
  Eval invalid = lowball_rank_and_hand(sparse);
  CHECK(invalid.is_invalid());
  CHECK(invalid.hand == Five{});
  CHECK(invalid.hand_rank == HandRank{});
}

}  // namespace

int main() {
  test_omaha_best_eval();
  test_omaha_invalid_candidates();
  test_omaha_permutations_order();
  test_california_examples();
  test_california_repeats_blanks_order_and_suits();
  test_rank_bit_flags();
  test_california_scale_is_the_rule();
  test_seven_lowball();
  return quorbind::testing::finish();
}
