// Run-out enumerations against brute force: the nuts of boards of every suit pattern, the flop's
// and turn's per-run-out winners and tallies, and exact equity.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "analysis/equity/engine.hpp"
#include "analysis/hand_rank.hpp"
#include "analysis/nuts.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/cards.hpp"
#include "check.hpp"
#include "play/game.hpp"
#include "play/hole_cards.hpp"
#include "play/stages/flop_eval.hpp"
#include "play/stages/turn_eval.hpp"

using namespace quorbind;

namespace {

// The cards of a text; none for the empty text.
Cards cards_of(const char* text) { return *text == '\0' ? Cards{} : *Cards::from_str(text); }

// The nuts one combination at a time: every three cards in lexicographic order of pool positions,
// the first of each class kept.
std::string reference_nuts(const std::array<Card, 4>& board) {
  // A four-card board leaves 48 unseen cards, so the loops visit C(48, 3) = 17296 triples in
  // increasing position order.
  const Cards pool = Cards::from(board).deck_minus();
  const std::size_t n = pool.len();
  // One flag per hand class: the first triple reaching a class supplies that class's hand, so
  // the_nuts must pick the same representative in the same order for the texts at the comparison
  // to match.
  std::vector<bool> seen(kHandRankClassCount, false);
  std::vector<Eval> nuts;
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b)
      for (std::size_t c = b + 1; c < n; ++c) {
        const Seven seven{{board[0], board[1], board[2], board[3], pool[a], pool[b], pool[c]}};
        const std::size_t hand_class = discriminant(HandRank::from_value(hand_rank_value(seven)).hand_class);
        if (seen[hand_class]) continue;
        seen[hand_class] = true;
        nuts.push_back(hand_rank_and_hand(seven));
      }
  return evals_text(nuts);
}

// Fourteen fixed boards cover the suit and pairing patterns, and 200 shuffled boards from a fixed
// seed add random ones reproducibly.
void nuts_of_every_suit_pattern() {
  std::vector<std::array<Card, 4>> boards;
  for (const char* text :
       {"Ac 8h 7d 2s", "Ac 8h 7h 2c", "Ah 8h 7h 2c", "Ah 8h 7h 2h", "As Ah 7d 7c", "As Ah Ad Ac", "Ks Kh 7s 7h",
        "2s 2h 2d 5c", "Kd 7c 7h 2s", "As Ks Qs Js", "5c 4c 3c 2d", "Td 9d 8c 8h", "Qc 5c 5h Jd", "Ah Kd 2h 2c"}) {
    const Cards cards = *Cards::from_str(text);
    boards.push_back({cards[0], cards[1], cards[2], cards[3]});
  }
  std::mt19937 rng(20261214);
  std::vector<Card> deck(kDeck.begin(), kDeck.end());
  for (int k = 0; k < 200; ++k) {
    std::shuffle(deck.begin(), deck.end(), rng);
    boards.push_back({deck[0], deck[1], deck[2], deck[3]});
  }
  for (const auto& board : boards) {
    const std::vector<Eval> nuts = the_nuts(Three{{board[0], board[1], board[2]}}, board[3]);
    CHECK_TEXT(evals_text(nuts), reference_nuts(board));
  }
}

