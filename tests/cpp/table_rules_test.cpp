// The table's rules one at a time: building, seat order, limits and turn order, forced bets,
// actions and their errors, dealing and reset, and the other game types' rules.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check.hpp"
#include "table_support.hpp"

using namespace quorbind;
using namespace quorbind::testing;

namespace {

using A = TableAction;

void test_building() {
  Result<Table> none = Table::from_seats(Seats{}, ForcedBets{50, 100});
  CHECK(none.has_value() && none->log.size() == 1 && none->log[0].kind() == A::TableOpen);
  CHECK(none->deck.size() == 52 && none->determine_small_blind() == 0 && none->determine_big_blind() == 0);
  CHECK_EQ(Table::next_occupied_seat_after(none->seats, 3, 1), std::uint8_t{0});

  // Seat 2 alone, holding A♠ and a blank slot.
  Seats seats = seats_with({-1, -1, 500});
  seats[2].cards.cards[0] = cards("As")[0];
  Table held = *Table::from_seats(seats, ForcedBets{50, 100});
  CHECK(kinds_from(held, 0) == std::vector<TableAction::Kind>({A::TableOpen, A::PlayerSeated, A::Dealt}));
  CHECK_TEXT(held.log[2].debug(), "Dealt(2, Bard(2251799813685248))");
  CHECK(held.deck.size() == 51 && !held.deck.contains(cards("As")[0]) && held.deck[0] == cards("Ks")[0]);

  // An occupied seat with no slots gets two; an empty seat keeps its slots.
  Seats odd = seats_with({100, -1});
  odd[0].cards = BoxedCards{};
  odd[1].cards = BoxedCards::blanks(5);
  Table fixed = *Table::from_seats(odd, ForcedBets{});
  CHECK(fixed.seats[0].cards.size() == 2 && fixed.seats[1].cards.size() == 5);

  Table fresh = table_with({500, -1}, ForcedBets{50, 100});
  std::string text = fresh.to_string();
  CHECK(fresh.name == "No Limit Hold'em Table");
  CHECK_TEXT(text.substr(0, 31), "Table: No Limit Hold'em Table [");
  CHECK_TEXT(text.substr(67),
             "]\nGame: NoLimitHoldem\nPhase: NewHand\nDealer Position: 0\nBoard: \n"
             "Seat 0: Cards: __ __, Player: P0: 500 chips / 0 in play [Yet to act]\nSeat 1: [Empty]\n");
  fresh.pot = 70;
  CHECK(fresh.to_string().find("Board: \nPot Size: 70\nSeat 0") != std::string::npos);

  // Seat sets are 16 bits wide: a larger table is refused rather than paying seats 16 and up nothing.
  CHECK(Table::from_seats(seats_with(std::vector<long long>(16, 100)), ForcedBets{}).has_value());
  Result<Table> wide = Table::from_seats(seats_with(std::vector<long long>(17, 100)), ForcedBets{});
  CHECK(!wide && wide.error().kind() == QVError::TooManyPlayers);

  CHECK_TEXT(ForcedBets({50, 100}).to_string(), "SB: 50, BB: 100");
  CHECK_TEXT(ForcedBets({50, 100, 10}).to_string(), "SB: 50, BB: 100, Ante: 10");
  CHECK_TEXT(ForcedBets({50, 100, 5, 15}).to_string(), "Ante: 5, Bring-in: 15");
}

void test_seat_order() {
  struct Case {
    std::vector<long long> stacks;
    std::uint8_t button;
    std::uint8_t small, big;
  };
  const Case cases[] = {
      {{100, -1, 100, 100, -1, -1}, 0, 1, 2},  // dead small blind on the empty seat 1
      {{100, -1, 100, 100, -1, -1}, 3, 4, 0},
      {{-1, 100, -1, -1, 100, -1}, 0, 1, 4},  // heads-up
      {{100, 100}, 0, 0, 1},
      {{-1, -1, 100}, 0, 2, 2},  // a lone player is both blinds
  };
  for (const Case& c : cases) {
    Table table = table_with(c.stacks, ForcedBets{50, 100}, c.button);
    CHECK_EQ(table.determine_small_blind(), c.small);
    CHECK_EQ(table.determine_big_blind(), c.big);
  }
  Seats only3 = seats_with({-1, -1, -1, 100});
  CHECK_EQ(Table::next_occupied_seat_after(only3, 3, 1), std::uint8_t{3});
  Seats two = seats_with({-1, 100, -1, 100});
  CHECK_EQ(Table::next_occupied_seat_after(two, 3, 2), std::uint8_t{3});
  CHECK_EQ(Table::next_occupied_seat_after(two, 3, 3), std::uint8_t{1});
  CHECK_EQ(Table::next_occupied_seat_after(two, 3, 0), std::uint8_t{3});  // nth 0 wraps to the last entry
  Seats empty = seats_with({-1, -1, -1});
  CHECK_EQ(Table::next_occupied_seat_after(empty, 1, 4), std::uint8_t{2});
}

void test_limits() {
  Table table = table_with({10000, 10000, 10000}, ForcedBets{50, 100});
  (void)table.act_forced_bets();
  CHECK_EQ(table.min_raise(), std::uint64_t{100});
  CHECK_EQ(table.smallest_raise_to(), std::uint64_t{200});
  CHECK_EQ(table.max_raise_for(0), std::uint64_t{10000});
  CHECK_EQ(table.max_raise_for(7), std::uint64_t{0});
  CHECK(table.act_raise(0, 300).has_value());
  CHECK_EQ(table.last_raise, std::uint64_t{200});
  CHECK_EQ(table.smallest_raise_to(), std::uint64_t{500});

  // Pot limit before the flop: pot now 150, to call 100: at most 350; a dead small blind counts.
  Table plo = table_with({10000, 10000, 10000}, ForcedBets{50, 100});
  plo.game_type = GameType::PLO;
  plo.structure = BettingStructure::PotLimit;
  (void)plo.act_forced_bets();
  CHECK_EQ(plo.max_raise_for(0), std::uint64_t{350});
  Table dead = table_with({10000, -1, 10000, 10000}, ForcedBets{50, 100});
  dead.structure = BettingStructure::PotLimit;
  (void)dead.act_forced_bets();
  CHECK_EQ(dead.blind_shortfall, std::uint64_t{50});
  CHECK_EQ(dead.max_raise_for(3), std::uint64_t{350});

  // Fixed limit: the small bet on the flop, the big bet from the turn, three raises a street.
  Table fixed = table_with({10000, 10000}, ForcedBets{5, 10});
  fixed.game_type = GameType::LimitHoldem;
  fixed.structure = BettingStructure::FixedLimit;
  fixed.small_bet = 10;
  fixed.big_bet = 20;
  fixed.phase = GamePhase::DealFlop;
  fixed.street_bet = 10;
  CHECK_EQ(fixed.max_raise_for(0), std::uint64_t{20});
  fixed.phase = GamePhase::DealTurn;
  fixed.street_bet = 20;
  CHECK_EQ(fixed.max_raise_for(0), std::uint64_t{40});
  CHECK(fixed.raise_bounds(0).has_value());
  fixed.raises_this_street = 3;
  CHECK(!fixed.raise_bounds(0).has_value());

  // A seat that called 200 facing an all-in to 250 with a minimum raise of 200 may not raise.
  Table pl = table_with({10000, 10000}, ForcedBets{50, 100});
  pl.structure = BettingStructure::PotLimit;
  pl.phase = GamePhase::DealFlop;
  pl.street_bet = 250;
  pl.last_raise = 200;
  pl.seats[0].player.state = PlayerState{PlayerState::Call, 200};
  pl.seats[0].player.bet = 200;
  pl.seats[0].last_acted_bet = 200;
  CHECK(!pl.raise_bounds(0).has_value());
}

void test_betting_complete_and_next() {
  Table table = table_with({1000, 1000, 1000, 1000, 1000, 1000}, ForcedBets{50, 100});
  table.phase = GamePhase::DealFlop;
  for (Seat& seat : table.seats) seat.player.state = PlayerState{PlayerState::Call, 100};
  table.seats[1].player.state = PlayerState{PlayerState::Fold};
  table.seats[5].player.state = PlayerState{PlayerState::Fold};
  table.seats[2].player.bet = 100;
  table.seats[2].player.state = PlayerState{PlayerState::Bet, 100};
  table.seats[3].player.state = PlayerState{PlayerState::Check};
  table.seats[4].player.state = PlayerState{PlayerState::Check};
  table.seats[0].player.state = PlayerState{PlayerState::Check};
  for (std::uint8_t from = 0; from < 6; ++from) CHECK_EQ(*table.seats.next_to_act(from), std::uint8_t{3});
  CHECK(!table.seats.is_betting_complete());

  // Everyone checked: complete, and next_to_act falls back to the first seat that could act.
  table.seats[2].player.bet = 0;
  table.seats[2].player.state = PlayerState{PlayerState::Check};
  CHECK(table.seats.is_betting_complete());
  CHECK_EQ(*table.seats.next_to_act(2), std::uint8_t{2});

  // A posted blind keeps its option even when every bet is matched.
  Table blinds = table_with({1000, 1000}, ForcedBets{50, 100});
  (void)blinds.act_forced_bets();
  (void)blinds.act_call(0);
  CHECK(!blinds.seats.is_betting_complete());
  CHECK_EQ(blinds.seat_to_act(), std::uint8_t{1});

  // All but one all in: complete once that seat has matched the highest bet.
  Table shove = table_with({300, 1000}, ForcedBets{50, 100});
  (void)shove.act_forced_bets();
  (void)shove.act_all_in(0);
  CHECK(!shove.seats.is_betting_complete());
  (void)shove.act_call(1);
  CHECK(shove.seats.is_betting_complete());
}

void test_forced_bets() {
  Table table = table_with({1000, 1000}, ForcedBets{50, 100});
  CHECK(table.act_forced_bets().has_value());
  CHECK(kinds_from(table, 3) ==
        std::vector<TableAction::Kind>({A::ForcedBetSmallBlind, A::ActionTo, A::ForcedBetBigBlind, A::ActionTo}));
  CHECK_TEXT(table.log[3].debug(), "ForcedBetSmallBlind(0, 50)");
  CHECK_TEXT(table.log.back().debug(), "ActionTo(0)");
  CHECK(table.seats[0].player.state == PlayerState(PlayerState::Blind, 50));
  CHECK(table.seats[1].player.state == PlayerState(PlayerState::Blind, 100));
  CHECK(table.street_bet == 100 && table.chips_at_start == 2000 && table.phase == GamePhase::ForcedBets);

  Table dead = table_with({1000, -1, 1000, -1, -1, 1000}, ForcedBets{50, 100});
  CHECK(dead.act_forced_bets().has_value());
  CHECK_TEXT(dead.log[4].debug(), "ForcedBetSmallBlind(1, 0)");
  CHECK_TEXT(dead.log[6].debug(), "ForcedBetBigBlind(2, 100)");
  CHECK_EQ(dead.blind_shortfall, std::uint64_t{50});

  Table short_blind = table_with({1000, 60}, ForcedBets{50, 100});
  (void)short_blind.act_forced_bets();
  CHECK(short_blind.seats[1].player.state == PlayerState(PlayerState::AllIn, 60));
  CHECK(short_blind.street_bet == 100 && short_blind.blind_shortfall == 40);

  Table ante = table_with({8, 1000, 1000}, ForcedBets{50, 100, 10});
  (void)ante.act_forced_bets();
  CHECK(ante.seats[0].player.state == PlayerState(PlayerState::AllIn, 0));
  CHECK(ante.seats[0].player.bet == 0 && ante.pot == 28);
  CHECK_TEXT(ante.log[4].debug(), "BetAnteForced(0, 8)");

  Table broke = table_with({1000, 0}, ForcedBets{50, 100});
  Result<Ok> failed = broke.act_forced_bets();
  CHECK(!failed && failed.error().kind() == QVError::InsufficientChips);
}

// Each action's refusals, in the order the rules check them.
void test_action_errors() {
  Table table = table_with({1000, 1000, 1000, 1000}, ForcedBets{50, 100});
  (void)table.act_forced_bets();
  std::size_t before = table.log.size();
  Result<std::uint64_t> out_of_turn = table.act_fold(2);
  CHECK(!out_of_turn);
  CHECK_TEXT(out_of_turn.error().display(), "Table Action Out of Order Error: Invalid action by Seat 2: Fold");
  CHECK(table.log.size() == before + 1 && table.log.back().kind() == A::InvalidPlayerAction);

  struct Case {
    char op;
    std::uint64_t amount;
    QVError::Kind error;
  };
  const Case cases[] = {
      {'k', 0, QVError::InvalidTableAction},       // facing the big blind
      {'b', 150, QVError::InsufficientIncrement},  // below the smallest raise-to of 200
      {'r', 1001, QVError::InsufficientChips},     // more than the stack
      {'b', 0, QVError::InsufficientIncrement},
  };
  for (const Case& c : cases) {
    std::size_t logged = table.log.size();
    Result<std::uint64_t> r = c.op == 'k'   ? table.act_check(3)
                              : c.op == 'b' ? table.act_bet(3, c.amount)
                                            : table.act_raise(3, c.amount);
    CHECK(!r && r.error().kind() == c.error);
    CHECK_EQ(table.log.size(), logged);
  }
  // A whole-stack bet below the smallest raise-to is an all in that leaves the raise size alone.
  Table shove = table_with({150, 1000, 1000}, ForcedBets{50, 100});
  (void)shove.act_forced_bets();
  CHECK(shove.act_bet(0, 150).has_value());
  CHECK(shove.seats[0].player.state == PlayerState(PlayerState::AllIn, 150));
  CHECK(shove.street_bet == 150 && shove.last_raise == 0);

  // Call with nothing to call is a check logged as a call of 0; a short call goes all in.
  Table calls = table_with({1000, 30, 1000}, ForcedBets{50, 100});
  calls.button = 1;
  (void)calls.act_forced_bets();  // small blind seat 2, big blind seat 0, first to act seat 1
  CHECK_EQ(*calls.act_call(1), std::uint64_t{30});
  CHECK(calls.seats[1].player.state == PlayerState(PlayerState::AllIn, 30) && calls.street_bet == 100);
  CHECK_TEXT(calls.log[calls.log.size() - 2].debug(), "Call(1, 30)");
  (void)calls.act_call(2);
  CHECK_EQ(*calls.act_call(0), std::uint64_t{0});
  CHECK(calls.seats[0].player.state == PlayerState(PlayerState::Check));
  CHECK_TEXT(calls.log[calls.log.size() - 2].debug(), "Call(0, 0)");
}

// Fixed limit: the size refusals come before the raise cap, the cap before the size limit, and
// an all-in after the cap only calls.
void test_fixed_limit_refusals() {
  Table table = table_with({1000, 1000}, ForcedBets{5, 10});
  table.game_type = GameType::LimitHoldem;
  table.structure = BettingStructure::FixedLimit;
  table.small_bet = 10;
  table.big_bet = 20;
  (void)table.act_forced_bets();  // heads-up: the button's seat 0 posts the small blind
  CHECK(table.act_raise(0, 20).has_value());
  Result<std::uint64_t> too_far = table.act_raise(1, 45);
  CHECK(!too_far && too_far.error().kind() == QVError::ExceedsBettingCap);
  CHECK(table.act_raise(1, 30).has_value());
  CHECK(table.act_raise(0, 40).has_value());
  CHECK_EQ(table.raises_this_street, std::uint8_t{3});
  struct Case {
    std::uint64_t total;
    QVError::Kind error;
  };
  const Case cases[] = {
      {45, QVError::InsufficientIncrement},  // below the smallest raise-to of 50
      {50, QVError::RaiseCapReached},
      {60, QVError::RaiseCapReached},  // the cap is told before the size limit
      {1001, QVError::InsufficientChips},
  };
  std::size_t logged = table.log.size();
  for (const Case& c : cases) {
    Result<std::uint64_t> raised = table.act_raise(1, c.total);
    CHECK(!raised && raised.error().kind() == c.error);
  }
  CHECK_EQ(table.log.size(), logged);
  CHECK_EQ(*table.act_all_in(1), std::uint64_t{10});
  CHECK_TEXT(table.log[table.log.size() - 2].debug(), "Call(1, 10)");
  CHECK(table.street_bet == 40 && table.seats[1].player.chips == 960);
}

// Pot limit: an all-in above the pot-sized raise becomes a raise to it and returns the new bet;
// one within it stays an all-in.
void test_pot_limit_all_in() {
  Table table = table_with({10000, 10000, 10000}, ForcedBets{50, 100});
  table.game_type = GameType::PLO;
  table.structure = BettingStructure::PotLimit;
  (void)table.act_forced_bets();  // small blind seat 1, big blind seat 2, seat 0 first
  CHECK_EQ(*table.act_all_in(0), std::uint64_t{350});
  CHECK_TEXT(table.log[table.log.size() - 2].debug(), "Raise(0, 350)");
  CHECK(table.seats[0].player.state == PlayerState(PlayerState::Raise, 350));
  CHECK(table.street_bet == 350 && table.last_raise == 250 && table.raises_this_street == 1);
  // Pot now 500 with 300 to call: at most 350 + 500 + 300.
  CHECK_EQ(*table.act_all_in(1), std::uint64_t{1150});
  CHECK_TEXT(table.log[table.log.size() - 2].debug(), "Raise(1, 1150)");

  Table short_stack = table_with({300, 10000, 10000}, ForcedBets{50, 100});
  short_stack.structure = BettingStructure::PotLimit;
  (void)short_stack.act_forced_bets();
  CHECK_EQ(*short_stack.act_all_in(0), std::uint64_t{300});
  CHECK_TEXT(short_stack.log[short_stack.log.size() - 2].debug(), "AllIn(0, 300)");
  CHECK(short_stack.street_bet == 300 && short_stack.last_raise == 200);
}

// The refusals of calls and all-ins by a seat whose turn it is but that has nothing to play
// with: an all-in seat, a seat with a bet but no chips left, one with neither, one not active.
void test_refusals_of_seats_without_play() {
  struct Case {
    PlayerState state;
    std::uint64_t chips;
    std::uint64_t bet;
    QVError::Kind call;
    QVError::Kind all_in;
  };
  const Case cases[] = {
      {{PlayerState::AllIn, 50}, 0, 50, QVError::InvalidTableAction, QVError::InvalidTableAction},
      {{PlayerState::Call, 50}, 0, 50, QVError::InvalidTableAction, QVError::InvalidTableAction},
      {{PlayerState::YetToAct}, 0, 0, QVError::InvalidAction, QVError::InvalidAction},
      {{PlayerState::Ready}, 40, 0, QVError::InvalidTableAction, QVError::InvalidTableAction},
  };
  for (const Case& c : cases) {
    Table table = table_with({900, 0}, ForcedBets{50, 100});
    table.phase = GamePhase::DealFlop;
    table.street_bet = 100;
    // Seat 0 has called 100 with its last chip; seat 1, after the button, is first.
    table.seats[0].player.state = PlayerState{PlayerState::Call, 100};
    table.seats[0].player.chips = 0;
    table.seats[0].player.bet = 100;
    table.seats[1].player.state = c.state;
    table.seats[1].player.chips = c.chips;
    table.seats[1].player.bet = c.bet;
    CHECK_EQ(table.seat_to_act(), std::uint8_t{1});
    std::size_t logged = table.log.size();
    Result<std::uint64_t> call = table.act_call(1);
    CHECK(!call && call.error().kind() == c.call);
    Result<std::uint64_t> all_in = table.act_all_in(1);
    CHECK(!all_in && all_in.error().kind() == c.all_in);
    CHECK_EQ(table.log.size(), logged);
  }
}

// The ways a seat can put its chips in: an all-in (whatever the total), a raise or a bet to the total.
enum class Sent { AllIn, Raise, Bet };

Result<std::uint64_t> send(Table& table, Sent sent, std::uint8_t seat, std::uint64_t total) {
  if (sent == Sent::AllIn) return table.act_all_in(seat);
  return sent == Sent::Raise ? table.act_raise(seat, total) : table.act_bet(seat, total);
}

// An all-in is a full raise when it lifts the street bet by at least a minimum raise, whether it
// is sent as an all-in, a raise or a bet of the whole stack: the raise size becomes the lift and
// it counts as a raise. A smaller lift, or none, changes neither.
void test_all_in_raise_sizes() {
  struct Case {
    std::uint64_t street_bet;  // seat 1's bet; 0 opens the flop, where the minimum raise is 100
    std::uint64_t stack;
    std::uint64_t last_raise;
    std::uint8_t raises;
  };
  // Facing 200 the minimum raise is 200: 250 is short, 400 and 450 are full raises.
  const Case cases[] = {{200, 150, 200, 0}, {200, 250, 200, 0}, {200, 400, 200, 1},
                        {200, 450, 250, 1}, {0, 60, 0, 0},      {0, 100, 100, 1}};
  for (const Case& c : cases) {
    for (Sent sent : {Sent::AllIn, Sent::Raise, Sent::Bet}) {
      // Seat 0, after the button, acts first on the flop, or next after seat 1's bet.
      Table table = table_with({static_cast<long long>(c.stack), 1000}, ForcedBets{50, 100}, 1);
      table.phase = GamePhase::DealFlop;
      if (c.street_bet > 0) {
        table.street_bet = c.street_bet;
        table.last_raise = c.street_bet;
        table.seats[1].player.bet = c.street_bet;
        table.seats[1].player.chips = 1000 - c.street_bet;
        table.seats[1].player.state = PlayerState{PlayerState::Bet, c.street_bet};
      }
      Result<std::uint64_t> done = send(table, sent, 0, c.stack);
      CHECK(done.has_value());
      CHECK(table.seats[0].player.state == PlayerState(PlayerState::AllIn, c.stack));
      CHECK_EQ(table.street_bet, std::max(c.street_bet, c.stack));
      CHECK_EQ(table.last_raise, c.last_raise);
      CHECK_EQ(table.raises_this_street, c.raises);
    }
  }
}

// Four seats with blinds 5/10: seat 3 goes all in for 30, a raise of 20, so the smallest raise-to
// is 50 whichever way it was sent, and a raise to 40 is refused.
void test_full_all_in_sets_the_next_raise() {
  for (Sent sent : {Sent::AllIn, Sent::Raise, Sent::Bet}) {
    Table table = table_with({1000, 1000, 1000, 30}, ForcedBets{5, 10});
    CHECK(table.act_forced_bets().has_value());  // small blind seat 1, big blind seat 2, seat 3 first
    Result<std::uint64_t> shove = send(table, sent, 3, 30);
    CHECK(shove.has_value());
    CHECK_EQ(table.smallest_raise_to(), std::uint64_t{50});
    Result<std::uint64_t> small = table.act_raise(0, 40);
    CHECK(!small && small.error().kind() == QVError::InsufficientIncrement);
    CHECK(table.act_raise(0, 50).has_value());
  }
}

// Four seats with blinds 5/10 reach the flop, where seat 1 bets its last 7 chips and seat 2
// raises, with chips behind or all in. A raise is never smaller than the minimum raise in force:
// completing the short bet to 10 is a full bet either way, so seat 3's smallest raise-to is 20;
// a raise to 25 is a full raise of 18 and sets it to 43. Pot limit keeps the same minimum.
void test_raise_over_a_short_bet() {
  struct Case {
    BettingStructure structure;
    std::uint64_t raise_to;
    std::uint64_t behind;  // seat 2's chips after its raise
    std::uint64_t last_raise;
    std::uint8_t raises;
    std::uint64_t smallest_raise_to;
  };
  const Case cases[] = {
      {BettingStructure::NoLimit, 10, 980, 10, 1, 20},  {BettingStructure::NoLimit, 10, 0, 0, 0, 20},
      {BettingStructure::NoLimit, 25, 965, 18, 1, 43},  {BettingStructure::NoLimit, 25, 0, 18, 1, 43},
      {BettingStructure::PotLimit, 10, 980, 10, 1, 20}, {BettingStructure::PotLimit, 10, 0, 0, 0, 20},
  };
  for (const Case& c : cases) {
    for (Sent sent : {Sent::Raise, Sent::AllIn}) {
      if (sent == Sent::AllIn && c.behind > 0) continue;
      Table table = table_with({1000, 17, static_cast<long long>(10 + c.raise_to + c.behind), 1000}, ForcedBets{5, 10});
      table.structure = c.structure;
      CHECK(table.act_forced_bets().has_value());  // small blind seat 1, big blind seat 2
      CHECK(table.act_call(3) && table.act_call(0) && table.act_call(1) && table.act_check(2));
      CHECK(table.bring_it_in() && table.deal_flop());
      CHECK(table.act_bet(1, 7).has_value());  // all in, below the minimum bet
      CHECK(send(table, sent, 2, c.raise_to).has_value());
      CHECK_EQ(table.seats[2].player.chips, c.behind);
      CHECK_EQ(table.street_bet, c.raise_to);
      CHECK_EQ(table.last_raise, c.last_raise);
      CHECK_EQ(table.raises_this_street, c.raises);
      CHECK_EQ(table.smallest_raise_to(), c.smallest_raise_to);
      CHECK_EQ(table.seat_to_act(), std::uint8_t{3});
      Result<std::uint64_t> short_raise = table.act_raise(3, c.smallest_raise_to - 1);
      CHECK(!short_raise && short_raise.error().kind() == QVError::InsufficientIncrement);
      CHECK(table.act_raise(3, c.smallest_raise_to).has_value());
    }
  }
}

// Under pot limit and fixed limit a bet or raise of the whole stack meets the same upper bounds as
// any other amount: the largest raise-to and, in fixed limit, the raise cap. Only the smallest
// raise-to does not hold it back, and an all-in that only calls passes the cap. Three seats of
// 10000, the acting one holding the case's stack, blinds 50/100. Preflop seat 0 raises, facing
// bounds of [200, 350] under pot limit and [200, 200] under fixed limit 100/200; on the flop,
// after three calls, seat 1 bets into a pot of 300, facing [100, 300] and [100, 100]; at the cap,
// seats 0, 1 and 2 have raised to 200, 300 and 400.
void test_whole_stack_meets_the_upper_bounds() {
  constexpr BettingStructure no_limit = BettingStructure::NoLimit, pot_limit = BettingStructure::PotLimit,
                             fixed_limit = BettingStructure::FixedLimit;
  enum Street { Preflop, Flop, AtCap };
  struct Case {
    BettingStructure structure;
    Street street;
    std::uint64_t stack;  // the acting seat's whole stack, which it sends
    std::optional<QVError::Kind> refused;
  };
  const Case cases[] = {
      {pot_limit, Preflop, 10000, QVError::ExceedsBettingCap},
      {pot_limit, Preflop, 351, QVError::ExceedsBettingCap},
      {pot_limit, Preflop, 350, std::nullopt},  // the bound itself
      {pot_limit, Preflop, 300, std::nullopt},  // inside the bounds
      {pot_limit, Preflop, 150, std::nullopt},  // short of the smallest raise-to
      {pot_limit, Flop, 9900, QVError::ExceedsBettingCap},
      {pot_limit, Flop, 300, std::nullopt},
      {pot_limit, Flop, 200, std::nullopt},
      {pot_limit, Flop, 60, std::nullopt},
      {fixed_limit, Preflop, 10000, QVError::ExceedsBettingCap},
      {fixed_limit, Preflop, 201, QVError::ExceedsBettingCap},
      {fixed_limit, Preflop, 200, std::nullopt},
      {fixed_limit, Preflop, 150, std::nullopt},
      {fixed_limit, Flop, 9900, QVError::ExceedsBettingCap},
      {fixed_limit, Flop, 100, std::nullopt},
      {fixed_limit, Flop, 60, std::nullopt},
      {fixed_limit, AtCap, 10000, QVError::RaiseCapReached},
      {fixed_limit, AtCap, 450, QVError::RaiseCapReached},  // a short raise is a raise too
      {fixed_limit, AtCap, 400, std::nullopt},              // calls
      {fixed_limit, AtCap, 300, std::nullopt},              // calls short
      {no_limit, Preflop, 10000, std::nullopt},
      {no_limit, Flop, 9900, std::nullopt},
  };
  for (const Case& c : cases) {
    bool flop = c.street == Flop;
    std::uint8_t seat = flop ? 1 : 0;
    std::vector<long long> stacks = {10000, 10000, 10000};
    stacks[seat] = static_cast<long long>(flop ? c.stack + 100 : c.stack);
    Table table = table_with(stacks, ForcedBets{50, 100});  // small blind seat 1, big blind seat 2
    table.structure = c.structure;
    table.game_type = c.structure == pot_limit     ? GameType::PLO
                      : c.structure == fixed_limit ? GameType::LimitHoldem
                                                   : GameType::NoLimitHoldem;
    table.small_bet = 100;
    table.big_bet = 200;
    CHECK(table.act_forced_bets().has_value());
    if (flop) {
      CHECK(table.act_call(0) && table.act_call(1) && table.act_check(2));
      CHECK(table.bring_it_in() && table.deal_flop());
    } else if (c.street == AtCap) {
      CHECK(table.act_raise(0, 200) && table.act_raise(1, 300) && table.act_raise(2, 400));
      CHECK_EQ(table.raises_this_street, table.raise_cap);
    }
    CHECK_EQ(table.seat_to_act(), seat);
    Table before = table;
    Result<std::uint64_t> sent = flop ? table.act_bet(seat, c.stack) : table.act_raise(seat, c.stack);
    if (c.refused) {
      CHECK(!sent && sent.error().kind() == *c.refused);
      CHECK(table.log == before.log);
      CHECK(table.street_bet == before.street_bet && table.raises_this_street == before.raises_this_street);
      for (std::size_t i = 0; i < table.seats.size(); ++i) {
        const Player& now = table.seats[i].player;
        const Player& then = before.seats[i].player;
        CHECK(now.chips == then.chips && now.bet == then.bet && now.state == then.state);
      }
    } else {
      CHECK(sent.has_value());
      CHECK(table.seats[seat].player.state == PlayerState(PlayerState::AllIn, c.stack));
      CHECK_EQ(table.seats[seat].player.chips, std::uint64_t{0});
      CHECK_EQ(table.street_bet, std::max(before.street_bet, c.stack));
    }
  }
}

// A short all-in does not reopen the betting to a seat that already acted on the street.
void test_short_all_in_does_not_reopen() {
  Table table = table_with({5000, 350, 5000}, ForcedBets{50, 100});
  (void)table.act_forced_bets();  // small blind seat 1, big blind seat 2, seat 0 first
  CHECK(table.act_raise(0, 300).has_value());
  CHECK(table.act_all_in(1).has_value());  // 350: 50 more, below the minimum raise of 200
  CHECK_EQ(table.last_raise, std::uint64_t{200});
  CHECK(table.raise_bounds(2).has_value());  // the big blind has not acted yet
  CHECK(table.act_call(2).has_value());
  CHECK(!table.raise_bounds(0).has_value());
  std::size_t logged = table.log.size();
  for (std::uint64_t total : {600ull, 5000ull}) {
    Result<std::uint64_t> raised = table.act_raise(0, total);
    CHECK(!raised && raised.error().kind() == QVError::InvalidTableAction);
  }
  Result<std::uint64_t> bet = table.act_bet(0, 1000);
  CHECK(!bet && bet.error().kind() == QVError::InvalidTableAction);
  CHECK_EQ(table.log.size(), logged);
  CHECK_EQ(*table.act_all_in(0), std::uint64_t{50});  // only a call is left
  CHECK_TEXT(table.log[table.log.size() - 2].debug(), "Call(0, 50)");
  CHECK(table.seats.is_betting_complete());
}

void test_fold_and_streets() {
  Table table = table_with({1000, 1000, 1000}, ForcedBets{50, 100});
  (void)table.act_forced_bets();
  (void)table.deal_cards_to_seats();
  CHECK(table.act_call(0).has_value());
  std::size_t at = table.log.size();
  CHECK_EQ(*table.act_fold(1), std::uint64_t{50});
  CHECK(kinds_from(table, at) == std::vector<TableAction::Kind>({A::Fold, A::BringItIn, A::PotSize, A::MuckPlayerCards,
                                                                 A::TakePlayerCards, A::ActionTo}));
  CHECK(table.pot == 50 && table.seats[1].player.bet == 0 && table.muck.size() == 2);
  (void)table.act_check(2);
  Result<std::uint64_t> early = Table(table).close_it_out();
  CHECK(early.has_value());
  CHECK_EQ(*table.bring_it_in(), std::uint64_t{250});
  CHECK(table.seats[0].player.state.is_yet_to_act() && table.street_bet == 0);
  (void)table.deal_flop();
  (void)table.act_check(2);
  (void)table.act_bet(0, 100);
  Result<std::uint64_t> unfinished = table.bring_it_in();
  CHECK(!unfinished && unfinished.error().kind() == QVError::ActionIsntFinished && table.street_bet == 100);
  (void)table.act_call(2);
  (void)table.bring_it_in();
  (void)table.deal_turn();
  (void)table.bring_it_in();
  (void)table.deal_river();
  (void)table.act_check(2);
  (void)table.act_check(0);
  Result<std::uint64_t> river = table.bring_it_in();
  CHECK(!river && river.error().kind() == QVError::InvalidAction);
  std::size_t close_at = table.log.size();
  CHECK_EQ(*table.close_it_out(), std::uint64_t{450});
  CHECK(table.seats[0].player.state.kind() == PlayerState::Check);  // no bet: the state stays
  CHECK(kinds_from(table, close_at) == std::vector<TableAction::Kind>({A::BringItIn, A::PotSize, A::CloseItOut}));
}

// Closing out the betting stops at a seat holding a bet without being in the hand: the seats
// closed before it keep their new states, and no chip is lost on the way.
void test_failed_close_it_out_keeps_the_chips() {
  Table table = table_with({1000, 1000, 1000}, ForcedBets{50, 100});
  table.phase = GamePhase::DealRiver;
  const PlayerState states[] = {{PlayerState::Call, 100}, {PlayerState::Bet, 100}, {PlayerState::Ready}};
  for (std::size_t i = 0; i < 3; ++i) {
    table.seats[i].player.state = states[i];
    table.seats[i].player.bet = 100;
    table.seats[i].player.chips = 900;
    table.seats[i].player.chips_in_play = 100;
  }
  table.pot = 60;
  table.street_bet = 100;
  std::size_t logged = table.log.size();
  Result<std::uint64_t> closed = table.close_it_out();
  CHECK(!closed && closed.error().kind() == QVError::InvalidTableAction);
  CHECK(table.seats[0].player.state == PlayerState(PlayerState::Showdown, 100));
  CHECK(table.seats[1].player.state == PlayerState(PlayerState::Showdown, 100));
  CHECK(table.seats[2].player.state == PlayerState(PlayerState::Ready) && table.seats[2].player.bet == 100);
  CHECK(table.seats[0].player.bet == 0 && table.seats[1].player.bet == 0);
  CHECK_EQ(table.pot, std::uint64_t{260});
  CHECK_EQ(table.log.size(), logged);
}

void test_dealing() {
  Table table = table_with({-1, 100, 100, -1, 100, -1}, ForcedBets{50, 100}, 4);
  Cards deck = table.deck;
  CHECK(table.deal_cards_to_seats().has_value());
  CHECK_TEXT(table.log[4].debug(), "DealingXCards(12)");
  std::vector<std::uint8_t> seats;
  for (std::size_t i = 5; i < 11; ++i) seats.push_back(*table.log[i].seat());
  CHECK(seats == std::vector<std::uint8_t>({1, 2, 4, 1, 2, 4}));
  CHECK(table.log[11].kind() == A::DealtPlayers && table.phase == GamePhase::DealHoleCards);
  CHECK(table.seats[1].cards[0] == deck[0] && table.seats[1].cards[1] == deck[3]);
  CHECK(table.seats[4].cards[0] == deck[2] && table.seats[4].cards[1] == deck[5]);
  Result<bool> full = table.deal_card_to_seat_with_visibility(1, false);
  CHECK(!full && full.error().kind() == QVError::NoBlankSlots && table.deck.size() == 46);
  Result<bool> beyond = table.deal_card_to_seat_with_visibility(6, false);
  CHECK(!beyond && beyond.error().kind() == QVError::InvalidSeatNumber);

  // A folded seat gets no cards; a Ready one does.
  Table skip = table_with({100, 100, 100}, ForcedBets{});
  skip.seats[0].player.state = PlayerState{PlayerState::Fold};
  skip.seats[1].player.state = PlayerState{PlayerState::Ready};
  (void)skip.deal_cards_to_seats();
  CHECK(!skip.seats[0].has_cards() && skip.seats[1].has_cards());

  Table short_deck = table_with({100, 100}, ForcedBets{});
  short_deck.deck = cards("As Ks Qs");
  Result<Ok> flop = short_deck.deal_flop();
  CHECK(!flop && flop.error().kind() == QVError::NotEnoughCards);
  CHECK(short_deck.deck.size() == 2 && short_deck.muck.size() == 1 && short_deck.phase == GamePhase::DealFlop);
  // A street from a deck of one card burns it and finds no card to turn.
  Table one_left = table_with({100, 100}, ForcedBets{});
  one_left.deck = cards("As");
  Result<Ok> turn = one_left.deal_turn();
  CHECK(!turn && turn.error().kind() == QVError::NotEnoughCards);
  CHECK(one_left.deck.is_empty() && one_left.muck.size() == 1 && one_left.board.is_empty());
  CHECK(one_left.phase == GamePhase::DealTurn);

  std::size_t logged = table.log.size();
  table.player_mucks_cards(9);
  CHECK(table.log.size() == logged + 1 && table.log.back().kind() == A::InvalidAction);

  // One real card and a blank slot: only that card is mucked, and the seat keeps two slots.
  Table one = table_with({100, 100}, ForcedBets{});
  (void)one.deal_card_to_seat_with_visibility(0, true);
  CHECK(one.seats[0].dealt.size() == 1 && one.seats[0].dealt[0].face_up);
  one.player_mucks_cards(0);
  CHECK(one.muck.size() == 1 && one.seats[0].cards.size() == 2 && !one.seats[0].has_cards());
  CHECK(one.seats[0].dealt.empty());
}

void test_reset() {
  Table table = table_with({1000, 1000, 1000}, ForcedBets{50, 100}, 1);
  (void)table.act_forced_bets();
  (void)table.deal_cards_to_seats();
  (void)table.deal_flop();
  std::size_t at = table.log.size();
  table.reset();
  CHECK(kinds_from(table, at) ==
        std::vector<TableAction::Kind>({A::ResetTable, A::MuckPlayerCards, A::TakePlayerCards, A::MuckPlayerCards,
                                        A::TakePlayerCards, A::MuckPlayerCards, A::TakePlayerCards, A::MuckCards,
                                        A::DeckPassesAudit}));
  CHECK_EQ(*table.log[at + 1].seat(), std::uint8_t{2});
  CHECK(table.deck == Cards::deck() && table.deck[0] == cards("As")[0] && table.deck[51] == cards("2c")[0]);
  CHECK(table.board.is_empty() && table.muck.is_empty() && table.pot == 0 && table.phase == GamePhase::NewHand);
  for (const Seat& seat : table.seats) CHECK(seat.player.state.is_yet_to_act() && seat.player.chips_in_play == 0);
  // The audit notices a card that left the table.
  table.deck.remove(cards("As")[0]);
  table.reset();
  CHECK(table.log.back().kind() == A::NotEnoughCards);

  // Only the seats still holding cards log them, from the seat after the button round to the
  // button; a seat without cards keeps its list of dealt cards, an empty seat its cards.
  struct Case {
    std::uint8_t button;
    std::vector<std::size_t> mucked;
    std::vector<std::uint8_t> taken;
  };
  for (const Case& c : std::vector<Case>{
           {1, {0, 4}, {2, 3, 1}}, {4, {1, 2, 3}, {0, 4}}, {0, {}, {1, 2, 3, 4, 0}}, {2, {0, 1, 2, 3, 4}, {}}}) {
    Table mixed = table_with({100, 100, 100, 100, 100}, ForcedBets{}, c.button);
    (void)mixed.deal_cards_to_seats();
    for (std::size_t seat : c.mucked) mixed.player_mucks_cards(seat);
    DealtCard kept{mixed.muck.is_empty() ? Card{} : mixed.muck[0], true};
    for (std::size_t seat : c.mucked) mixed.seats[seat].dealt.push_back(kept);
    std::size_t from = mixed.log.size();
    mixed.reset();
    std::vector<std::uint8_t> taken;
    for (std::size_t i = from; i < mixed.log.size(); ++i)
      if (mixed.log[i].kind() == A::TakePlayerCards) taken.push_back(*mixed.log[i].seat());
    CHECK(taken == c.taken);
    CHECK_EQ(kinds_from(mixed, from).size(), 2 * c.taken.size() + 3);
    for (std::size_t seat : c.mucked) CHECK(mixed.seats[seat].dealt.size() == 1);
    for (std::uint8_t seat : c.taken) CHECK(mixed.seats[seat].dealt.empty() && !mixed.seats[seat].has_cards());
    CHECK(mixed.deck == Cards::deck() && mixed.log.back().kind() == A::DeckPassesAudit);
  }
}

void test_stud_turn_order() {
  auto stud = [](GameType type, const std::vector<std::pair<int, std::string>>& up, GamePhase phase) {
    Table table = table_with({100, 100, 100, 100}, ForcedBets{});
    table.game_type = type;
    table.phase = phase;
    for (const auto& [seat, text] : up)
      for (Card card : cards(text)) table.seats[seat].dealt.push_back(DealtCard{card, true});
    return table;
  };
  // Third street: the bring-in is the lowest up card (stud) or the highest, ace low (razz).
  Table hi = stud(GameType::StudHi, {{0, "7h"}, {1, "2c"}, {3, "2s"}}, GamePhase::Stud3rd);
  CHECK_EQ(hi.first_to_act_this_street(), std::uint8_t{2});
  Table razz = stud(GameType::Razz, {{0, "Kd"}, {2, "Ks"}, {3, "Ah"}}, GamePhase::Stud3rd);
  CHECK_EQ(razz.first_to_act_this_street(), std::uint8_t{3});
  // Fourth street: the best two up cards open; a pair is best in stud and worst in razz.
  Table fourth = stud(GameType::StudHi, {{0, "9c 9d"}, {1, "As Ks"}}, GamePhase::Stud4th);
  CHECK_EQ(*fourth.best_visible_hand_seat(false), std::uint8_t{0});
  CHECK_EQ(*fourth.best_visible_hand_seat(true), std::uint8_t{1});
  fourth.game_type = GameType::Razz;
  CHECK_EQ(fourth.first_to_act_this_street(), std::uint8_t{1});
  std::uint8_t pair[] = {9, 9};
  CHECK_EQ(Table::visible_strength(pair), std::uint64_t{109'090'000});
  std::uint8_t high[] = {14, 13};
  CHECK_EQ(Table::visible_strength(high), std::uint64_t{14'130'000});
  Table blank = stud(GameType::StudHi, {}, GamePhase::Stud5th);
  CHECK(!blank.best_visible_hand_seat(false).has_value());
  CHECK_EQ(blank.first_to_act_this_street(), std::uint8_t{1});
}

void test_evaluation_by_game_type() {
  auto dealt = [](GameType type, const std::vector<std::string>& hands, const std::string& board) {
    Table table = table_with(std::vector<long long>(hands.size(), 100), ForcedBets{});
    table.game_type = type;
    for (std::size_t i = 0; i < hands.size(); ++i) {
      Cards held = cards(hands[i]);
      table.seats[i].cards = BoxedCards::blanks(hands[i].empty() ? 2 : std::max<std::size_t>(held.size(), 2));
      for (std::size_t k = 0; k < held.size(); ++k) table.seats[i].cards[k] = held[k];
    }
    table.board = cards(board);
    return table;
  };
  Table holdem = dealt(GameType::NoLimitHoldem, {"As Ad", "Kc"}, "2c 7d 9h Jc");
  Result<CaseEval> four_cards = holdem.river_case_eval_for_variant();
  CHECK(!four_cards && four_cards.error().kind() == QVError::Incomplete);
  holdem.board.insert(cards("3s")[0]);
  Result<CaseEval> river = holdem.river_case_eval_for_variant();
  CHECK(river && !river->evals[0].is_invalid() && river->evals[1].is_invalid());
  // Two slots holding the same card are no hand either.
  Card king = cards("Kc")[0];
  holdem.seats[1].cards = BoxedCards{std::vector<Card>{king, king}};
  CHECK(holdem.river_case_eval_for_variant()->evals[1].is_invalid() && holdem.build_eval_for_seat(1).is_invalid());

  Table plo = dealt(GameType::PLO, {"As Ad Kc Kd", "Qs Qd Jc Jd Tc"}, "2c 7d 9h Jh");
  Result<CaseEval> short_board = plo.river_case_eval_for_variant();
  CHECK(!short_board && short_board.error().kind() == QVError::NotEnoughCards);
  plo.board.insert(cards("3s")[0]);
  CHECK(plo.river_case_eval_for_variant()->evals[1].is_invalid());
  CHECK_EQ(plo.build_eval_for_seat(0).hand_rank.value, std::uint16_t{3435});  // two of the four: aces, J 9 7

  Table razz = dealt(GameType::Razz, {"Ah 2s 3d 4c 5h Kd Ks", "Ah 2s 3d 4c 6h 7d 8s"}, "");
  Eval wheel = razz.build_eval_for_seat(0);
  CHECK(wheel.hand_rank.value == 1 && wheel.hand_rank.hand_class == HandRankClass::Lowball);
  razz.seats[1].cards[6] = Card{};
  CHECK(razz.build_eval_for_seat(1).is_invalid());
}

void test_odd_chips() {
  Table six = table_with({100, 100, 100, 100, 100, 100}, ForcedBets{}, 3);
  std::vector<std::uint8_t> order = {0, 1, 2, 3, 4, 5};
  tda::odd_chip_order(six, order);
  CHECK(order == std::vector<std::uint8_t>({4, 5, 0, 1, 2, 3}));
  struct Case {
    std::uint64_t pot;
    std::vector<std::uint8_t> sharers;
    std::vector<std::pair<std::uint8_t, std::uint64_t>> shares;
  };
  const Case cases[] = {
      {10, {0, 1, 2}, {{0, 4}, {1, 3}, {2, 3}}},
      {9, {0, 1, 2}, {{0, 3}, {1, 3}, {2, 3}}},
      {1, {1, 4}, {{4, 1}, {1, 0}}},
      {7, {2}, {{2, 7}}},
      {7, {}, {}},
  };
  for (const Case& c : cases) {
    SeatList<SeatShare> shares = six.tda_shares(c.pot, c.sharers);
    CHECK_EQ(shares.size(), c.shares.size());
    for (std::size_t i = 0; i < shares.size() && i < c.shares.size(); ++i)
      CHECK(shares[i].seat == c.shares[i].first && shares[i].chips == c.shares[i].second);
  }
  // Stud: the odd chip goes to the highest card of the best five, suits breaking rank ties.
  Table stud = table_with({100, 100}, ForcedBets{});
  stud.game_type = GameType::StudHi;
  stud.seats[0].cards = BoxedCards{cards("Kc Kd 9s 8s 5h 3c 2c").to_vec()};
  stud.seats[1].cards = BoxedCards{cards("Kh Ks 9c 8c 5d 3d 2d").to_vec()};
  std::vector<std::uint8_t> pair = {0, 1};
  tda::odd_chip_order(stud, pair);
  CHECK(pair == std::vector<std::uint8_t>({1, 0}));
  CHECK((tda::high_card_by_suit(Five{}) == std::pair<std::uint8_t, std::uint8_t>(0, 0)));
  // Only the best five count: an ace beside a full house of deuces does not; in razz the ace of
  // the low five counts as the highest card, the kings outside it not at all.
  struct StudCase {
    GameType type;
    const char* first;
    const char* second;
    std::vector<std::uint8_t> order;
  };
  const StudCase stud_cases[] = {
      {GameType::StudHi, "As 2c 2d 2h 3c 3d 4s", "Kc Kd Ks 5c 5d 6h 7h", {1, 0}},
      {GameType::Razz, "Ah 2c 3d 4s 6c Kd Qs", "2h 3c 4d 5s 7c Kh Qh", {0, 1}},
      {GameType::Razz, "2h 3c 4d 5s 7c Kh Qh", "Ah 2c 3d 4s 6c Kd Qs", {1, 0}},
  };
  for (const StudCase& c : stud_cases) {
    stud.game_type = c.type;
    stud.seats[0].cards = BoxedCards{cards(c.first).to_vec()};
    stud.seats[1].cards = BoxedCards{cards(c.second).to_vec()};
    std::vector<std::uint8_t> seats = {0, 1};
    tda::odd_chip_order(stud, seats);
    CHECK(seats == c.order);
    SeatList<SeatShare> shares = stud.tda_shares(3, seats);
    CHECK(shares[0].seat == c.order[0] && shares[0].chips == 2 && shares[1].chips == 1);
  }
}

}  // namespace

