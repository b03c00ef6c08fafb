// Whole hands played at the table: payouts, side pots, odd chips, dead money and the log of the
// showdown, each worked out by hand from the rules.

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "check.hpp"
#include "table_support.hpp"

using namespace quorbind;
using namespace quorbind::testing;

namespace {

// One scripted move; brace forms such as {'k', 1} or {'s'} leave the unused fields zero, and
// run_step reads amount only for b and r.
struct Step {
  char op;  // f fold, k check, c call, b bet, r raise, a all in, s collect and deal the next street
  std::uint8_t seat = 0;
  std::uint64_t amount = 0;
};

// One entry of the payout log: a kind, its seat and amount, and the pot of PlayerWins.
struct Entry {
  TableAction::Kind kind;
  std::uint8_t seat = 0;
  std::uint64_t amount = 0;
  // Read only for PlayerWins in expected_entry; other kinds leave it 0.
  std::uint64_t pot = 0;
};

// One hand played from a stacked deck: hands and board are the per-seat hole cards and the five
// board cards, steps are replayed through run_step, and the last three fields are what end_hand
// should log, return and leave in each seat.
struct HandCase {
  const char* name;
  std::vector<long long> stacks;
  ForcedBets forced;
  std::uint8_t button;
  std::vector<std::string> hands;
  std::string board;
  std::vector<Step> steps;
  std::vector<Entry> payout_log;  // the entries after EndHand, before the reset's
  // Expected Winnings in returned order, each award naming one seat; the cases list them largest
  // first, equal amounts by ascending seat.
  std::vector<std::pair<std::uint8_t, std::uint64_t>> winnings;
  // Chips each seat should hold after the hand; a negative value is not checked.
  std::vector<long long> final_chips;
};

// Builds the log entry an Entry stands for, so the test can compare debug() texts: only PlayerWins
// and PlayerLoses carry the seat's id and hole-card mask, the two pot kinds carry seat and amount,
// the three totals only an amount, and any other kind just its kind.
TableAction expected_entry(const Table& table, const HandCase& c, const Entry& e) {
  // Bits of the seat's scripted hole cards; a seat past the scripted hands gets 0.
  std::uint64_t mask = e.seat < c.hands.size() ? cards(c.hands[e.seat]).bard().bits : 0;
  const Uuid& id = table.seats[e.seat].player.id;
  switch (e.kind) {
    case TableAction::PlayerWins:
      return TableAction::player_wins(e.seat, id, mask, e.amount, e.pot);
    case TableAction::PlayerLoses:
      return TableAction::player_loses(e.seat, id, mask, e.amount);
    case TableAction::PlayerWinsMainPot:
      return TableAction::player_wins_main_pot(e.seat, e.amount);
    case TableAction::PlayerWinsSidePot:
      return TableAction::player_wins_side_pot(e.seat, e.amount);
    case TableAction::BringItIn:
      return TableAction::bring_it_in(e.amount);
    case TableAction::PotSize:
      return TableAction::pot_size(e.amount);
    case TableAction::CloseItOut:
      return TableAction::close_it_out(e.amount);
    default:
      return TableAction{e.kind};
  }
}

// Applies one Step and reports whether it succeeded; the player ops map one to one onto the act_
// calls, and any other op collects the street and deals the next.
bool run_step(Table& table, const Step& step) {
  switch (step.op) {
    case 'f':
      return table.act_fold(step.seat).has_value();
    case 'k':
      return table.act_check(step.seat).has_value();
    case 'c':
      return table.act_call(step.seat).has_value();
    case 'b':
      return table.act_bet(step.seat, step.amount).has_value();
    case 'r':
      return table.act_raise(step.seat, step.amount).has_value();
    case 'a':
      return table.act_all_in(step.seat).has_value();
    default:
      break;
  }
  // A failed collection stops here without dealing.
  if (!table.bring_it_in()) return false;
  // The board size picks the street: 0 cards deals the flop, 3 the turn, and any other size, such
  // as 4 after the turn, the river.
  switch (table.board.size()) {
    case 0:
      return table.deal_flop().has_value();
    case 3:
      return table.deal_turn().has_value();
    default:
      return table.deal_river().has_value();
  }
}

using enum TableAction::Kind;
// Every showdown's payout log opens with this BringItIn of 0, before PotSize and CloseItOut of the
// whole pot.
const Entry kClose0{BringItIn, 0, 0};

// Worked by hand. Three-way tie: 100 from each caller plus the folded small blind's 5 is 305; 305
// / 3 is 101 rest 2, and clockwise from seat 3 the first two sharers, seats 0 and 1, take 102.
// All-ins: seat 3's 500 is matched only to 300, so 200 goes back as a side pot, seat 1 takes 3 ×
// 100 and seat 2 takes 2 × 200. Antes: 3 × 10 plus two stakes of 100 is 230. Folds before the
// flop: 300 + 50 + 100 is 450.
const std::vector<HandCase> kHands = {
    {"heads-up check-down, seat 0 has the better pair",
     {1000, 1000},
     {50, 100},
     0,
     {"As Ad", "Ks Kd"},
     "2c 7d 9h Jc 3s",
     {{'c', 0}, {'k', 1}, {'s'}, {'k', 1}, {'k', 0}, {'s'}, {'k', 1}, {'k', 0}, {'s'}, {'k', 1}, {'k', 0}},
     {kClose0, {PotSize, 0, 200}, {CloseItOut, 0, 200}, {PlayerWins, 0, 100, 200}, {PlayerLoses, 1, 100}},
     {{0, 200}},
     {1100, 900}},
    {"heads-up split pot refunds each stake",
     {1000, 1000},
     {50, 100},
     0,
     {"As Kd", "Ad Kc"},
     "2c 7d 9h Jc 3s",
     {{'r', 0, 300}, {'c', 1}, {'s'}, {'b', 1, 100}, {'c', 0}, {'s'}, {'k', 1}, {'k', 0}, {'s'}, {'k', 1}, {'k', 0}},
     {kClose0, {PotSize, 0, 800}, {CloseItOut, 0, 800}, {PlayerWins, 0, 0, 400}, {PlayerWins, 1, 0, 400}},
     {{0, 400}, {1, 400}},
     {1000, 1000}},
    {"three-way tie of 305 with a folded small blind: odd chips from the seat left of the button",
     {1000, 1000, 1000, 1000},
     {5, 10},
     2,
     {"2c 3c", "2d 3d", "2h 3h", "4s 5s"},
     "Ah Kh Qh Jh Th",
     {{'r', 1, 100},
      {'c', 2},
      {'f', 3},
      {'c', 0},
      {'s'},
      {'k', 0},
      {'k', 1},
      {'k', 2},
      {'s'},
      {'k', 0},
      {'k', 1},
      {'k', 2},
      {'s'},
      {'k', 0},
      {'k', 1},
      {'k', 2}},
     {kClose0,
      {PotSize, 0, 305},
      {CloseItOut, 0, 305},
      {PlayerWinsMainPot, 0, 102},
      {PlayerWinsMainPot, 1, 102},
      {PlayerWinsMainPot, 2, 101}},
     {{0, 102}, {1, 102}, {2, 101}},
     {1002, 1002, 1001, 995}},
    {"all-ins of 100 and 300 against 500: main pot, side pot and the uncalled excess",
     {-1, 100, 300, 1000},
     {5, 10},
     0,
     {"", "As Ad", "Ks Kd", "Qs Qd"},
     "2c 7d 9h Jc 3s",
     {{'r', 3, 500}, {'a', 1}, {'a', 2}, {'s'}, {'s'}, {'s'}},
     {kClose0,
      {PotSize, 0, 900},
      {CloseItOut, 0, 900},
      {PlayerWinsMainPot, 1, 300},
      {PlayerWinsSidePot, 2, 400},
      {PlayerWinsSidePot, 3, 200}},
     {{2, 400}, {1, 300}, {3, 200}},
     {-1, 300, 400, 700}},
    {"two equal contributions and a folded small blind: one pot of 450 with the dead money",
     {1000, 1000, 1000},
     {50, 100},
     2,
     {"7c 2d", "Ks Kd", "As Ad"},
     "2c 7d 9h Jc 3s",
     {{'r', 2, 200},
      {'f', 0},
      {'c', 1},
      {'s'},
      {'k', 1},
      {'k', 2},
      {'s'},
      {'k', 1},
      {'k', 2},
      {'s'},
      {'k', 1},
      {'k', 2}},
     {kClose0, {PotSize, 0, 450}, {CloseItOut, 0, 450}, {PlayerWinsMainPot, 2, 450}},
     {{2, 450}},
     {950, 800, 1250}},
    {"ties on two levels: seats 0 and 1 split the main pot, seat 1 takes the side pot alone",
     {100, 300, 300, 300},
     {5, 10},
     3,
     {"Js Tc", "Jd Ts", "7c 7d", "7h 7s"},
     "Ah Kh Qh 2c 3d",
     {{'a', 2}, {'a', 3}, {'a', 0}, {'a', 1}, {'s'}, {'s'}, {'s'}},
     {kClose0,
      {PotSize, 0, 1000},
      {CloseItOut, 0, 1000},
      {PlayerWinsMainPot, 0, 200},
      {PlayerWinsMainPot, 1, 200},
      {PlayerWinsSidePot, 1, 600}},
     {{1, 800}, {0, 200}},
     {200, 800, 0, 0}},
    {"the short stack wins the main pot; the tied next best hands split the side pot",
     {100, 300, 300, 300},
     {5, 10},
     3,
     {"5h 4h", "7c 8c", "Js Tc", "Jd Ts"},
     "Ah Kh Qh 2c 3d",
     {{'a', 2}, {'a', 3}, {'a', 0}, {'a', 1}, {'s'}, {'s'}, {'s'}},
     {kClose0,
      {PotSize, 0, 1000},
      {CloseItOut, 0, 1000},
      {PlayerWinsMainPot, 0, 400},
      {PlayerWinsSidePot, 2, 300},
      {PlayerWinsSidePot, 3, 300}},
     {{0, 400}, {2, 300}, {3, 300}},
     {400, 0, 300, 300}},
    {"a side pot the main-pot winner cannot reach goes to the best hand that paid into it",
     {500, 100, 500},
     {5, 10},
     0,
     {"Ks Kd", "As Ad", "Qs Qd"},
     "2c 7d 9h Jc 3s",
     {{'c', 0},
      {'a', 1},
      {'c', 2},
      {'c', 0},
      {'s'},
      {'b', 2, 200},
      {'c', 0},
      {'s'},
      {'k', 2},
      {'k', 0},
      {'s'},
      {'k', 2},
      {'k', 0}},
     {kClose0, {PotSize, 0, 700}, {CloseItOut, 0, 700}, {PlayerWinsMainPot, 1, 300}, {PlayerWinsSidePot, 0, 400}},
     {{0, 400}, {1, 300}},
     {600, 300, 200}},
    {"a dead small blind: nothing posted for the empty seat, the big blind and two callers",
     {1000, -1, 1000, 1000},
     {50, 100},
     0,
     {"Ks Kd", "", "Qs Qd", "As Ad"},
     "2c 7d 9h Jc 3s",
     {{'c', 3},
      {'c', 0},
      {'k', 2},
      {'s'},
      {'k', 2},
      {'k', 3},
      {'k', 0},
      {'s'},
      {'k', 2},
      {'k', 3},
      {'k', 0},
      {'s'},
      {'k', 2},
      {'k', 3},
      {'k', 0}},
     {kClose0, {PotSize, 0, 300}, {CloseItOut, 0, 300}, {PlayerWinsMainPot, 3, 300}},
     {{3, 300}},
     {900, -1, 900, 1200}},
    {"antes: the folded seat's ante is dead money in the blinds' pot",
     {1000, 1000, 1000},
     {50, 100, 10},
     0,
     {"7c 2d", "Ks Kd", "As Ad"},
     "2c 7d 9h Jc 3s",
     {{'f', 0}, {'c', 1}, {'k', 2}, {'s'}, {'k', 1}, {'k', 2}, {'s'}, {'k', 1}, {'k', 2}, {'s'}, {'k', 1}, {'k', 2}},
     {kClose0, {PotSize, 0, 230}, {CloseItOut, 0, 230}, {PlayerWinsMainPot, 2, 230}},
     {{2, 230}},
     {990, 890, 1120}},
    {"a short all-in that does not reopen the betting; the all-in seat wins the whole pot",
     {5000, 350, 5000},
     {50, 100},
     0,
     {"Ks Kd", "As Ad", "Qs Qd"},
     "2c 7d 9h Jc 3s",
     {{'r', 0, 300},
      {'a', 1},
      {'c', 2},
      {'a', 0},
      {'s'},
      {'k', 2},
      {'k', 0},
      {'s'},
      {'k', 2},
      {'k', 0},
      {'s'},
      {'k', 2},
      {'k', 0}},
     {kClose0, {PotSize, 0, 1050}, {CloseItOut, 0, 1050}, {PlayerWinsMainPot, 1, 1050}},
     {{1, 1050}},
     {4650, 1050, 4650}},
    {"everyone folds to the raiser before the flop: the pot and the street's bets, no payout entries",
     {1000, 1000, 1000},
     {50, 100},
     0,
     {"7c 2d", "8c 3d", "9c 4d"},
     "",
     {{'r', 0, 300}, {'f', 1}, {'f', 2}},
     {},
     {{0, 450}},
     {1150, 950, 900}},
};

// For each case: a table from the case, the deck stacked, forced bets and hole cards, then the
// steps; end_hand's log, Winnings and the seats' chips are compared with the case, and the table
// must end with a full deck, an empty pot and NewHand.
void test_scripted_hands() {
  for (const HandCase& c : kHands) {
    std::printf("hand: %s\n", c.name);
    Table table = table_with(c.stacks, c.forced, c.button);
    stack_deck(table, c.hands, c.board);
    CHECK(table.act_forced_bets().has_value());
    CHECK(table.deal_cards_to_seats().has_value());
    for (const Step& step : c.steps) CHECK(run_step(table, step));
    // end_hand appends after this index, so log[end_at] is its EndHand.
    std::size_t end_at = table.log.size();
    Result<Winnings> won = table.end_hand();
    CHECK(won.has_value());
    // A failed end_hand has no Winnings to read, so the rest of the case is skipped.
    if (!won) continue;
    CHECK(table.log[end_at].kind() == EndHand);
    // Scans to the first ResetTable; with none, reset_at stops at the log's size.
    std::size_t reset_at = end_at + 1;
    while (reset_at < table.log.size() && table.log[reset_at].kind() != ResetTable) ++reset_at;
    CHECK_EQ(reset_at - end_at - 1, c.payout_log.size());
    // Bounded by both lengths so a wrong count cannot read past the reset or the case.
    for (std::size_t i = 0; i < c.payout_log.size() && end_at + 1 + i < reset_at; ++i)
      CHECK_TEXT(table.log[end_at + 1 + i].debug(), expected_entry(table, c, c.payout_log[i]).debug());
    // The audit entry comes last, after the reset.
    CHECK(table.log.back().kind() == DeckPassesAudit);
    CHECK_EQ(won->size(), c.winnings.size());
    for (std::size_t i = 0; i < c.winnings.size() && i < won->size(); ++i) {
      // Each award must name exactly the one scripted seat.
      CHECK((*won)[i].equity.seats == Seatbit::of(c.winnings[i].first));
      CHECK_EQ((*won)[i].equity.chips, c.winnings[i].second);
    }
    for (std::size_t i = 0; i < c.final_chips.size(); ++i)
      if (c.final_chips[i] >= 0) CHECK_EQ(table.seats[i].player.chips, static_cast<std::uint64_t>(c.final_chips[i]));
    // All 52 cards are back in the deck after the reset.
    CHECK_EQ(table.deck.size(), std::size_t{52});
    CHECK(table.pot == 0 && table.phase == GamePhase::NewHand);
  }
}

// A winner's PotWin carries its best five; a hand won by folds before the river carries none.
void test_award_evaluations() {
  // Replays the first case's check-down; the winner's eval holds seat 0's pair of aces with the
  // board's three highest other cards, J 9 7.
  Table table = table_with({1000, 1000}, {50, 100});
  stack_deck(table, {"As Ad", "Ks Kd"}, "2c 7d 9h Jc 3s");
  (void)table.act_forced_bets();
  (void)table.deal_cards_to_seats();
  for (const Step& step : kHands[0].steps) CHECK(run_step(table, step));
  Result<Winnings> won = table.end_hand();
  CHECK(won.has_value());
  CHECK_TEXT(won->first().eval.to_string(), "A\u2660 A\u2666 J\u2663 9\u2665 7\u2666 - 3435: PairOfAces");

  // No stacked deck here: the last case's steps end the hand with two folds before the flop, so
  // the dealt cards do not matter.
  Table folded = table_with({1000, 1000, 1000}, {50, 100});
  (void)folded.act_forced_bets();
  (void)folded.deal_cards_to_seats();
  for (const Step& step : kHands.back().steps) CHECK(run_step(folded, step));
  std::size_t end_at = folded.log.size();
  Result<Winnings> by_folds = folded.end_hand();
  CHECK(by_folds.has_value() && by_folds->first().eval.is_invalid());
  // With no showdown, ResetTable follows EndHand directly.
  CHECK(folded.log[end_at + 1].kind() == ResetTable);
}

// When several fives of a seat's seven have its value, its award shows the first of them in the
// order of the five-card subsets (the two hole cards first, then the board in dealing order), in
// display order: the five build_eval_for_seat gives. Played heads-up (one pot) and three-handed
// (paid by layers), every seat checking down.
void test_award_fives_among_equal_ones() {
  // One deal whose seven-card hands hold several equal fives; shown gives, per seat, the five its
  // award must display.
  struct Case {
    const char* name;
    std::vector<std::string> hands;
    std::string board;
    std::vector<std::string> shown;  // per seat: the five of its award, "" when it takes nothing
  };
  const std::string quads_ace_of_clubs = "9\u2660 9\u2665 9\u2666 9\u2663 A\u2663";
  const std::string quads_ace_of_hearts = "9\u2660 9\u2665 9\u2666 9\u2663 A\u2665";
  const std::string board_straight = "K\u2665 Q\u2660 J\u2666 T\u2663 9\u2665";
  // In the quads case seat 0's hole ace of clubs is taken before the board's ace of hearts, while
  // seats 1 and 2 reach only the board ace; all three tie, so each takes an award.
  const Case cases[] = {
      {"three pairs: the first of the two sevens",
       {"Ks Kd", "4c 5d", "3h 8d"},
       "Qc Qd 7h 7s 2c",
       {"K\u2660 K\u2666 Q\u2666 Q\u2663 7\u2665", "", ""}},
      {"a straight with a paired card: the hole nine first",
       {"9s 9d", "Kc Jd", "Qh Td"},
       "5c 6d 7h 8s 2c",
       {"9\u2660 8\u2660 7\u2665 6\u2666 5\u2663", "", ""}},
      {"six cards of one suit",
       {"Ah 2h", "Qs Js", "Ts 8d"},
       "Kh 9h 7h 4h 3c",
       {"A\u2665 K\u2665 9\u2665 7\u2665 4\u2665", "", ""}},
      {"two trips: the two hole sevens",
       {"7s 7d", "Ac Qd", "Jh Th"},
       "7h Kc Kd Ks 2c",
       {"K\u2660 K\u2666 K\u2663 7\u2660 7\u2666", "", ""}},
      {"quads with three aces to kick",
       {"Ac Ad", "Kc Qd", "3h 2d"},
       "9c 9d 9h 9s Ah",
       {quads_ace_of_clubs, quads_ace_of_hearts, quads_ace_of_hearts}},
      {"the board plays",
       {"2c 3d", "2d 3h", "4c 4d"},
       "9h Tc Jd Qs Kh",
       {board_straight, board_straight, board_straight}},
  };
  // Heads-up reuses the first case's check-down.
  const std::vector<Step> heads_up = kHands[0].steps;
  // Seats 0 and 1 call the big blind and seat 2 checks; after each deal seats 1, 2 and 0 check in
  // turn.
  const std::vector<Step> three_handed = {{'c', 0}, {'c', 1}, {'k', 2}, {'s'}, {'k', 1}, {'k', 2}, {'k', 0}, {'s'},
                                          {'k', 1}, {'k', 2}, {'k', 0}, {'s'}, {'k', 1}, {'k', 2}, {'k', 0}};
  for (const Case& c : cases)
    for (std::size_t n : {std::size_t{2}, std::size_t{3}}) {
      std::printf("award fives: %s, %zu seats\n", c.name, n);
      Table table = table_with(std::vector<long long>(n, 1000), {50, 100});
      // The first n hands of the case; the board is the same for both table sizes.
      std::vector<std::string> hands(c.hands.begin(), c.hands.begin() + static_cast<std::ptrdiff_t>(n));
      stack_deck(table, hands, c.board);
      CHECK(table.act_forced_bets().has_value());
      CHECK(table.deal_cards_to_seats().has_value());
      for (const Step& step : n == 2 ? heads_up : three_handed) CHECK(run_step(table, step));
      std::vector<Eval> built;
      // Built before end_hand, while the seats still hold the hand, to compare with each award.
      for (std::size_t seat = 0; seat < n; ++seat) built.push_back(table.build_eval_for_seat(seat));
      Result<Winnings> won = table.end_hand();
      CHECK(won.has_value());
      if (!won) continue;
      std::size_t winners = 0;
      // One award is expected per seat with a shown five.
      for (std::size_t seat = 0; seat < n; ++seat) winners += c.shown[seat].empty() ? 0 : 1;
      CHECK_EQ(won->size(), winners);
      for (const PotWin& award : *won) {
        // The award's seat is its lowest set bit; each award here names a single seat.
        auto seat = static_cast<std::size_t>(std::countr_zero(award.equity.seats.bits));
        CHECK(seat < n);
        if (seat >= n) continue;
        CHECK_TEXT(award.eval.hand.to_string(), c.shown[seat]);
        // The award shows exactly the five and rank build_eval_for_seat gives.
        CHECK(award.eval.hand == built[seat].hand && award.eval.hand_rank == built[seat].hand_rank);
      }
    }
}

// end_hand's two failures: called before the hand is decided, and called after the seats' chips no
// longer add up.
void test_failed_endings() {
  // Two seats in the hand on the turn: not over yet, and EndHand stays logged.
  Table table = table_with({1000, 1000}, {50, 100});
  (void)table.act_forced_bets();
  (void)table.deal_cards_to_seats();
  // Limp, check, flop, two checks, turn: both seats still in with river betting to come.
  for (const Step& step : {Step{'c', 0}, Step{'k', 1}, Step{'s'}, Step{'k', 1}, Step{'k', 0}, Step{'s'}})
    CHECK(run_step(table, step));
  Result<Winnings> early = table.end_hand();
  CHECK(!early && early.error().kind() == QVError::ActionIsntFinished);
  // The refused call still leaves its EndHand entry as the log's last.
  CHECK(table.log.back().kind() == EndHand);

  // Chips changed behind the table's back: the hand is paid and reset, then the audit fails.
  for (const Step& step : {Step{'k', 1}, Step{'k', 0}, Step{'s'}, Step{'k', 1}, Step{'k', 0}})
    CHECK(run_step(table, step));
  // Two seats of 1000 should hold 2000 in all; taking 10 from seat 0 behind the table leaves 1990
  // for the audit to find.
  table.seats[0].player.chips -= 10;
  Result<Winnings> audited = table.end_hand();
  CHECK(!audited);
  CHECK_TEXT(audited.error().display(), "Chip audit failed: expected 2000 chips, found 1990");
  CHECK_TEXT(table.log.back().debug(), "ChipAuditFailed(2000, 1990)");
  // Even after a failed audit the table is reset with a full deck.
  CHECK(table.phase == GamePhase::NewHand && table.deck.size() == 52);
}

}  // namespace

// Runs the tests in turn; finish() gives the exit status.
int main() {
  test_scripted_hands();
  test_award_evaluations();
  test_award_fives_among_equal_ones();
  test_failed_endings();
  return finish();
}
