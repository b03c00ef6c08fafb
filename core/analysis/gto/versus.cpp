/*
 * Builds the villain's concrete hands by exploding the range and dropping every hand that shares a
 * card with the hero (and, from the flop on, with the board), then totals the hero's wins, losses
 * and draws against them. Before the flop each pair's odds are read from the embedded heads-up
 * table. On a flop or turn where the hero's and the board's cards are all distinct, one
 * count_showdowns pass gives the totals; otherwise each villain hand becomes a Game that is
 * evaluated on its own.
 */
#include "analysis/gto/versus.hpp"

#include <array>

#include "analysis/gto/showdown_counts.hpp"
#include "analysis/store/embedded/hup_cache.hpp"
#include "arrays/matchups/sorted_heads_up.hpp"
#include "card/bard.hpp"
#include "play/stages/flop_eval.hpp"
#include "play/stages/turn_eval.hpp"
#include "util/bit_count.hpp"
#include "util/interrupt.hpp"

namespace quorbind {
namespace {

// True when the hero's two cards and the board cards are all distinct cards of the deck, the
// condition under which the counts come from one pass over the run-outs.
bool all_distinct(const Two& hero, std::span<const Card> board) {
  // Two bits means the hero's two cards differ; board.size() + 2 bits in the union means no card
  // repeats anywhere. For example, a flop that shares a hero card gives 4 bits, not 5, and sends
  // the caller down the per-game path.
  const std::uint64_t mask = hero.bard().as_u64();
  return bit_count(mask) == 2 && bit_count(mask | mask_of(board)) == static_cast<int>(board.size()) + 2;
}

// Seat 0's sole wins, seat 1's sole wins and seat 0's ties over the rivers of the game's turn.
WinLoseDraw turn_odds_of_game(const Game& game) {
  Result<TurnEval> turn = TurnEval::try_from(game);
  // A game that TurnEval cannot build adds zero counts to the caller's sum.
  if (!turn) return {};
  auto [wins, ties] = turn->results.tally(0);
  return WinLoseDraw{wins, turn->results.tally(1).first, ties};
}

}  // namespace

bool Versus::has_board() const {
  for (Card card : board.to_vec())
    if (card.is_dealt()) return true;
  return false;
}

Twos Versus::remaining() const {
  // Each filter returns a new set with fresh hash keys, so the into_iter order of the result
  // differs from one call to the next.
  return villain.explode().filter_on_not_card(hero.first()).filter_on_not_card(hero.second());
}

Twos Versus::remaining_at_flop() const {
  return remaining()
      .filter_on_not_card(board.flop[0])
      .filter_on_not_card(board.flop[1])
      .filter_on_not_card(board.flop[2]);
}

ComboPairs Versus::combo_pairs() const { return ComboPairs::from(remaining()); }

Result<std::vector<HUPResult>> Versus::hups_at_deal() const {
  const Twos hands = remaining();
  std::vector<HUPResult> hups;
  hups.reserve(hands.len());
  const std::uint64_t hero_mask = SortedHeadsUp::lower_as_bard(hero).as_u64();
  // The table keys each pair by its greater hand and gives the odds from that hand's side, so the
  // hero's wins and losses are swapped below when the villain hand is the greater one.
  for (const Two& hand : hands.into_iter()) {
    const bool hero_greater = hero > hand;
    const Bard greater = SortedHeadsUp::lower_as_bard(hero_greater ? hero : hand);
    const Bard lesser = SortedHeadsUp::lower_as_bard(hero_greater ? hand : hero);
    const std::optional<WinLoseDraw> odds = hup_cache::lookup_odds(greater, lesser);
    // One missing pair fails the whole list; no hand is skipped.
    if (!odds) return QVError::SqlError;
    const bool hero_first = hero_mask == greater.as_u64();
    hups.push_back(HUPResult{hero_mask, SortedHeadsUp::lower_as_bard(hand).as_u64(),
                             hero_first ? odds->wins : odds->losses, hero_first ? odds->losses : odds->wins,
                             odds->draws});
  }
  return hups;
}

WinLoseDraw Versus::combined_odds_at_deal(std::span<const HUPResult> hups) {
  WinLoseDraw sum;
  for (const HUPResult& hup : hups) sum += hup.odds();
  return sum;
}

std::vector<Game> Versus::games_from_twos(const Twos& hands) const {
  std::vector<Game> games;
  // Using to_vec rather than into_iter keeps the game order independent of the hash keys.
  for (const Two& hand : hands.to_vec()) games.push_back(Game{HoleCards({hero, hand}), board});
  return games;
}

WinLoseDraw Versus::combined_odds_from_games(std::span<const Game> games) {
  WinLoseDraw sum;
  for (const Game& game : games) {
    // Polled once for every game, before the skip test, so skipped games poll too.
    interrupt::poll();
    if (!flop_is_dealt(game.board.flop) || game.hands.size() == 0) continue;
    sum += FlopEval::make(game.board.flop, game.hands).to_win_lose_draw();
  }
  return sum;
}

WinLoseDraw Versus::combined_odds_at_flop() const {
  if (!flop_is_dealt(board.flop)) return {};
  const std::array<Card, 3> flop{board.flop[0], board.flop[1], board.flop[2]};
  // The fallback removes flop-blocked villain hands through remaining_at_flop and evaluates each
  // game. The fast path instead passes the hero and flop mask to hands_without.
  if (!all_distinct(hero, flop)) return combined_odds_from_games(games_from_twos(remaining_at_flop()));
  return count_showdowns({&hero, 1}, hands_without(villain, hero.bard().as_u64() | mask_of(flop)), flop);
}

WinLoseDraw Versus::combined_odds_at_turn() const {
  // A blank turn returns before the flop check, so a blank flop still yields zero counts through
  // combined_odds_at_flop.
  if (board.turn.is_blank()) return combined_odds_at_flop();
  if (!flop_is_dealt(board.flop)) return {};
  const std::array<Card, 4> flop_and_turn{board.flop[0], board.flop[1], board.flop[2], board.turn};
  if (all_distinct(hero, flop_and_turn))
    return count_showdowns({&hero, 1}, hands_without(villain, hero.bard().as_u64() | mask_of(flop_and_turn)),
                           flop_and_turn);
  WinLoseDraw sum;
  // Villain hands holding the turn card are removed as well; turn_odds_of_game then counts only
  // the river cards.
  for (const Game& game : games_from_twos(remaining_at_flop().filter_on_not_card(board.turn))) {
    interrupt::poll();
    sum += turn_odds_of_game(game);
  }
  return sum;
}

std::string Versus::to_string() const {
  std::string out = "Solver { hero: ";
  hero.append_to(out);
  out += ", villain: ";
  villain.append_to(out);
  if (has_board()) {
    out += ", board: ";
    board.append_to(out);
  }
  out += " }";
  return out;
}

}  // namespace quorbind
