#include "play/stages/flop_eval.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "analysis/fast_eval.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/cards.hpp"
#include "play/stages/street_hand.hpp"
#include "util/bit_count.hpp"
#include "util/parallel.hpp"

namespace quorbind {

namespace {

// The evaluation plan of one seat: its hole cards and the flop, or nothing for a seat holding a
// blank card (the invalid evaluation in every run-out).
std::optional<StreetHand> seat_plan(const HoleCard& hand, const Three& flop) {
  if (hand.first().is_blank() || hand.second().is_blank()) return std::nullopt;
  std::array<Card, 5> known{hand.first(), hand.second(), flop[0], flop[1], flop[2]};
  return StreetHand(known);
}

// The place of the run-out (turn i, river j > i) of n remaining cards in the run-out order.
constexpr std::size_t pair_index(std::size_t n, std::size_t i, std::size_t j) {
  return i * n - i * (i + 1) / 2 + j - i - 1;
}

using scorewheel::results::WinResults;

// The run-outs of a table of at most 32 seats (one mask word each) on which every seat holds
// distinct dealt cards, so every value is valid and the winners are the seats of the smallest
// value. A run-out makes a seat a flush only in a suit the seat holds three known cards of (with
// both run-out cards in it) or four or five of. So apart from the run-outs of two cards of one
// suit that a seat holds three of, which are valued alone, a run-out card counts by its rank alone
// unless some seat holds four or more of its suit: run-outs holding the same such cards and the
// same other ranks form a group that every seat values alike. Each group is valued once, its mask
// written to each of its run-outs and counted once per run-out; a heads-up flop values a few
// hundred groups or fewer for its 990 run-outs. All of it takes microseconds, so it stays on the
// calling thread. kSeats is the seat count, or 0 for any.
template <std::size_t kSeats>
WinResults one_word_run_outs(std::span<const HandKey> card_keys, std::span<const HandKey> seat_keys,
                             std::span<WinnerMask> wins) {
  const std::size_t n = card_keys.size();
  const std::size_t seats = kSeats != 0 ? kSeats : seat_keys.size();
  // Per suit slot the most known cards of it that a seat holds.
  std::array<int, 4> most{};
  for (std::size_t seat = 0; seat < seats; ++seat)
    for (unsigned slot = 0; slot < 4; ++slot)
      most[slot] = std::max(most[slot], bit_count((seat_keys[seat].mask() >> (13 * slot)) & 0x1FFFu));
  // The positions of the cards of suits some seat holds four or more of; per rank number the
  // positions of its other cards; per suit slot that a seat holds three of, the positions of its
  // cards. All ascending.
  std::vector<std::size_t> exact;
  std::array<std::array<std::size_t, 4>, 13> ranked{};
  std::array<std::size_t, 13> ranked_count{};
  std::array<std::vector<std::size_t>, 4> of_three;
  std::array<unsigned, 52> slot_of{};
  for (std::size_t p = 0; p < n; ++p) {
    const auto bit = static_cast<unsigned>(std::countr_zero(card_keys[p].mask()));
    slot_of[p] = bit / 13;
    if (most[bit / 13] >= 4) {
      exact.push_back(p);
      continue;
    }
    ranked[bit % 13][ranked_count[bit % 13]++] = p;
    if (most[bit / 13] == 3) of_three[bit / 13].push_back(p);
  }

  std::vector<WinResults::Tally> tallies(seats, WinResults::Tally{0, 0});
  const FastEvaluator& evaluator = FastEvaluator::instance();
  // The winners of a run-out that adds `run_out` to every seat's key.
  auto winners = [&](HandKey run_out) {
    return winners_of_valid_values(seats, [&](std::size_t seat) { return evaluator.value(seat_keys[seat] + run_out); });
  };
  auto count = [&](WinnerMask bits, std::size_t run_outs) { WinResults::count_one_word(tallies, bits, run_outs); };
  // The run-out of positions p < q is at row[p] + q (modulo 2^64 for p = 0).
  std::array<std::size_t, 52> row{};
  for (std::size_t p = 0; p < n; ++p) row[p] = pair_index(n, p, 0);
  auto write = [&](std::size_t p, std::size_t q, WinnerMask bits) { wins[p < q ? row[p] + q : row[q] + p] = bits; };
  // One run-out valued alone.
  auto single = [&](std::size_t p, std::size_t q) {
    const WinnerMask bits = winners(card_keys[p] + card_keys[q]);
    write(p, q, bits);
    count(bits, 1);
  };

  for (std::size_t i = 0; i < exact.size(); ++i) {
    const std::size_t e = exact[i];
    for (std::size_t j = i + 1; j < exact.size(); ++j) single(e, exact[j]);
    for (std::size_t rank = 0; rank < 13; ++rank) {
      if (ranked_count[rank] == 0) continue;
      const WinnerMask bits = winners(card_keys[e] + card_keys[ranked[rank][0]]);
      for (std::size_t c = 0; c < ranked_count[rank]; ++c) write(e, ranked[rank][c], bits);
      count(bits, ranked_count[rank]);
    }
  }
  for (const std::vector<std::size_t>& suit : of_three)
    for (std::size_t i = 0; i < suit.size(); ++i)
      for (std::size_t j = i + 1; j < suit.size(); ++j) single(suit[i], suit[j]);
  for (std::size_t r1 = 0; r1 < 13; ++r1) {
    const std::size_t count1 = ranked_count[r1];
    if (count1 == 0) continue;
    // A pair of one rank never holds two cards of one suit.
    if (count1 >= 2) {
      const WinnerMask bits = winners(card_keys[ranked[r1][0]] + card_keys[ranked[r1][1]]);
      for (std::size_t c1 = 0; c1 < count1; ++c1)
        for (std::size_t c2 = c1 + 1; c2 < count1; ++c2) write(ranked[r1][c1], ranked[r1][c2], bits);
      count(bits, count1 * (count1 - 1) / 2);
    }
    for (std::size_t r2 = r1 + 1; r2 < 13; ++r2) {
      const std::size_t count2 = ranked_count[r2];
      if (count2 == 0) continue;
      // Every pair of these ranks but those of one suit some seat holds three of (valued alone
      // above): none of the others makes a flush.
      auto of_one_three_suit = [&](std::size_t p, std::size_t q) {
        return slot_of[p] == slot_of[q] && most[slot_of[p]] == 3;
      };
      std::optional<WinnerMask> bits;
      for (std::size_t c1 = 0; c1 < count1 && !bits; ++c1)
        for (std::size_t c2 = 0; c2 < count2 && !bits; ++c2)
          if (!of_one_three_suit(ranked[r1][c1], ranked[r2][c2]))
            bits = winners(card_keys[ranked[r1][c1]] + card_keys[ranked[r2][c2]]);
      if (!bits) continue;
      std::size_t members = 0;
      for (std::size_t c1 = 0; c1 < count1; ++c1) {
        const std::size_t p = ranked[r1][c1];
        const unsigned skipped_slot = most[slot_of[p]] == 3 ? slot_of[p] : 4;
        for (std::size_t c2 = 0; c2 < count2; ++c2) {
          const std::size_t q = ranked[r2][c2];
          if (slot_of[q] == skipped_slot) continue;
          write(p, q, *bits);
          ++members;
        }
      }
      count(*bits, members);
    }
  }
  return WinResults::from_tallies(std::move(tallies), n * (n - 1) / 2);
}

}  // namespace

FlopEval FlopEval::make(const Three& flop, const HoleCards& hands) {
  FlopEval eval{hands, flop, {}, {}};
  if (!flop_is_dealt(flop)) {
    eval.results = WinResults::from_wins(eval.wins, hands.size());
    return eval;
  }
  std::vector<std::optional<StreetHand>> seats;
  seats.reserve(hands.size());
  for (const HoleCard& hand : hands) seats.push_back(seat_plan(hand, flop));
  const std::size_t seat_count = seats.size();
  std::vector<HandKey> seat_keys(seat_count);
  bool all_fast = true;
  for (std::size_t seat = 0; seat < seat_count; ++seat) {
    all_fast = all_fast && seats[seat] && seats[seat]->fast();
    if (seats[seat] && seats[seat]->fast()) seat_keys[seat] = seats[seat]->key();
  }
  const std::size_t words = mask_words(seat_count);

  // The run-outs in the order of the two-card combinations of the remaining cards, each pair
  // (turn i, river j > i) given higher card first.
  if (all_fast && words == 1 && seat_count > 0) {
    // The remaining cards are the mask bits no seat's cards hold, from bit 51 down in deck order.
    std::uint64_t dead = 0;
    for (HandKey key : seat_keys) dead |= key.mask();
    std::vector<HandKey> card_keys;
    card_keys.reserve(52);
    for (unsigned bit = 52; bit-- > 0;)
      if ((dead >> bit & 1u) == 0) card_keys.push_back(HandKey::of_bit(static_cast<std::uint8_t>(bit)));
    const std::size_t n = card_keys.size();
    eval.wins.assign(n * (n - 1) / 2, 0);
    eval.results = seat_count == 2 ? one_word_run_outs<2>(card_keys, seat_keys, eval.wins)
                                   : one_word_run_outs<0>(card_keys, seat_keys, eval.wins);
    return eval;
  }

  Cards dead;
  for (const HoleCard& hand : hands) {
    dead.insert(hand.first());
    dead.insert(hand.second());
  }
  for (Card c : flop) dead.insert(c);
  const Cards remaining = dead.deck_minus();
  const std::size_t n = remaining.len();
  std::vector<HandKey> card_keys(n);
  for (std::size_t i = 0; i < n; ++i) card_keys[i] = HandKey::of(remaining[i]);
  eval.wins.assign(n * (n - 1) / 2 * words, 0);

  // No seat, seats holding a blank or a repeated card, or more than 32 seats: each run-out by the winner
  // rule, then the tally of the masks.
  const FastEvaluator& evaluator = FastEvaluator::instance();
  parallel::for_each_index(
      n < 2 ? 0 : n - 1,
      [&](std::size_t i) {
        std::vector<HandKey> turn_keys(seat_count);
        std::vector<std::uint16_t> values(seat_count);
        HandKey* const turn = turn_keys.data();
        std::uint16_t* const value = values.data();
        for (std::size_t seat = 0; seat < seat_count; ++seat) turn[seat] = seat_keys[seat] + card_keys[i];
        for (std::size_t j = i + 1; j < n; ++j) {
          const HandKey river = card_keys[j];
          const Card a = remaining[i], b = remaining[j];
          const std::array<Card, 2> run_out = a > b ? std::array<Card, 2>{a, b} : std::array<Card, 2>{b, a};
          for (std::size_t seat = 0; seat < seat_count; ++seat) {
            if (!seats[seat])
              value[seat] = 0;
            else if (seats[seat]->fast())
              value[seat] = evaluator.value(turn[seat] + river);
            else
              value[seat] = seats[seat]->value(run_out, card_keys[i] + river);
          }
          winners_of_values(
              seat_count, [value](std::size_t seat) { return value[seat]; },
              std::span(eval.wins).subspan(pair_index(n, i, j) * words, words));
        }
      },
      run_outs_per_chunk(seat_count * n / 2));
  eval.results = WinResults::from_wins(eval.wins, hands.size());
  return eval;
}

std::optional<FlopEval> FlopEval::from_game(const Game& game) {
  if (!game.has_dealt_flop() || game.hands.is_empty()) return std::nullopt;
  return make(game.board.flop, game.hands);
}

WinLoseDraw FlopEval::to_win_lose_draw() const {
  auto [wins0, ties0] = results.tally(0);
  return WinLoseDraw{wins0, results.players() > 1 ? results.tally(1).first : 0, ties0};
}

std::string FlopEval::to_string() const {
  std::string out = "The Flop: ";
  flop.append_to(out);
  for (std::size_t seat = 0; seat < hands.size(); ++seat) {
    const HoleCard& hand = hands[seat];
    if (hand.first().is_blank() || hand.second().is_blank()) continue;
    out += "\n  Player #" + std::to_string(seat) + " [";
    hand.append_to(out);
    out += "] " + results.player_to_string(seat) + "\n     ";
    Eval made = hand_rank_and_hand(Five{{hand.first(), hand.second(), flop[0], flop[1], flop[2]}});
    made.hand.append_to(out);
    out += " (";
    made.hand_rank.append_to(out);
    out += ")";
  }
  return out;
}

}  // namespace quorbind
