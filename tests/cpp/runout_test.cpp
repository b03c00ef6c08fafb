// Run-out enumerations against brute force: the suits that known cards treat alike, the walk that
// keeps only the first run-out of each orbit (checked against every suit renaming), the nuts of
// boards of every suit pattern, the flop's per-run-out winners and tallies, and exact equity.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "analysis/equity/engine.hpp"
#include "analysis/fast_eval.hpp"
#include "analysis/hand_rank.hpp"
#include "analysis/nuts.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/cards.hpp"
#include "check.hpp"
#include "play/hole_cards.hpp"
#include "play/stages/flop_eval.hpp"
#include "play/stages/run_out_pool.hpp"
#include "play/stages/suit_symmetry.hpp"

using namespace quorbind;

namespace {

std::uint64_t mask_of(const Cards& cards) {
  HandKey key;
  for (Card card : cards) key += HandKey::of(card);
  return key.mask();
}
// The cards of a text; none for the empty text.
Cards cards_of(const char* text) { return *text == '\0' ? Cards{} : *Cards::from_str(text); }
std::uint64_t mask_of(const char* text) { return mask_of(cards_of(text)); }

// Known card sets as texts: each seat's two cards, then the board.
std::vector<std::uint64_t> known_masks(const char* hands, const char* board) {
  std::vector<std::uint64_t> masks;
  const Cards hand_cards = cards_of(hands);
  for (std::size_t i = 0; i + 1 < hand_cards.len(); i += 2) {
    Cards seat;
    seat.insert(hand_cards[i]);
    seat.insert(hand_cards[i + 1]);
    masks.push_back(mask_of(seat));
  }
  masks.push_back(mask_of(board));
  return masks;
}

// The cards with suit slot s renamed to renaming[s].
std::uint64_t renamed(std::uint64_t cards, const std::array<unsigned, 4>& renaming) {
  std::uint64_t out = 0;
  for (unsigned slot = 0; slot < 4; ++slot) out |= ((cards >> (13 * slot)) & 0x1FFF) << (13 * renaming[slot]);
  return out;
}

// Every suit renaming that maps each known set to itself.
std::vector<std::array<unsigned, 4>> symmetries(const std::vector<std::uint64_t>& known) {
  std::array<unsigned, 4> renaming{0, 1, 2, 3};
  std::vector<std::array<unsigned, 4>> out;
  do {
    if (std::all_of(known.begin(), known.end(), [&](std::uint64_t m) { return renamed(m, renaming) == m; }))
      out.push_back(renaming);
  } while (std::next_permutation(renaming.begin(), renaming.end()));
  return out;
}

void alike_suits() {
  // Slots: clubs 0, diamonds 1, hearts 2, spades 3; each entry the alike suit before it.
  constexpr std::uint8_t kNo = SuitSymmetry::kNoSuit;
  struct Case {
    const char* hands;
    const char* board;
    std::array<std::uint8_t, 4> previous;
  };
  const Case cases[] = {
      {"", "Ac 8h 7d 2s", {kNo, kNo, kNo, kNo}},
      {"", "Ac 8h 7h 2c", {kNo, 3, kNo, kNo}},  // spades and diamonds absent
      {"", "Ah 8h 7h 2h", {1, 3, kNo, kNo}},    // three absent suits
      {"", "As Ah 7d 7c", {1, kNo, 3, kNo}},    // paired: spades with hearts, diamonds with clubs
      {"", "As Ah Ad Ac", {1, 2, 3, kNo}},      // quads: all four
      {"", "Ks Kh 7s 7h", {1, kNo, 3, kNo}},
      {"As Ah Kd Kc", "7s 7h 2c", {kNo, kNo, 3, kNo}},
      {"As Ah Kd Kc", "7s 7h 2d", {kNo, kNo, 3, kNo}},
      {"As Kh 8d Kc", "Ac 8h 7h", {kNo, kNo, kNo, kNo}},
      {"As 9s Kh 8h", "2s 3h 4h", {1, kNo, kNo, kNo}},  // clubs and diamonds absent
      {"As Ks", "Qs Js Ts", {1, 2, kNo, kNo}},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint64_t> known = known_masks(c.hands, c.board);
    const SuitSymmetry symmetry = SuitSymmetry::of(known);
    std::array<std::uint8_t, 4> got{};
    for (unsigned slot = 0; slot < 4; ++slot) got[slot] = symmetry.previous(slot);
    CHECK(got == c.previous);
    // Alike suits are exactly those some renaming that keeps every known set exchanges.
    std::array<bool, 16> exchanged{};
    for (const auto& renaming : symmetries(known))
      for (unsigned slot = 0; slot < 4; ++slot) exchanged[slot * 4 + renaming[slot]] = true;
    for (unsigned slot = 0; slot < 4; ++slot)
      if (c.previous[slot] != kNo) CHECK(exchanged[slot * 4 + c.previous[slot]]);
  }
}

// The combinations of `size` pool positions that the walk visits, in visiting order.
std::vector<std::vector<std::size_t>> walked(const RunOutPool& pool, std::size_t size) {
  std::vector<std::vector<std::size_t>> out;
  std::vector<std::size_t> prefix;
  auto walk = [&](auto&& self, std::size_t from, std::uint64_t mask) -> void {
    if (prefix.size() == size) {
      out.push_back(prefix);
      return;
    }
    pool.for_each_next(from, mask, [&](std::size_t p) {
      prefix.push_back(p);
      self(self, p + 1, mask | pool.keys()[p].mask());
      prefix.pop_back();
    });
  };
  walk(walk, 0, 0);
  return out;
}

// The combinations of `size` pool positions that are lexicographically first among their images
// under every renaming that keeps the known sets, and how many run-outs their orbits hold.
std::vector<std::vector<std::size_t>> orbit_firsts(const RunOutPool& pool, std::size_t size,
                                                   const std::vector<std::uint64_t>& known, std::size_t& run_outs) {
  const std::size_t n = pool.size();
  std::array<std::size_t, 64> position{};
  for (std::size_t p = 0; p < n; ++p) position[std::countr_zero(pool.keys()[p].mask())] = p;
  const auto renamings = symmetries(known);
  std::vector<std::vector<std::size_t>> firsts;
  run_outs = 0;
  std::vector<bool> chosen(n, false);
  std::fill(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(size), true);
  do {
    std::vector<std::size_t> combination;
    std::uint64_t mask = 0;
    for (std::size_t p = 0; p < n; ++p) {
      if (!chosen[p]) continue;
      combination.push_back(p);
      mask |= pool.keys()[p].mask();
    }
    std::set<std::vector<std::size_t>> orbit;
    for (const auto& renaming : renamings) {
      std::vector<std::size_t> image;
      for (std::uint64_t m = renamed(mask, renaming); m != 0; m &= m - 1)
        image.push_back(position[std::countr_zero(m)]);
      std::sort(image.begin(), image.end());
      orbit.insert(image);
    }
    if (*orbit.begin() == combination) {
      firsts.push_back(combination);
      run_outs += orbit.size();
    }
  } while (std::prev_permutation(chosen.begin(), chosen.end()));
  return firsts;
}

void walk_keeps_the_first_of_each_orbit() {
  struct Case {
    const char* hands;
    const char* board;
    std::size_t size;
  };
  const Case cases[] = {
      {"", "Ac 8h 7d 2s", 3},   {"", "Ac 8h 7h 2c", 3},         {"", "Ah 8h 7h 2h", 3},
      {"", "As Ah 7d 7c", 3},   {"", "As Ah Ad Ac", 3},         {"", "Ks Kh 7s 7h", 3},
      {"", "2s 2h 2d 5c", 3},   {"As Ah Kd Kc", "7s 7h 2c", 2}, {"As 9s Kh 8h", "2s 3h 4h", 2},
      {"As Ks", "Qs Js Ts", 2}, {"As Kh 8d Kc", "Ac 8h 7h", 2}, {"Ad Ac", "Kd Kc 2h", 2},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint64_t> known = known_masks(c.hands, c.board);
    Cards dead = cards_of(c.board);
    const Cards hand_cards = cards_of(c.hands);
    for (Card card : hand_cards) dead.insert(card);
    const RunOutPool pool(dead.deck_minus(), SuitSymmetry::of(known));
    std::size_t run_outs = 0;
    const auto firsts = orbit_firsts(pool, c.size, known, run_outs);
    const auto visited = walked(pool, c.size);
    CHECK(visited == firsts);
    // The orbits of the firsts hold every run-out once.
    std::size_t all = 1;
    for (std::size_t k = 0; k < c.size; ++k) all = all * (pool.size() - k) / (k + 1);
    CHECK_EQ(run_outs, all);
  }
}

// The nuts one combination at a time: every three cards in lexicographic order of pool positions,
// the first of each class kept.
std::string reference_nuts(const std::array<Card, 4>& board) {
  const Cards pool = Cards::from(board).deck_minus();
  const std::size_t n = pool.len();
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

void nuts_of_every_suit_pattern() {
  std::vector<std::array<Card, 4>> boards;
  for (const char* text : {"Ac 8h 7d 2s", "Ac 8h 7h 2c", "Ah 8h 7h 2c", "Ah 8h 7h 2h", "As Ah 7d 7c", "As Ah Ad Ac",
                           "Ks Kh 7s 7h", "2s 2h 2d 5c", "Kd 7c 7h 2s", "As Ks Qs Js", "5c 4c 3c 2d", "Td 9d 8c 8h"}) {
    const Cards cards = *Cards::from_str(text);
    boards.push_back({cards[0], cards[1], cards[2], cards[3]});
  }
  std::mt19937 rng(20261214);
  std::vector<Card> deck(kDeck.begin(), kDeck.end());
  for (int k = 0; k < 24; ++k) {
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
  std::vector<std::pair<HoleCards, std::string>> spots;
  for (const auto& [hand_text, flop_text] : std::vector<std::pair<const char*, const char*>>{
           {"As Kh 8d Kc", "Ac 8h 7h"},
           {"As Ah Kd Kc", "7s 7h 2c"},
           {"As 9s Kh 8h", "2s 3h 4h"},
           {"As Ks Ah Kh", "Qs Qh Js"},
           {"Ah Kh", "Qh Jh 2h"},
           {"As Ah Ks Kh Qs Qh", "2s 2h 3c"},
           {"As Kh 8d Kc Qs Qh Jd Tc 9h 9c 7s 6s 5d 4d 3c 3h 2s 2h Js Td", "Ac 8h 7h"},
           // 22 seats leave five cards: ten run-outs.
           {"As Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s Ah Kh Qh Jh Th 9h 8h 7h 6h 5h 4h 3h 2h Ad Kd Qd Jd Td 9d 8d 7d 6d "
            "5d 4d "
            "3d 2d Ac Kc Qc Jc Tc",
            "9c 8c 7c"},
       })
    spots.emplace_back(*HoleCards::from_str(hand_text), flop_text);
  // Thirty-two seats holding two hands between them (the one-word limit), and thirty-three.
  for (int seats : {32, 33}) {
    std::vector<HoleCard> list;
    for (int s = 0; s < seats; ++s) list.push_back(*Two::from_str(s % 2 == 0 ? "As Kh" : "Qd Qc"));
    spots.emplace_back(HoleCards(list), "Ac 8h 7h");
  }
  std::mt19937 rng(1214);
  std::vector<Card> deck(kDeck.begin(), kDeck.end());
  for (int k = 0; k < 16; ++k) {
    std::shuffle(deck.begin(), deck.end(), rng);
    std::string text;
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
    const Cards remaining = dead.deck_minus();
    const std::size_t seats = hands.size(), words = mask_words(seats);
    std::vector<WinnerMask> wins;
    std::vector<std::pair<std::size_t, std::size_t>> tallies(seats, {0, 0});
    for (std::size_t i = 0; i < remaining.len(); ++i)
      for (std::size_t j = i + 1; j < remaining.len(); ++j) {
        std::vector<std::uint16_t> values;
        for (const HoleCard& hand : hands)
          values.push_back(hand_rank_value(
              Seven{{hand.first(), hand.second(), flop[0], flop[1], flop[2], remaining[i], remaining[j]}}));
        const std::uint16_t best = *std::min_element(values.begin(), values.end());
        const auto winners = static_cast<std::size_t>(std::count(values.begin(), values.end(), best));
        std::vector<WinnerMask> mask(words, 0);
        for (std::size_t s = 0; s < seats; ++s) {
          if (values[s] != best) continue;
          mask[s / kMaskSeats] |= WinnerMask{1} << (s % kMaskSeats);
          ++(winners == 1 ? tallies[s].first : tallies[s].second);
        }
        wins.insert(wins.end(), mask.begin(), mask.end());
      }
    CHECK(eval.wins == wins);
    CHECK_EQ(eval.case_count(), remaining.len() * (remaining.len() - 1) / 2);
    for (std::size_t s = 0; s < seats; ++s) CHECK(eval.results.tally(s) == tallies[s]);
  }
  // No seat: every run-out, none won.
  const FlopEval empty =
      FlopEval::make(Three{{*Card::from_str("Ac"), *Card::from_str("8h"), *Card::from_str("7h")}}, {});
  CHECK(empty.case_count() == 49 * 48 / 2 && empty.results.players() == 0 &&
        std::all_of(empty.wins.begin(), empty.wins.end(), [](WinnerMask m) { return m == 0; }));
}

// Exact equity against a plain pass: every completion of the board in lexicographic order of
// pool positions, one board at a time through the tally.
void exact_equity_against_plain_boards() {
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
    const std::size_t missing = 5 - board.len(), seats = hands.size();
    const equity::Tally tally = equity::exact_enumerate(hands.hands(), board.as_span(), pool.as_span(), missing, seats);

    equity::Tally plain = equity::Tally::zeroed(seats);
    std::vector<bool> chosen(pool.len(), false);
    std::fill(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(missing), true);
    do {
      std::vector<Card> cards = board.to_vec();
      for (std::size_t p = 0; p < pool.len(); ++p)
        if (chosen[p]) cards.push_back(pool[p]);
      std::vector<HandRank> ranks;
      for (const HoleCard& hand : hands)
        ranks.push_back(HandRank::from_value(
            hand_rank_value(Seven{{hand.first(), hand.second(), cards[0], cards[1], cards[2], cards[3], cards[4]}})));
      plain.add_board(ranks);
    } while (std::prev_permutation(chosen.begin(), chosen.end()));
    CHECK(tally.trials == plain.trials && tally.wins == plain.wins && tally.ties == plain.ties);
    for (std::size_t s = 0; s < seats; ++s) CHECK(std::abs(tally.equity[s] - plain.equity[s]) < 1e-9);
  }
}

}  // namespace

int main() {
  alike_suits();
  walk_keeps_the_first_of_each_orbit();
  nuts_of_every_suit_pattern();
  flop_against_brute_force();
  exact_equity_against_plain_boards();
  return quorbind::testing::finish();
}