// The table keeps its reading of the seats from one operation to the next: every way of editing
// the seats from outside is seen by the next question and the next action.
void test_edits_between_operations() {
  Table table = table_with({1000, 1000, 1000, 1000}, ForcedBets{50, 100});
  CHECK(table.act_forced_bets().has_value());
  CHECK(table.act_call(3).has_value());
  CHECK_EQ(table.seat_to_act(), std::uint8_t{0});
  Seats before_folds = table.seats;

  table.seats[0].player.state = PlayerState{PlayerState::Fold};
  CHECK_EQ(table.seat_to_act(), std::uint8_t{1});
  CHECK_EQ(std::as_const(table).turn().count_active(), 3);
  for (Seat& seat : table.seats)
    if (seat.player.state == PlayerState(PlayerState::Blind, 50))
      seat.player.state = PlayerState{PlayerState::AllIn, 50};
  CHECK_EQ(table.seat_to_act(), std::uint8_t{2});
  CHECK(reading_is_current(table));
  CHECK(table.act_check(2).has_value());
  CHECK(table.turn().is_betting_complete());

  // Seats put back by assignment: seat 0 is to act again, and its call is read from them.
  table.seats = before_folds;
  CHECK(!table.turn().is_betting_complete());
  CHECK_EQ(table.seat_to_act(), std::uint8_t{0});
  CHECK(table.act_call(0).has_value());
  CHECK(reading_is_current(table));
  CHECK(table.log.back() == TableAction::action_to(1));

  // Seats moved out of the table leave it with none, and its reading says so.
  Seats taken = std::move(table.seats);
  CHECK_EQ(taken.size(), std::size_t{4});
  CHECK_EQ(table.turn().seat_count, 0u);

  // A player who sits down between the button and the street's first seat opens the betting: the
  // opening seat is found again when the occupied seats change, not kept from before.
  Table flop = table_with({1000, -1, 1000, 1000}, ForcedBets{50, 100});
  flop.phase = GamePhase::BettingFlop;
  CHECK_EQ(flop.seat_to_act(), std::uint8_t{2});
  flop.seats[1] = Seat::for_player(Player::with_chips("Late", 1000));
  CHECK_EQ(flop.seat_to_act(), std::uint8_t{1});
  CHECK_EQ(std::as_const(flop).seat_to_act(), std::uint8_t{1});
}

int main() {
  test_building();
  test_seat_order();
  test_limits();
  test_betting_complete_and_next();
  test_edits_between_operations();
  test_forced_bets();
  test_action_errors();
  test_fixed_limit_refusals();
  test_pot_limit_all_in();
  test_refusals_of_seats_without_play();
  test_all_in_raise_sizes();
  test_full_all_in_sets_the_next_raise();
  test_raise_over_a_short_bet();
  test_whole_stack_meets_the_upper_bounds();
  test_short_all_in_does_not_reopen();
  test_fold_and_streets();
  test_failed_close_it_out_keeps_the_chips();
  test_dealing();
  test_reset();
  test_stud_turn_order();
  test_evaluation_by_game_type();
  test_odd_chips();
  return finish();
}
