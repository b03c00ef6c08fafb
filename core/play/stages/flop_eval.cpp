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

    // The run-outs in the order of the two-card combinations of the remaining cards; each pair is
    // given higher card first.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> pairs;
    pairs.reserve(remaining.len() * remaining.len() / 2);
    for (std::size_t i = 0; i < remaining.len(); ++i)
      for (std::size_t j = i + 1; j < remaining.len(); ++j)
        pairs.emplace_back(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j));

    const std::size_t words = mask_words(seats.size());
    eval.wins.assign(pairs.size() * words, 0);
    parallel::for_each_index(
        pairs.size(),
        [&](std::size_t k) {
          Card a = remaining[pairs[k].first], b = remaining[pairs[k].second];
          const std::array<Card, 2> run_out = a > b ? std::array<Card, 2>{a, b} : std::array<Card, 2>{b, a};
          const HandKey key = HandKey::of(a) + HandKey::of(b);
          winners_of_values(
              seats.size(),
              [&](std::size_t seat) -> std::uint16_t { return seats[seat] ? seats[seat]->value(run_out, key) : 0; },
              std::span(eval.wins).subspan(k * words, words));
        },
        run_outs_per_chunk(seats.size()));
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
