/*
 * Builds a TurnEval from a game whose flop and turn are dealt by valuing every seat on each
 * possible river card. try_from stores one winner mask per river, then tallies the masks and adds
 * each river to the outs of its winners. It takes one of two paths. When every seat holds distinct
 * dealt cards and the seats fit one mask word, it runs on the calling thread and tallies as it
 * goes. Otherwise it spreads the rivers over the pool and tallies the finished masks afterward.
 * case_evals builds display cases per river on its own, and to_string rebuilds a Game to show each
 * seat's best hand at the turn.
 */
#include "play/stages/turn_eval.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "analysis/fast_eval.hpp"
#include "analysis/nuts.hpp"
#include "arrays/hand_ranker.hpp"
#include "play/stages/street_hand.hpp"
#include "util/parallel.hpp"

namespace quorbind {

namespace {

// Every card that cannot come on the river: flop, turn, then the hole cards in seat order.
Cards river_cards(const Game& game) {
  Cards dead = game.flop_and_turn();
  for (const HoleCard& hand : game.hands) {
    dead.insert(hand.first());
    dead.insert(hand.second());
  }
  return dead.deck_minus();
}

}  // namespace

Result<TurnEval> TurnEval::try_from(const Game& game) {
  if (!game.has_dealt_turn()) return QVError::NotEnoughCards;
  const Board& board = game.board;
  // wins, results and outs start empty and are filled below; rivers stays in deck order, which
  // fixes the order of wins and of every later loop.
  TurnEval eval{game.hands, board, river_cards(game), {}, {}, {}};

  std::vector<StreetHand> seats;
  seats.reserve(game.hands.size());
  for (const HoleCard& hand : game.hands) {
    std::array<Card, 6> known{hand.first(), hand.second(), board.flop[0], board.flop[1], board.flop[2], board.turn};
    seats.emplace_back(known);
  }
  // Each river owns `words` consecutive WinnerMask entries of wins, so river k's mask starts at k
  // * words.
  const std::size_t words = mask_words(seats.size());
  eval.wins.assign(eval.rivers.len() * words, 0);
  const FastEvaluator& evaluator = FastEvaluator::instance();
  // Requiring one word lets the fast path index wins by k alone.
  bool all_fast = !seats.empty() && words == 1;
  for (const StreetHand& seat : seats) all_fast = all_fast && seat.fast();
  if (all_fast) {
    // Every seat holds distinct dealt cards, so every value is valid and the winners are the
    // seats of the smallest value; the tally is counted on the way. At most 48 rivers of at most
    // 32 seats: the calling thread.
    std::array<HandKey, kMaskSeats> keys;
    for (std::size_t seat = 0; seat < seats.size(); ++seat) keys[seat] = seats[seat].key();
    std::vector<scorewheel::results::WinResults::Tally> tallies(seats.size(), {0, 0});
    for (std::size_t k = 0; k < eval.rivers.len(); ++k) {
      const HandKey river = HandKey::of(eval.rivers[k]);
      // A seat's value is its prepared key plus the river's key, so no seven-card array is built.
      const WinnerMask bits =
          winners_of_valid_values(seats.size(), [&](std::size_t seat) { return evaluator.value(keys[seat] + river); });
      eval.wins[k] = bits;
      scorewheel::results::WinResults::count_one_word(tallies, bits, 1);
    }
    eval.results = scorewheel::results::WinResults::from_tallies(std::move(tallies), eval.rivers.len());
  } else {
    // Each river writes only its own subspan of wins, so workers never share output. A river costs
    // one value per seat; with 6 seats that gives 4096 / 6 = 682 rivers per chunk, more than the
    // rivers left, so the work stays on the calling thread.
    parallel::for_each_index(
        eval.rivers.len(),
        [&](std::size_t k) {
          const std::array<Card, 1> river{eval.rivers[k]};
          const HandKey key = HandKey::of(river[0]);
          winners_of_values(
              seats.size(),
              [&](std::size_t seat) {
                // Seats with distinct dealt cards take the key sum; the others go through
                // StreetHand::value, which puts the river in the seventh slot and scans.
                return seats[seat].fast() ? evaluator.value(seats[seat].key() + key) : seats[seat].value(river, key);
              },
              std::span(eval.wins).subspan(k * words, words));
        },
        run_outs_per_chunk(seats.size()));
    eval.results = scorewheel::results::WinResults::from_wins(eval.wins, game.hands.size());
  }
  // Runs after either branch, so the outs come from the same masks as the tallies.
  for (std::size_t k = 0; k < eval.rivers.len(); ++k) eval.outs.add_winners(eval.wins[k * words], eval.rivers[k]);
  return eval;
}

CaseEvals TurnEval::case_evals(const Game& game) {
  if (!game.has_dealt_turn()) return CaseEvals{};
  const Board& board = game.board;
  const Cards rivers = river_cards(game);
  // Each case costs one display scan per seat. With 6 hands that is 32 * 6 = 192 values per river,
  // so 4096 / 192 = 21 rivers share a chunk.
  return CaseEvals(parallel::map(
      rivers.len(),
      [&](std::size_t k) {
        CaseEval case_eval;
        case_eval.cards.insert(rivers[k]);
        case_eval.evals.reserve(game.hands.size());
        for (const HoleCard& hand : game.hands) {
          // Seats are not checked for blanks here; every seat gets a case entry.
          Seven seven{
              {hand.first(), hand.second(), board.flop[0], board.flop[1], board.flop[2], board.turn, rivers[k]}};
          case_eval.evals.push_back(hand_rank_and_hand(seven));
        }
        return case_eval;
      },
      run_outs_per_chunk(kScanCost * game.hands.size())));
}

// Depends only on the flop and turn; the hole cards are not consulted.
std::vector<Eval> TurnEval::the_nuts() const { return quorbind::the_nuts(board.flop, board.turn); }

std::string TurnEval::to_string() const {
  // A Game is rebuilt from the stored hands and board so the seat's best turn hand can be asked of
  // it.
  const Game game{hands, board};
  std::string out = "The Turn: ";
  board.flop.append_to(out);
  out += ' ';
  board.turn.append_to(out);
  out += '\n';
  const std::uint64_t longest = outs.longest_player();
  for (std::size_t seat = 0; seat < hands.size(); ++seat) {
    const HoleCard& hand = hands[seat];
    // A seat with any blank hole card prints no lines at all.
    if (hand.first().is_blank() || hand.second().is_blank()) continue;
    out += "  Player #" + std::to_string(seat) + " [";
    hand.append_to(out);
    out += "] " + results.player_to_string(seat) + "\n    HAND: ";
    const Eval best = *game.turn_eval_for_player(seat);
    best.hand.append_to(out);
    out += " (";
    best.hand_rank.append_to(out);
    out += ")\n";
    // Outs are keyed by seat + 1, the same numbering as longest_player. The OUTS line is left out
    // for the seat with the most outs and for a seat with no entry.
    const Cards* seat_outs = outs.get(seat + 1);
    if (seat + 1 != longest && seat_outs != nullptr) {
      out += "    OUTS: ";
      seat_outs->append_to(out);
      out += '\n';
    }
  }
  return out;
}

}  // namespace quorbind
