// Street evaluations on inputs Python cannot build: blank hole cards, games without hands, boards
// with a blank or repeated flop card, and the winner rule over many seats.

#undef NDEBUG  // the checks below must run in every build type

#include "play/game.hpp"

#include <cassert>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/case_eval.hpp"
#include "analysis/outs.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/cards.hpp"
#include "play/stages/flop_eval.hpp"
#include "play/stages/river_eval.hpp"
#include "play/stages/turn_eval.hpp"

using namespace quorbind;

namespace {

Card card(const char* text) { return *Card::from_str(text); }
HoleCards hands(const char* text) { return *HoleCards::from_str(text); }
Board board(const char* text) { return *Board::from_str(text); }

HoleCards with_blank_seat(const char* text, std::size_t seat) {
  std::vector<HoleCard> list = hands(text).hands();
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(seat), HoleCard::blank());
  return HoleCards(list);
}

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

void winner_rule() {
  // A blank seat gets the invalid evaluation and never wins beside a valid seat.
  CaseEval river = river_case_eval(with_blank_seat("As Kh 8d Kc", 1), board("Ac 8h 7h 9s 2d"));
  assert(river.evals[1].is_invalid());
  assert(river.winning_seats() == std::vector<std::size_t>{0});

  // No valid seat: every seat ties.
  CaseEval blanks{{Eval{}, Eval{}}, {}};
  assert(blanks.winner_mask() == std::vector<WinnerMask>{0b11u});
  auto tie = scorewheel::results::WinResults::from_wins(blanks.winner_mask(), 2);
  assert(tie.tally(0) == (scorewheel::results::WinResults::Tally{0, 1}) && tie.tally(1) == tie.tally(0));

  // No seat: no winner.
  assert(CaseEval{}.winner_mask() == std::vector<WinnerMask>{0} && CaseEval{}.winning_seats().empty());

  // Seventeen seats where seats 0 and 16 share the best hand: both win.
  std::vector<Eval> evals(
      17,
      hand_rank_and_hand(Seven{{card("2c"), card("3d"), card("4h"), card("5s"), card("7c"), card("8d"), card("9h")}}));
  Eval best = hand_rank_and_hand(Five{{card("As"), card("Ks"), card("Qs"), card("Js"), card("Ts")}});
  evals[0] = evals[16] = best;
  CaseEval wide{evals, {}};
  assert(wide.winner_mask() == std::vector<WinnerMask>{(1u << 16) | 1u});
  assert((wide.winning_seats() == std::vector<std::size_t>{0, 16}));

  // Past one mask word: a better value clears the seats marked in every word, and with no valid
  // seat every seat of every word ties.
  std::vector<Eval> seventy(70, evals[1]);
  seventy[3] = hand_rank_and_hand(Five{{card("Ks"), card("Kh"), card("Kd"), card("Kc"), card("2s")}});
  seventy[40] = seventy[69] = best;
  CaseEval beyond{seventy, {}};
  assert((beyond.winner_mask() == std::vector<WinnerMask>{0, 1u << 8, 1u << 5}));
  assert((beyond.winning_seats() == std::vector<std::size_t>{40, 69}));
  CaseEval all_invalid{std::vector<Eval>(40), {}};
  assert((all_invalid.winner_mask() == std::vector<WinnerMask>{0xffffffffu, 0xffu}));
  assert(all_invalid.winning_seats().size() == 40);
}

void win_tallies() {
  using scorewheel::results::WinResults;
  // No run-outs: every text is the short zero form, also past the players.
  WinResults none = WinResults::from_wins({}, 2);
  assert(none.tally(0) == (WinResults::Tally{0, 0}) && none.player_to_string(0) == "0.00%");
  // Three sole wins and one tie over 44 run-outs; seat 2 shares once, seat 3 never counts.
  std::vector<WinnerMask> masks(44, 0);
  masks[0] = masks[1] = masks[2] = 0b1u;
  masks[3] = 0b101u;
  WinResults r = WinResults::from_wins(masks, 3);
  assert(r.player_to_string(0) == "9.1% (6.82%/2.27%) [3/1]");
  assert(r.player_to_string(1) == "0.00%" && r.player_to_string(7) == "0.00%");
  assert(r.tally(2) == (WinResults::Tally{0, 1}));
  // Seats past sixteen count like any other.
  WinResults wide = WinResults::from_wins(std::vector<WinnerMask>{1u << 25, (1u << 25) | (1u << 17)}, 26);
  assert(wide.tally(25) == (WinResults::Tally{1, 1}) && wide.tally(17) == (WinResults::Tally{0, 1}));
  assert(wide.player_to_string(25) == "100.0% (50.00%/50.00%) [1/1]");
  // Thirty-three players take two words per run-out: a sole win of seat 32, then seats 3 and 32
  // sharing across the words' edge.
  WinResults two_words = WinResults::from_wins(std::vector<WinnerMask>{0, 1u, 1u << 3, 1u}, 33);
  assert(two_words.cases() == 2 && two_words.tally(32) == (WinResults::Tally{1, 1}));
  assert(two_words.tally(3) == (WinResults::Tally{0, 1}));
}

