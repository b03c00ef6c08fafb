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
// value. Per turn card each seat's key takes the turn once, so a run-out costs one addition and
// one value per seat, and the tally is counted on the way. kSeats is the seat count, or 0 for
// any.
template <std::size_t kSeats>
WinResults one_word_run_outs(std::span<const HandKey> card_keys, std::span<const HandKey> seat_keys,
                             std::span<WinnerMask> wins) {
  const std::size_t n = card_keys.size();
  const std::size_t seats = kSeats != 0 ? kSeats : seat_keys.size();
  const std::size_t turns = n < 2 ? 0 : n - 1;
  std::vector<WinResults::Tally> counts(turns * seats, WinResults::Tally{0, 0});
  const FastEvaluator& evaluator = FastEvaluator::instance();
  parallel::for_each_index(
      turns,
      [&](std::size_t i) {
        std::array<HandKey, kMaskSeats> turn;
        std::array<std::uint16_t, kMaskSeats> value;
        WinResults::Tally* const count = counts.data() + i * seats;
        for (std::size_t seat = 0; seat < seats; ++seat) turn[seat] = seat_keys[seat] + card_keys[i];
        WinnerMask* const masks = wins.data() + pair_index(n, i, i + 1);
        for (std::size_t j = i + 1; j < n; ++j) {
          const HandKey river = card_keys[j];
          std::uint16_t best = UINT16_MAX;
          for (std::size_t seat = 0; seat < seats; ++seat) {
            value[seat] = evaluator.value(turn[seat] + river);
            best = std::min(best, value[seat]);
          }
          WinnerMask bits = 0;
          for (std::size_t seat = 0; seat < seats; ++seat) bits |= static_cast<WinnerMask>(value[seat] == best) << seat;
          masks[j - i - 1] = bits;
          if ((bits & (bits - 1)) == 0) {
            ++count[std::countr_zero(bits)].first;
          } else {
            for (WinnerMask tied = bits; tied != 0; tied &= tied - 1) ++count[std::countr_zero(tied)].second;
          }
        }
      },
      run_outs_per_chunk(seats * n / 2));

  std::vector<WinResults::Tally> tallies(seats, WinResults::Tally{0, 0});
  for (std::size_t k = 0; k < counts.size(); ++k) {
    tallies[k % seats].first += counts[k].first;
    tallies[k % seats].second += counts[k].second;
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
