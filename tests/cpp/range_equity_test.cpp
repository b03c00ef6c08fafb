// Range equity and hero-versus-range counts against the pairwise definition: every pair of
// unblocked hands evaluated on its own, over every run-out, with the street evaluations.

#include "analysis/gto/range_equity.hpp"

#include <random>
#include <string>
#include <vector>

#include "analysis/gto/showdown_counts.hpp"
#include "analysis/gto/versus.hpp"
#include "arrays/hand_ranker.hpp"
#include "check.hpp"
#include "play/stages/flop_eval.hpp"
#include "play/stages/turn_eval.hpp"
#include "util/interrupt.hpp"
#include "util/interrupt_testing.hpp"

namespace {

using namespace quorbind;

std::string counts(const WinLoseDraw& odds) {
  return std::to_string(odds.wins) + "/" + std::to_string(odds.losses) + "/" + std::to_string(odds.draws);
}

Combos range(const char* text) { return *Combos::from_str(text); }
Board board_of(const char* text) { return *Board::from_str(text); }

// The counts of one pair of disjoint hands on a board with a dealt flop.
WinLoseDraw pair_odds(const Two& hero, const Two& villain, const Board& board) {
  const Game game{HoleCards({hero, villain}), board};
  if (board.river.is_dealt()) {
    auto value = [&](const Two& hand) {
      return hand_rank_and_hand(Seven{{hand.first(), hand.second(), board.flop[0], board.flop[1], board.flop[2],
                                       board.turn, board.river}})
          .hand_rank.value;
    };
    const auto h = value(hero), v = value(villain);
    return h < v ? WinLoseDraw{1, 0, 0} : h > v ? WinLoseDraw{0, 1, 0} : WinLoseDraw{0, 0, 1};
  }
  if (board.turn.is_dealt()) {
    const TurnEval turn = *TurnEval::try_from(game);
    return WinLoseDraw{turn.results.tally(0).first, turn.results.tally(1).first, turn.results.tally(0).second};
  }
  return FlopEval::make(board.flop, game.hands).to_win_lose_draw();
}

Twos unblocked(Twos hands, const Board& board) {
  for (Card card : board.to_vec()) hands = hands.filter_on_not_card(card);
  return hands;
}

WinLoseDraw pairwise_range_odds(const Combos& hero, const Combos& villain, const Board& board) {
  WinLoseDraw sum;
  for (const Two& h : unblocked(hero.explode(), board).to_vec()) {
    const Twos villains =
        unblocked(villain.explode(), board).filter_on_not_card(h.first()).filter_on_not_card(h.second());
    for (const Two& v : villains.to_vec()) sum += pair_odds(h, v, board);
  }
  return sum;
}

void test_worked_examples() {
  CHECK_TEXT(counts((RangeEquity{range("QQ+"), range("AKs,AKo"), board_of("As Kh 2d 7c 3c")}.combined_odds().value())),
             counts((WinLoseDraw{18, 54, 0})));
  CHECK_TEXT(counts((RangeEquity{range("AA"), range("KK"), board_of("2c 7d 9h Js 4c")}.combined_odds().value())),
             counts((WinLoseDraw{36, 0, 0})));
  CHECK_TEXT(counts((RangeEquity{range("AA"), range("KK"), board_of("As Ah Ad")}.combined_odds().value())),
             counts((WinLoseDraw{})));

  const Versus versus{*Two::from_str("As Ks"), range("QQ"), Board{}};
  CHECK_TEXT(versus.to_string(), "Solver { hero: A♠ K♠, villain: QQ }");
  const Versus on_flop{*Two::from_str("Kh 7c"), range("QQ+, 22"), board_of("Ks 8d 2h")};
  const WinLoseDraw flop = on_flop.combined_odds_at_flop();
  CHECK(flop.total() == 990 * on_flop.remaining_at_flop().len());
}

// Boards that leave no usable street fail; one whose turn is dealt over a repeated flop too.
void test_undealt_boards() {
  const Combos hero = range("QQ+");
  Board turn_without_flop = board_of("As Kh 2d 7c");
  turn_without_flop.flop[2] = turn_without_flop.flop[1];
  Board river_without_turn = board_of("As Kh 2d 7c 3c");
  river_without_turn.turn = Card{};
  for (const Board& board : {Board{}, turn_without_flop, river_without_turn}) {
    Result<WinLoseDraw> odds = RangeEquity{hero, range("AK"), board}.combined_odds();
    CHECK(!odds && odds.error().kind() == QVError::NotDealt);
  }

  // No hero hand left: zero counts before any look at the board.
  for (const Board& board : {Board{}, turn_without_flop, river_without_turn}) {
    Result<WinLoseDraw> odds = RangeEquity{range("KQ-A2"), range("AK"), board}.combined_odds();
    CHECK(odds && odds->total() == 0);
  }

  // A repeated flop blocks no hero hand: only the turn's A♦ does, so aces are left and fail. Had
  // A♠ and A♥ blocked too, nothing would be left and the counts would be zero.
  Board repeated_flop = board_of("As Ah Kd Ad");
  repeated_flop.flop[2] = repeated_flop.flop[1];
  Result<WinLoseDraw> aces = RangeEquity{range("AA"), range("KK"), repeated_flop}.combined_odds();
  CHECK(!aces && aces.error().kind() == QVError::NotDealt);
}

// Random ranges and boards, both sides of the sweep (few and many hero hands), ranges that share
// hands, every street.
void test_against_pairwise_definition() {
  const std::vector<const char*> pieces{"AA", "KK",  "QQ+", "AKs", "AKo", "KQ",  "T9s+", "76o", "A5s",
                                        "22", "JTs", "98",  "K2s", "55+", "Q8o", "AJ+",  "43s", "T8"};
  std::mt19937 rng(20261214);
  for (int round = 0; round < 24; ++round) {
    auto pick = [&](int count) {
      std::string text;
      for (int i = 0; i < count; ++i) text += std::string(i ? "," : "") + pieces[rng() % pieces.size()];
      return range(text.c_str());
    };
    const Combos hero = pick(1 + static_cast<int>(rng() % 3));
    const Combos villain = pick(1 + static_cast<int>(rng() % 3));
    Cards deck = Cards::deck();
    deck.shuffle_in_place();
    const int dealt = 3 + round % 3;
    std::vector<Card> cards(deck.begin(), deck.begin() + dealt);
    const Board board = *Board::try_from(Cards::from(cards));

    CHECK_TEXT(counts(RangeEquity{hero, villain, board}.combined_odds().value()),
               counts(pairwise_range_odds(hero, villain, board)));

    const Two hero_hand =
        unblocked(hero.explode(), board).is_empty() ? Two{} : unblocked(hero.explode(), board).to_vec()[0];
    if (hero_hand.is_blank() || board.river.is_dealt()) continue;
    const Versus versus{hero_hand, villain, board};
    WinLoseDraw pairwise;
    for (const Two& v : versus.remaining_at_flop().filter_on_not_card(board.turn).to_vec())
      pairwise += pair_odds(hero_hand, v, board);
    CHECK_TEXT(counts(versus.combined_odds_at_turn()), counts(pairwise));
  }
}

std::vector<Two> hands_of(const char* text) {
  std::vector<Two> hands;
  const Cards cards = *Cards::from_str(text);
  for (std::size_t i = 0; i + 1 < cards.len(); i += 2) hands.push_back(*Two::make(cards[i], cards[i + 1]));
  return hands;
}

// Hands or ranges of each side and a board, as texts.
struct Spot {
  const char* heroes;
  const char* villains;
  const char* board;
};

// Every completion of the board, every hero hand and villain hand holding none of its cards and
// none of each other's, each valued by the seven-card rule.
WinLoseDraw brute_force_counts(const std::vector<Two>& heroes, const std::vector<Two>& villains,
                               const std::vector<Card>& board) {
  const Cards unseen = Cards::from(board).deck_minus();
  const std::size_t missing = 5 - board.size();
  std::vector<bool> chosen(unseen.len(), false);
  std::fill(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(missing), true);
  WinLoseDraw sum;
  do {
    std::vector<Card> five = board;
    std::uint64_t runout = 0;
    for (std::size_t i = 0; i < unseen.len(); ++i)
      if (chosen[i]) {
        five.push_back(unseen[i]);
        runout |= Bard::from(unseen[i]).as_u64();
      }
    auto value = [&](const Two& hand) {
      return hand_rank_value(Seven{{hand.first(), hand.second(), five[0], five[1], five[2], five[3], five[4]}});
    };
    for (const Two& hero : heroes) {
      const std::uint64_t hero_mask = hero.bard().as_u64();
      if ((hero_mask & runout) != 0) continue;
      const auto hero_value = value(hero);
      for (const Two& villain : villains) {
        if ((villain.bard().as_u64() & (runout | hero_mask)) != 0) continue;
        const auto villain_value = value(villain);
        sum += hero_value < villain_value   ? WinLoseDraw{1, 0, 0}
               : hero_value > villain_value ? WinLoseDraw{0, 1, 0}
                                            : WinLoseDraw{0, 0, 1};
      }
    }
  } while (std::prev_permutation(chosen.begin(), chosen.end()));
  return sum;
}

// The counts by classes of run-outs against the brute force: one hero and several (each hand
// compared directly) and many (sorted), hands that share cards with each other and equal hands on
// both sides, hands that are not alike under any change of suits, flushes made, drawn and
// impossible, on rainbow, two-tone, monotone and paired flops, turns and rivers.
void test_counts_against_brute_force() {
  const Spot spots[] = {
      {"As Ks", "Qh Qd Ac Kc Qs Js 9s 8s Ah Ac", "Ad Kh 2s"},
      {"As Ks", "Qs Qh Ts 8s Ah Kh 3s 3d 4s 5c", "9s 7s 2s"},  // the hero holds a flush already
      {"Ah Ad", "Qs Qd Kc Qc 2c 2h Ac As Kd Jd", "Ks Kh 2d"},
      {"Jh Th", "Kh 3h 9h 8c Kd Kc 6h 5h Qh Jc", "Ah 7h 2c"},
      {"Jh Th", "Kh 3h 9h 8c Kd Kc 6h 5h Qh Jc", "Ah 7h 2c 9d"},
      {"Jh Th 5c 5d", "Kh 3h 6h 8c Kd Kc 5s 5h", "Ah 7h 2h 9h"},
      {"Qc 3c", "Ac Kc 9c 8c Jd Td 4c 4d", "Ah 7h 2h 9h 4h"},  // a flush on the board
      {"Qc 3c", "2c 8c Ac Kc Jd Td 3d 2d", "Ah 7h 5h 9h 4h"},  // and a villain holding the first card
      {"As Ad", "Kh Kd", "Ac Kc 5c"},                          // one hand each
      {"As Ks Qs Js Ts 9s 7d 7c", "As Ks Ah Kh Qd Qc 7s 6s 2c 2d 9s 8s", "Td 8d 2s"},
      {"Ah Kh Ad Kd Qh Jh 9c 9d 5c 5s", "Ah Kh Kc Qc Jh Th 7c 6c 5h 5d 3c 3d", "8c 4c 2c"},
      {"Ah Kh Ad Kd Qh Jh 9c 9d 5c 5s", "Ah Kh Kc Qc Jh Th 7c 6c 5h 5d 3c 3d", "8c 8d 2c 2h"},
      {"Ah Kh Ad Kd Qh Jh 9c 9d 5c 5s", "Ah Kh Kc Qc Jh Th 7c 6c 5h 5d 3c 3d", "8c 4c 2c Tc 6d"},
      {"Ks Qs Kh Qh Kd Qd Kc Qc Js Ts", "As Ah Ad Ac Jh Th Jd Td 9s 8s", "Jc 9h 2s"},
      // A few hands a side, counted pair by pair: flushes needing one card, two cards or made
      // already, villains that share a card with each other or with the hero, equal hands, ranks
      // the known cards use up, turns and a river.
      {"As Ad", "Ks Qs", "Js Ts 2h"},
      {"Ah Kh", "Qh Jh", "9h 8h 2h"},
      {"7c 6c", "Ad Ac 8c 8d", "5c 4d 2c"},
      {"Kd Kc", "Ah Ad Ah Ac Kh 2c", "Ks 9d 2d"},
      {"As Ks", "As Ks Ah Kh Qd Qc", "Qs Jd 2s"},
      {"9s 9d", "2h 2c 9c 2s", "9h 2d 5d"},
      {"Ks Qs Kd Kc", "Ks Kh Ah Qh", "Th 9h 2c 3d"},
      {"Ah 5h", "Kd Kc 9c 9d", "Kh 9h 2c 7h"},
      {"As Ad", "Kh Qh", "Jh 9h 2h 5c"},
      {"As Ad Ks Kd", "Kh Qh 7c 7d", "Jh 9h 2h 5c 7s"},
      {"As Ad", "Ks Qs Kd Qd Jc Jh 8h 8c", "Js Ts 2h"},
      {"Ah Kd", "Qc Jc 9d 9s Th Td 5c 4c", "Kc 7c 2h"},
      {"Ad Ac", "Kh Qh 8s 8d Kd Qd 5c 5d 3s 3d", "Jh 9h 2h"},
  };
  auto check_spot = [](const std::vector<Two>& heroes, const std::vector<Two>& villains,
                       const std::vector<Card>& board) {
    CHECK_TEXT(counts(count_showdowns(heroes, villains, board)), counts(brute_force_counts(heroes, villains, board)));
  };
  for (const Spot& spot : spots) {
    const Cards board = *Cards::from_str(spot.board);
    check_spot(hands_of(spot.heroes), hands_of(spot.villains), board.to_vec());
  }

  // Random hands off random boards, few and many on each side.
  std::mt19937 rng(20261215);
  for (int round = 0; round < 18; ++round) {
    Cards deck = Cards::deck();
    deck.shuffle_in_place();
    const std::size_t dealt = 3 + static_cast<std::size_t>(round % 3);
    const std::vector<Card> board(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(dealt));
    auto pick = [&](std::size_t count) {
      std::vector<Two> hands;
      while (hands.size() < count) {
        const Card a = deck[dealt + rng() % (52 - dealt)], b = deck[dealt + rng() % (52 - dealt)];
        if (a != b) hands.push_back(*Two::make(a, b));
      }
      return hands;
    };
    check_spot(pick(round % 2 == 0 ? 1 + rng() % 3 : 6 + rng() % 6), pick(1 + rng() % 12), board);
  }
}

// Versus and RangeEquity against the plain count of the hands the board and the hero leave: ranges
// holding board cards, monotone, paired and two-tone flops and turns, a hand that already holds a
// flush, a range of which one hand is left, a flush draw.
void test_api_against_brute_force() {
  const Spot spots[] = {
      {"As Ks", "QQ+, AK", "9s 7s 2s"},
      {"Qs Js", "44+, AJ+, KQ, KJs", "9s 7s 2s"},
      {"Ah Ad", "QQ+, AK, 77", "Ks Kh 7d"},
      {"7h 6h", "22+, AT+, 54s+", "8h 5h 2c"},
      {"As Td", "KQ, 88, A5s", "Ks 8s 2s 5d"},
      {"Kc Qc", "AA, KQ, T9s", "Ac Tc 9d 2h"},
      {"As Ks", "QQ+, AK", "Qh Jh Th"},
      {"As Ks", "QQ+, AK", "9s 7s 2s 5h"},
      {"As Ks", "KK", "Kh 9d 2c"},
      {"6h 5h", "TT+, AQ+, 98s", "8h 7h 2c"},
      {"Ad Kd", "QQ+, AK, QJs", "Qd Jd 2c 7d"},
      {"As Ks", "AA", "Ah 9d 2c"},
      {"Qs Js", "AKs", "Ts 9s 2d"},
      {"7h 6h", "88", "8h 5h 2c 9d"},
      {"Ah Kh", "QQ, JJ", "Qh Jh 2h"},
      {"Kd Kc", "AA", "Kh 9d 2c 2s"},
      {"9s 9d", "22", "9h 2s 2d"},
      {"Ac Kc", "KQs", "Qc 7c 2d 3c"},
  };
  auto twos = [](const Twos& hands, std::uint64_t dead) {
    std::vector<Two> kept;
    for (const Two& hand : hands.to_vec())
      if ((hand.bard().as_u64() & dead) == 0) kept.push_back(hand);
    return kept;
  };
  for (const Spot& spot : spots) {
    const Two hero = *Two::from_str(spot.heroes);
    const Board board = board_of(spot.board);
    std::vector<Card> dealt;
    for (Card card : board.to_vec())
      if (card.is_dealt()) dealt.push_back(card);
    const std::uint64_t board_mask = Bard::from(dealt[0]).as_u64() | Bard::from(dealt[1]).as_u64() |
                                     Bard::from(dealt[2]).as_u64() | Bard::from(board.turn).as_u64();
    const Combos villain = range(spot.villains);
    const std::vector<Two> villains = twos(villain.explode(), board_mask | hero.bard().as_u64());
    CHECK_TEXT(counts(Versus{hero, villain, board}.combined_odds_at_turn()),
               counts(brute_force_counts({hero}, villains, dealt)));
    const Combos heroes = range(spot.villains);
    CHECK_TEXT(
        counts(RangeEquity{heroes, villain, board}.combined_odds().value()),
        counts(brute_force_counts(twos(heroes.explode(), board_mask), twos(villain.explode(), board_mask), dealt)));
  }
}

// A hero holding a board card is counted by the street evaluation as dealt.
void test_hero_on_the_board() {
  const Board board = board_of("As 8d 2h");
  const Versus versus{*Two::from_str("As Kh"), range("QQ, 87s"), board};
  CHECK_TEXT(counts(versus.combined_odds_at_flop()),
             counts(Versus::combined_odds_from_games(versus.games_from_twos(versus.remaining_at_flop()))));
}

// A pending interrupt stops a long count on the calling thread, whichever worker runs what: the
// caller looks for it at least once in every parallel call, and here every look runs the check.
void test_interrupt_stops_the_count() {
  const interrupt::testing::CheckEveryPoll every_poll;
  interrupt::install([] { return true; });
  const Combos full = range("22+, A2+, K2+, Q2+, J2+, T2+, 92+, 82+, 72+, 62+, 52+, 42+, 32");
  const RangeEquity range_equity{full, full, board_of("As Kh 2d")};
  bool stopped = false;
  try {
    (void)range_equity.combined_odds();
  } catch (const Interrupted&) {
    stopped = true;
  }
  interrupt::install(nullptr);
  CHECK(stopped);
}

}  // namespace

int main() {
  test_worked_examples();
  test_undealt_boards();
  test_against_pairwise_definition();
  test_counts_against_brute_force();
  test_api_against_brute_force();
  test_hero_on_the_board();
  test_interrupt_stops_the_count();
  return quorbind::testing::finish();
}