// Per run-out winner masks and per-seat tallies, one run-out at a time.
void flop_against_brute_force() {
  // Each spot pairs the seats' hole cards with a flop text; its expected winners are rebuilt below
  // from the seven-card value alone.
  std::vector<std::pair<HoleCards, std::string>> spots;
  for (const auto& [hand_text, flop_text] : std::vector<std::pair<const char*, const char*>>{
           {"As Kh 8d Kc", "Ac 8h 7h"},
           {"As Ah Kd Kc", "7s 7h 2c"},
           {"As 9s Kh 8h", "2s 3h 4h"},
           // Two suits each held three times, by different seats: heads-up and with a third seat.
           {"Kh Qh Kc Qc", "Ah 7c 2s"},
           {"Kh Qh Kc Qc Jh Tc", "Ah 7c 2s"},
           {"As Ks Ah Kh", "Qs Qh Js"},
           {"Ah Kh", "Qh Jh 2h"},
           {"As Ah Ad Ac", "Ks Kh Kd"},  // no ace left and one king
           {"2c 3c 4d 4h", "5c 6c 7d"},
           {"As Ah Ks Kh Qs Qh", "2s 2h 3c"},
           {"As Kh 8d Kc Qs Qh Jd Tc 9h 9c 7s 6s 5d 4d 3c 3h 2s 2h Js Td", "Ac 8h 7h"},
           // 22 seats leave five cards: ten run-outs.
           {"As Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s Ah Kh Qh Jh Th 9h 8h 7h 6h 5h 4h 3h 2h Ad Kd Qd Jd Td 9d 8d 7d 6d "
            "5d 4d "
            "3d 2d Ac Kc Qc Jc Tc",
            "9c 8c 7c"},
           // 24 seats leave one card: no run-out.
           {"As Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s Ah Kh Qh Jh Th 9h 8h 7h 6h 5h 4h 3h 2h Ad Kd Qd Jd Td 9d 8d 7d 6d "
            "5d 4d "
            "3d 2d Ac Kc Qc Jc Tc 9c 8c 7c 6c",
            "5c 4c 3c"},
       })
    spots.emplace_back(*HoleCards::from_str(hand_text), flop_text);
  // Thirty-two seats holding two hands between them (the one-word limit), and thirty-three.
  for (int seats : {32, 33}) {
    // Seats alternate between the same two hands, so each hand is held by many seats and every
    // run-out ends in a shared win among one half.
    std::vector<HoleCard> list;
    for (int s = 0; s < seats; ++s) list.push_back(*Two::from_str(s % 2 == 0 ? "As Kh" : "Qd Qc"));
    spots.emplace_back(HoleCards(list), "Ac 8h 7h");
  }
  std::mt19937 rng(1214);
  std::vector<Card> deck(kDeck.begin(), kDeck.end());
  for (int k = 0; k < 16; ++k) {
    std::shuffle(deck.begin(), deck.end(), rng);
    std::string text;
    // k % 4 deals 2, 4, 6 or 8 hole cards from the positions just after the three flop cards, so
    // the seats never share a card with the flop.
    for (int c = 0; c < 2 + 2 * (k % 4); ++c) text += deck[3 + c].to_string() + " ";
    spots.emplace_back(*HoleCards::from_str(text),
                       deck[0].to_string() + " " + deck[1].to_string() + " " + deck[2].to_string());
  }
  for (const auto& [hands, flop_text] : spots) {
    const Cards flop_cards = *Cards::from_str(flop_text);
    const Three flop{{flop_cards[0], flop_cards[1], flop_cards[2]}};
    const FlopEval eval = FlopEval::make(flop, hands);

    Cards dead = flop_cards;
    for (const HoleCard& hand : hands) {
      dead.insert(hand.first());
      dead.insert(hand.second());
    }
    // Remaining cards are the deck minus the flop and every hole card, and the turn and river are
    // drawn from them.
    const Cards remaining = dead.deck_minus();
    // Each run-out's winner mask takes mask_words(seats) words, with seat s at bit s % kMaskSeats
    // of word s / kMaskSeats.
    const std::size_t seats = hands.size(), words = mask_words(seats);
    std::vector<WinnerMask> wins;
    std::vector<std::pair<std::size_t, std::size_t>> tallies(seats, {0, 0});
    // Every unordered pair i < j of remaining cards is one run-out; masks are appended in this
    // order, so eval.wins must list its run-outs in the same order.
    for (std::size_t i = 0; i < remaining.len(); ++i)
      for (std::size_t j = i + 1; j < remaining.len(); ++j) {
        std::vector<std::uint16_t> values;
        for (const HoleCard& hand : hands)
          values.push_back(hand_rank_value(
              Seven{{hand.first(), hand.second(), flop[0], flop[1], flop[2], remaining[i], remaining[j]}}));
        // A lower value is a stronger hand, so the minimum is the winning value and every seat
        // holding it wins.
        const std::uint16_t best = *std::min_element(values.begin(), values.end());
        const auto winners = static_cast<std::size_t>(std::count(values.begin(), values.end(), best));
        std::vector<WinnerMask> mask(words, 0);
        for (std::size_t s = 0; s < seats; ++s) {
          if (values[s] != best) continue;
          mask[s / kMaskSeats] |= WinnerMask{1} << (s % kMaskSeats);
          // The first tally counts sole wins and the second counts shared wins.
          ++(winners == 1 ? tallies[s].first : tallies[s].second);
        }
        wins.insert(wins.end(), mask.begin(), mask.end());
      }
    CHECK(eval.wins == wins);
    // n remaining cards give n(n − 1)/2 run-outs: two seats on a flop leave 45 cards and 990
    // run-outs.
    CHECK_EQ(eval.case_count(), remaining.len() * (remaining.len() - 1) / 2);
    for (std::size_t s = 0; s < seats; ++s) CHECK(eval.results.tally(s) == tallies[s]);
  }
  // No seat: every run-out, none won.
  const FlopEval empty =
      FlopEval::make(Three{{*Card::from_str("Ac"), *Card::from_str("8h"), *Card::from_str("7h")}}, {});
  // With no seats, 49 cards remain, giving 49 · 48 / 2 = 1176 run-outs, each with an empty mask
  // and no players in the results.
  CHECK(empty.case_count() == 49 * 48 / 2 && empty.results.players() == 0 &&
        std::all_of(empty.wins.begin(), empty.wins.end(), [](WinnerMask m) { return m == 0; }));
}

