#include "analysis/gto/range_equity.hpp"

#include <array>
#include <vector>

#include "analysis/gto/showdown_counts.hpp"
#include "analysis/gto/versus.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/bard.hpp"
#include "play/game.hpp"
#include "util/bit_count.hpp"
#include "util/parallel.hpp"

namespace quorbind {
namespace {

// The dealt board cards in flop, turn, river order, blanks left out.
std::vector<Card> dealt_cards(const Board& board) {
  std::vector<Card> cards;
  for (Card card : board.to_vec())
    if (card.is_dealt()) cards.push_back(card);
  return cards;
}

bool distinct_cards(const std::vector<Card>& cards) {
  return bit_count(mask_of(cards)) == static_cast<int>(cards.size());
}

// A hand's seven cards on a complete board: its two cards, the flop, the turn, the river.
Eval seven_card_eval(const Two& hand, const Board& board) {
  return hand_rank_and_hand(
      Seven{{hand.first(), hand.second(), board.flop[0], board.flop[1], board.flop[2], board.turn, board.river}});
}

// One showdown per villain hand on a complete board whose cards may repeat, ranked as dealt.
WinLoseDraw river_odds_by_rule(const Two& hero, const Combos& villain, const Board& board) {
  const Versus versus{hero, villain, board};
  const Twos villains = versus.remaining_at_flop().filter_on_not_card(board.turn).filter_on_not_card(board.river);
  const Eval hero_eval = seven_card_eval(hero, board);
  WinLoseDraw odds;
  for (const Two& hand : villains.to_vec()) {
    const Eval villain_eval = seven_card_eval(hand, board);
    if (hero_eval.is_invalid())
      ++(villain_eval.is_invalid() ? odds.draws : odds.losses);
    else if (villain_eval.is_invalid() || hero_eval.hand_rank.value < villain_eval.hand_rank.value)
      ++odds.wins;
    else if (hero_eval.hand_rank.value == villain_eval.hand_rank.value)
      ++odds.draws;
    else
      ++odds.losses;
  }
  return odds;
}

}  // namespace

Result<WinLoseDraw> RangeEquity::combined_odds() const {
  const bool flop_dealt = flop_is_dealt(board.flop);
  // The cards that block hero hands: a usable flop's, a dealt turn and a dealt river.
  const std::array<Card, 3> flop{board.flop[0], board.flop[1], board.flop[2]};
  const std::uint64_t blocking =
      (flop_dealt ? mask_of(flop) : 0) | Bard::from(board.turn).as_u64() | Bard::from(board.river).as_u64();
  const std::vector<Two> hero_hands = hands_without(hero, blocking);
  if (hero_hands.empty()) return WinLoseDraw{};
  if (!flop_dealt || (board.river.is_dealt() && board.turn.is_blank())) return QVError::NotDealt;

  const std::vector<Card> dealt = dealt_cards(board);
  if (distinct_cards(dealt)) return count_showdowns(hero_hands, hands_without(villain, mask_of(dealt)), dealt);

  // A board that repeats a card: each hero hand by the rules as dealt.
  return parallel::sum(hero_hands.size(), [&](std::size_t i) {
    if (board.river.is_dealt()) return river_odds_by_rule(hero_hands[i], villain, board);
    return Versus{hero_hands[i], villain, board}.combined_odds_at_turn();
  });
}

std::string RangeEquity::to_string() const {
  std::string out = "RangeEquity { hero: ";
  hero.append_to(out);
  out += ", villain: ";
  villain.append_to(out);
  out += ", board: ";
  board.append_to(out);
  out += " }";
  return out;
}

}  // namespace quorbind
