#pragma once
// Versus: one known hero hand against a villain range, optionally on a board. It removes the
// hero's blockers from the villain's concrete hands and sums the hero's wins, losses and draws
// against every remaining villain hand over the run-outs of the board. Nothing is cached: the
// villain hands are recomputed from the range on every call.

#include <span>
#include <string>
#include <vector>

#include "analysis/gto/combo_pairs.hpp"
#include "analysis/gto/combos.hpp"
#include "analysis/gto/odds.hpp"
#include "analysis/gto/twos.hpp"
#include "analysis/store/db/hup.hpp"
#include "arrays/two.hpp"
#include "play/board.hpp"
#include "play/game.hpp"
#include "result.hpp"

namespace quorbind {

struct Versus {
  Two hero;
  Combos villain;
  Board board;  // all blank before the flop

  // True when any of the five board cards is dealt.
  bool has_board() const;

  // The villain's concrete hands without the hands holding a hero card.
  Twos remaining() const;
  // remaining() without the hands holding a flop card (a blank flop card removes nothing).
  Twos remaining_at_flop() const;
  // remaining() grouped under each hand's own combo.
  ComboPairs combo_pairs() const;

  // The hero against every remaining villain hand before the flop, from the heads-up table, the
  // hero's mask first; listed in the order of a set keyed afresh on every call. SqlError when a
  // pair is missing from the table.
  Result<std::vector<HUPResult>> hups_at_deal() const;
  // The first hands' wins, the second hands' wins and the ties, each summed.
  static WinLoseDraw combined_odds_at_deal(std::span<const HUPResult> hups);

  // One game per hand, highest hand first: hole cards [hero, hand] and this board.
  std::vector<Game> games_from_twos(const Twos& hands) const;
  // The flop evaluations of every game with a dealt flop and a hand, summed: seat 0's sole wins,
  // seat 1's sole wins and seat 0's ties; games without a dealt flop add nothing.
  static WinLoseDraw combined_odds_from_games(std::span<const Game> games);

  // The hero against every hand of remaining_at_flop over every turn-and-river run-out of the
  // flop; zero counts without a dealt flop. The turn and river are ignored.
  WinLoseDraw combined_odds_at_flop() const;
  // With a dealt turn, the villain hands holding it are removed too and the turn stays on the
  // board: each pair is counted over the river cards only. Without a turn, combined_odds_at_flop.
  WinLoseDraw combined_odds_at_turn() const;

  // "Solver { hero: {}, villain: {} }", with ", board: {}" before the brace once a board card
  // is dealt.
  std::string to_string() const;
};

}  // namespace quorbind