// Per river winner masks and per-seat tallies of the turn, one river at a time.
void turn_against_brute_force() {
  // The largest spot holds 20 cards, ten seats, so one mask word per river suffices here.
  for (const auto& [hand_text, board_text] : std::vector<std::pair<const char*, const char*>>{
           {"As Kh 8d Kc", "Ac 8h 7h 2s"},
           {"As Ah Kd Kc", "7s 7h 2c 2d"},
           {"Ah Kh", "Qh Jh 2h 3h"},
           {"2c 3c 4d 4h 9s 9d", "5c 6c 7d Tc"},
           {"As Kh 8d Kc Qs Qh Jd Tc 9h 9c 7s 6s 5d 4d 3c 3h 2s 2h Js Td", "Ac 8h 7h 2c"},
       }) {
    const Game game{*HoleCards::from_str(hand_text), *Board::from_str(board_text)};
    const Result<TurnEval> eval = TurnEval::try_from(game);
    CHECK(eval.has_value());
    if (!eval) continue;
    std::vector<WinnerMask> wins;
    std::vector<std::pair<std::size_t, std::size_t>> tallies(game.hands.size(), {0, 0});
    const Board& b = game.board;
    // Rivers are taken in the evaluator's own order, so the masks line up with eval->wins index by
    // index.
    for (Card river : eval->rivers) {
      std::vector<std::uint16_t> values;
      for (const HoleCard& hand : game.hands)
        values.push_back(
            hand_rank_value(Seven{{hand.first(), hand.second(), b.flop[0], b.flop[1], b.flop[2], b.turn, river}}));
      const std::uint16_t best = *std::min_element(values.begin(), values.end());
      const auto winners = static_cast<std::size_t>(std::count(values.begin(), values.end(), best));
      WinnerMask mask = 0;
      for (std::size_t s = 0; s < values.size(); ++s) {
        if (values[s] != best) continue;
        mask |= WinnerMask{1} << s;
        ++(winners == 1 ? tallies[s].first : tallies[s].second);
      }
      wins.push_back(mask);
    }
    CHECK(eval->wins == wins);
    for (std::size_t s = 0; s < tallies.size(); ++s) CHECK(eval->results.tally(s) == tallies[s]);
  }
}

// Exact equity against a plain pass: every completion of the board in lexicographic order of
// pool positions, one board at a time through the tally.
void exact_equity_against_plain_boards() {
  // Each case gives the seats' hands and a partial or complete board.
  struct Case {
    const char* hands;
    const char* board;
  };
  const Case cases[] = {
      {"As Ks 9h 9d 7c 6c", "Qs Jh 2d"},
      {"2c 3d 2h 3s 4c 4d", "Ah Kh Qh Jd"},              // three-way ties on the straight
      {"2c 3d 2h 3s 4c 5d 6h 7c 8d 9c", "Ad Ah Kc Kd"},  // five seats tie on the two pairs
      {"2c 3d 2h 3s 4c 5d", "As Ks Qs Js Ts"},
      {"As Ah Kd Kc 7h 2d 9s 8s", "Qc Jc Tc"},
  };
  for (const Case& c : cases) {
    const HoleCards hands = *HoleCards::from_str(c.hands);
    const Cards board = cards_of(c.board);
    Cards dead = board;
    for (const HoleCard& hand : hands) {
      dead.insert(hand.first());
      dead.insert(hand.second());
    }
    const Cards pool = dead.deck_minus();
    // missing is the number of cards still to deal; for a full board it is 0, chosen stays all
    // false, and the do-while still runs once on the board alone.
    const std::size_t missing = 5 - board.len(), seats = hands.size();
    const equity::Tally tally = equity::exact_enumerate(hands.hands(), board.as_span(), pool.as_span(), missing, seats);

    equity::Tally plain = equity::Tally::zeroed(seats);
    std::vector<bool> chosen(pool.len(), false);
    // Starting with the first missing positions set, prev_permutation steps through every choice
    // of missing positions in lexicographic order and returns false after the last one.
    std::fill(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(missing), true);
    do {
      std::vector<Card> cards = board.to_vec();
      for (std::size_t p = 0; p < pool.len(); ++p)
        if (chosen[p]) cards.push_back(pool[p]);
      std::vector<HandRank> ranks;
      for (const HoleCard& hand : hands)
        ranks.push_back(HandRank::from_value(
            hand_rank_value(Seven{{hand.first(), hand.second(), cards[0], cards[1], cards[2], cards[3], cards[4]}})));
      // Each completed board is tallied once through the same add_board used for any board, so
      // trials, wins and ties count boards.
      plain.add_board(ranks);
    } while (std::prev_permutation(chosen.begin(), chosen.end()));
    // Integer counts must match exactly; equities are floating sums, so they are compared to
    // within 1e-9.
    CHECK(tally.trials == plain.trials && tally.wins == plain.wins && tally.ties == plain.ties);
    for (std::size_t s = 0; s < seats; ++s) CHECK(std::abs(tally.equity[s] - plain.equity[s]) < 1e-9);
  }
}

}  // namespace

// Each check records its own failures, and finish() turns them into the exit code.
int main() {
  nuts_of_every_suit_pattern();
  flop_against_brute_force();
  turn_against_brute_force();
  exact_equity_against_plain_boards();
  return quorbind::testing::finish();
}
