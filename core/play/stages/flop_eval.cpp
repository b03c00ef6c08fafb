#include "play/stages/flop_eval.hpp"

#include <array>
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

}  // namespace

FlopEval FlopEval::make(const Three& flop, const HoleCards& hands) {
  FlopEval eval{hands, flop, {}, {}};
  if (flop_is_dealt(flop)) {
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
    // (turn i, river j > i) given higher card first. Per turn card each seat's key takes the turn
    // once, so a run-out costs one addition and one value per seat.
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
    const FastEvaluator& evaluator = FastEvaluator::instance();
    parallel::for_each_index(
        n < 2 ? 0 : n - 1,
        [&](std::size_t i) {
          std::vector<HandKey> turn_keys(seat_count);
          std::vector<std::uint16_t> values(seat_count);
          HandKey* const turn = turn_keys.data();
          std::uint16_t* const value = values.data();
          for (std::size_t seat = 0; seat < seat_count; ++seat) turn[seat] = seat_keys[seat] + card_keys[i];
          const std::size_t pairs_before = i * n - i * (i + 1) / 2;
          for (std::size_t j = i + 1; j < n; ++j) {
            const HandKey river = card_keys[j];
            if (all_fast) {
              for (std::size_t seat = 0; seat < seat_count; ++seat) value[seat] = evaluator.value(turn[seat] + river);
            } else {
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
            }
            winners_of_values(
                seat_count, [value](std::size_t seat) { return value[seat]; },
                std::span(eval.wins).subspan((pairs_before + j - i - 1) * words, words));
          }
        },
        run_outs_per_chunk(seat_count * n / 2));
  }
  eval.results = scorewheel::results::WinResults::from_wins(eval.wins, hands.size());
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