void flop_edge_cases() {
  // An undealt flop, a repeated flop card, or no hands: no evaluation.
  Board two_cards = board("Ac 8h 7h");
  two_cards.flop[2] = Card{};
  Board repeated = board("Ac 8h 7h");
  repeated.flop[2] = card("Ac");
  assert(!FlopEval::from_game(Game{hands("As Kh 8d Kc"), two_cards}));
  assert(!FlopEval::from_game(Game{hands("As Kh 8d Kc"), repeated}));
  assert(!FlopEval::from_game(Game{HoleCards{}, board("Ac 8h 7h")}));
  assert(FlopEval::make(repeated.flop, hands("As Kh 8d Kc")).case_count() == 0);

  // A blank seat has no lines, the next seat keeps its number, and it never wins.
  FlopEval eval = FlopEval::make(board("Ac 8h 7h").flop, with_blank_seat("As Kh 8d Kc", 1));
  assert(eval.case_count() == 45 * 44 / 2);  // the blank seat kills no card
  std::string text = eval.to_string();
  assert(text.find("Player #1") == std::string::npos &&
         text.find("  Player #2 [K\u2663 8\u2666] ") != std::string::npos);
  assert(eval.results.tally(1) == (scorewheel::results::WinResults::Tally{0, 0}));
  WinLoseDraw odds = eval.to_win_lose_draw();
  assert(odds.losses == 0);  // seat 1, the blank one, never wins
}

void turn_edge_cases() {
  // A seat with two blank hole cards plays the board and ties when the board plays for everyone.
  Game board_plays{with_blank_seat("2c 3d", 0), board("As Ks Qs Js")};
  TurnEval eval = *TurnEval::try_from(board_plays);
  assert(eval.wins.size() == 46);
  std::size_t shared = 0;
  for (WinnerMask mask : eval.wins) shared += mask == 0b11u;
  assert(shared > 0 && shared == eval.results.tally(0).second);
  assert(eval.to_string().find("Player #0") == std::string::npos);

  // A blank flop card with a turn: no dealt turn.
  Board blank_flop = board("Ac 8h 7h 9s");
  blank_flop.flop[1] = Card{};
  const Game undealt{hands("As Kh 8d Kc"), blank_flop};
  assert(!undealt.has_dealt_turn() && !TurnEval::try_from(undealt));

  // No hands: cases without evaluations, no winners, no outs, only the first line.
  TurnEval empty = *TurnEval::try_from(Game{HoleCards{}, board("Ac 8h 7h 9s")});
  assert(empty.wins.size() == 48);
  for (WinnerMask mask : empty.wins) assert(mask == 0);
  assert(empty.outs.longest_player() == 0 && empty.to_string() == "The Turn: A\u2663 8\u2665 7\u2665 9\u2660\n");

  // Outs entries keep their first place; an existing entry is left alone by touch.
  Outs outs;
  outs.add_winners(0b10u, card("As"));
  outs.touch(1);
  outs.touch(2);
  assert(outs.longest_player() == 2 && outs.len_for_player(1) == 0 && outs.get(1) != nullptr);
}

void river_edge_cases() {
  // No hands: the river and winning hand lines of the blank rank only; RiverEval refuses.
  Game no_hands{HoleCards{}, board("Ac 8h 7h 9s 2d")};
  assert(no_hands.river_display() == "\nThe River: A\u2663 8\u2665 7\u2665 9\u2660 2\u2666\n Winning Hand: 0: None\n");
  assert(!RiverEval::from_game(no_hands) && RiverEval::from_game(no_hands).error().kind() == QVError::NotDealt);

  // Every hand blank: every seat is marked with the blank best hand.
  Game all_blank{HoleCards(std::vector<HoleCard>(2, HoleCard::blank())), board("Ac 8h 7h 9s 2d")};
  std::string display = all_blank.river_display();
  assert(starts_with(display, "\nThe River: A\u2663 8\u2665 7\u2665 9\u2660 2\u2666\n Winning Hand: 0: None\n"));
  assert(display.find("   Player #1:  - 0: None has the best hand!\n") != std::string::npos);

  // A blank seat beside valid ones: no lines, but rank_for_player ranks its six other cards.
  Game mixed{with_blank_seat("As Kh 8d Kc", 0), board("Ac 8h 7h 9s 2d")};
  assert(mixed.river_display().find("Player #0") == std::string::npos);
  RiverEval river = *RiverEval::from_game(mixed);
  assert(river.to_string().find("Player #0") == std::string::npos);
  assert(!river.rank_for_player(0)->is_invalid());
  assert(!river.rank_for_player(3) && river.rank_for_player(3).error().kind() == QVError::Fubar);
}

}  // namespace

int main() {
  winner_rule();
  win_tallies();
  flop_edge_cases();
  turn_edge_cases();
  river_edge_cases();
  std::puts("game_test: ok");
  return 0;
}
