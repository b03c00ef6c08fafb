#include "play/stages/flop_eval.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <utility>

#include "analysis/fast_eval.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/cards.hpp"
#include "play/stages/street_hand.hpp"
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
// value. A suit in which no seat holds three of its five known cards cannot make any seat a flush
// with two more cards, so in such plain suits only the ranks of a run-out count: the run-outs
// holding the same cards of the other suits and the same ranks in plain suits form a group that
// every seat values alike. Each group is valued once, its mask written to each of its run-outs
// and counted once per run-out; a heads-up flop has a few hundred groups for its 990 run-outs. All
// of it takes microseconds, so it stays on the calling thread. kSeats is the seat count, or 0 for
// any.
template <std::size_t kSeats>
WinResults one_word_run_outs(std::span<const HandKey> card_keys, std::span<const HandKey> seat_keys,
                             std::span<WinnerMask> wins) {
  const std::size_t n = card_keys.size();
  const std::size_t seats = kSeats != 0 ? kSeats : seat_keys.size();
  // The suits some seat can make a flush in, as a mask of suit slots.
  unsigned flush_suits = 0;
  for (std::size_t seat = 0; seat < seats; ++seat)
    for (unsigned slot = 0; slot < 4; ++slot)
      if (std::popcount((seat_keys[seat].mask() >> (13 * slot)) & 0x1FFFu) >= 3) flush_suits |= 1u << slot;
  // The positions of the remaining cards of those suits, and per rank number those of its
  // remaining plain cards, ascending.
  std::vector<std::size_t> suited;
  std::array<std::array<std::size_t, 4>, 13> plain{};
  std::array<std::size_t, 13> plain_count{};
  for (std::size_t p = 0; p < n; ++p) {
    const auto bit = static_cast<unsigned>(std::countr_zero(card_keys[p].mask()));
    if ((flush_suits >> (bit / 13) & 1u) != 0)
      suited.push_back(p);
    else
      plain[bit % 13][plain_count[bit % 13]++] = p;
  }

  std::vector<WinResults::Tally> tallies(seats, WinResults::Tally{0, 0});
  const FastEvaluator& evaluator = FastEvaluator::instance();
  // The mask of a group whose run-outs add `run_out` to every seat's key, counted `members` times.
  auto group_mask = [&](HandKey run_out, std::size_t members) {
    std::array<std::uint16_t, kMaskSeats> value;
    std::uint16_t best = UINT16_MAX;
    for (std::size_t seat = 0; seat < seats; ++seat) {
      value[seat] = evaluator.value(seat_keys[seat] + run_out);
      best = std::min(best, value[seat]);
    }
    WinnerMask bits = 0;
    for (std::size_t seat = 0; seat < seats; ++seat) bits |= static_cast<WinnerMask>(value[seat] == best) << seat;
    if ((bits & (bits - 1)) == 0) {
      tallies[static_cast<std::size_t>(std::countr_zero(bits))].first += members;
    } else {
      for (WinnerMask tied = bits; tied != 0; tied &= tied - 1)
        tallies[static_cast<std::size_t>(std::countr_zero(tied))].second += members;
    }
    return bits;
  };
  // The run-out of positions p < q is at row[p] + q (modulo 2^64 for p = 0).
  std::array<std::size_t, 52> row{};
  for (std::size_t p = 0; p < n; ++p) row[p] = pair_index(n, p, 0);
  auto write = [&](std::size_t p, std::size_t q, WinnerMask bits) { wins[p < q ? row[p] + q : row[q] + p] = bits; };

  for (std::size_t i = 0; i < suited.size(); ++i) {
    const std::size_t si = suited[i];
    for (std::size_t j = i + 1; j < suited.size(); ++j)
      write(si, suited[j], group_mask(card_keys[si] + card_keys[suited[j]], 1));
    for (std::size_t rank = 0; rank < 13; ++rank) {
      const std::size_t count = plain_count[rank];
      if (count == 0) continue;
      const WinnerMask bits = group_mask(card_keys[si] + card_keys[plain[rank][0]], count);
      for (std::size_t c = 0; c < count; ++c) write(si, plain[rank][c], bits);
    }
  }
  for (std::size_t r1 = 0; r1 < 13; ++r1) {
    const std::size_t count1 = plain_count[r1];
    if (count1 == 0) continue;
    const HandKey first = card_keys[plain[r1][0]];
    if (count1 >= 2) {
      const WinnerMask bits = group_mask(first + card_keys[plain[r1][1]], count1 * (count1 - 1) / 2);
      for (std::size_t c1 = 0; c1 < count1; ++c1)
        for (std::size_t c2 = c1 + 1; c2 < count1; ++c2) write(plain[r1][c1], plain[r1][c2], bits);
    }
    for (std::size_t r2 = r1 + 1; r2 < 13; ++r2) {
      const std::size_t count2 = plain_count[r2];
      if (count2 == 0) continue;
      const WinnerMask bits = group_mask(first + card_keys[plain[r2][0]], count1 * count2);
      for (std::size_t c1 = 0; c1 < count1; ++c1)
        for (std::size_t c2 = 0; c2 < count2; ++c2) write(plain[r1][c1], plain[r2][c2], bits);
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
  Cards dead;
  for (const HoleCard& hand : hands) {
    dead.insert(hand.first());
    dead.insert(hand.second());
  }
  for (Card c : flop) dead.insert(c);
  const Cards remaining = dead.deck_minus();

  std::vector<std::optional<StreetHand>> seats;
  seats.reserve(hands.size());
  for (const HoleCard& hand : hands) seats.push_back(seat_plan(hand, flop));

  // The run-outs in the order of the two-card combinations of the remaining cards, each pair
  // (turn i, river j > i) given higher card first.
  const std::size_t n = remaining.len();
  const std::size_t seat_count = seats.size();
  std::vector<HandKey> card_keys(n);
  for (std::size_t i = 0; i < n; ++i) card_keys[i] = HandKey::of(remaining[i]);
  std::vector<HandKey> seat_keys(seat_count);
  bool all_fast = true;
  for (std::size_t seat = 0; seat < seat_count; ++seat) {
    all_fast = all_fast && seats[seat] && seats[seat]->fast();
    if (seats[seat] && seats[seat]->fast()) seat_keys[seat] = seats[seat]->key();
  }
  const std::size_t words = mask_words(seat_count);
  eval.wins.assign(n * (n - 1) / 2 * words, 0);

  if (all_fast && words == 1 && seat_count > 0) {
    eval.results = seat_count == 2 ? one_word_run_outs<2>(card_keys, seat_keys, eval.wins)
                                   : one_word_run_outs<0>(card_keys, seat_keys, eval.wins);
    return eval;
  }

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
