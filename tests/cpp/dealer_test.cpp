// The dealer: refusals and their texts, whole hands with rigged cards, and the faults it guards
// against (all-in seats kept out of a new street's action, a failed start leaving chips in place,
// no readying or seating during a hand).

#include "casino/dealer/dealer.hpp"

#include <string>
#include <utility>
#include <vector>

#include "check.hpp"
#include "table_support.hpp"
#include "util/internal_failure.hpp"

using namespace quorbind;
using namespace quorbind::testing;

namespace {

// A dealer of `seats` seats with a player of each stack at the seat of its index (-1: empty).
Dealer dealer_with(const std::vector<long long>& stacks, ForcedBets forced) {
  Dealer dealer = Dealer::create(forced, static_cast<std::uint8_t>(stacks.size()));
  for (std::size_t i = 0; i < stacks.size(); ++i) {
    if (stacks[i] < 0) continue;
    std::string handle = "P";
    handle += std::to_string(i);
    Player p = Player::with_chips(std::move(handle), static_cast<std::uint64_t>(stacks[i]));
    CHECK(dealer.seat_player_at(p, static_cast<std::uint8_t>(i)).has_value());
  }
  return dealer;
}

// Replaces the dealt hole cards with `hands` and orders the deck so that the board deals give
// `board` (a spare card burned before each street). Every card stays on the table.
void rig(Table& table, const std::vector<std::string>& hands, const std::string& board_text) {
  Cards used;
  for (std::size_t i = 0; i < hands.size(); ++i) {
    if (hands[i].empty()) continue;
    Cards hand = cards(hands[i]);
    used.append(hand);
    table.seats[i].cards.cards[0] = hand[0];
    table.seats[i].cards.cards[1] = hand[1];
  }
  Cards board = cards(board_text);
  used.append(board);
  Cards spare = used.deck_minus();
  std::vector<Card> order = {spare[0], board[0], board[1], board[2], spare[1], board[3], spare[2], board[4]};
  Cards deck = Cards::from(std::span<const Card>(order));
  for (Card card : spare)
    if (!deck.contains(card)) deck.insert(card);
  // The cards the deal gave out but the rigged hands replaced go back into the deck.
  Cards held;
  for (const Seat& seat : table.seats)
    for (Card card : seat.cards) held.insert(card);
  table.deck = Cards{};
  for (Card card : deck)
    if (!held.contains(card)) table.deck.insert(card);
}

template <class T>
std::string error_text(const DealerResult<T>& result) {
  return result ? "ok" : result.error().debug();
}

void test_texts() {
  CHECK_TEXT(DealerAction::bet(2, 100).debug(), "Bet { seat: 2, amount: 100 }");
  CHECK_TEXT(DealerAction::call(0).debug(), "Call { seat: 0 }");
  CHECK_TEXT(DealerAction::raise(1, 300).debug(), "Raise { seat: 1, amount: 300 }");
  CHECK_TEXT(DealerAction::ready(4).debug(), "Ready { seat: 4 }");
  CHECK_TEXT(DealerAction::event(DealerAction::DealHand).debug(), "DealHand");
  CHECK_TEXT(DealerAction::event(DealerAction::EndHand).debug(), "EndHand");
  CHECK_TEXT(DealerError::table(QVError::InvalidSeatNumber).debug(), "TableError(InvalidSeatNumber)");
  CHECK_TEXT(DealerError::table(QVError::chip_audit_failed(10, 9)).debug(),
             "TableError(ChipAuditFailed { expected: 10, actual: 9 })");
  CHECK_TEXT(DealerError::illegal(DealerAction::bet(2, 0), "Bet amount must be greater than zero").debug(),
             "IllegalAction { action: Bet { seat: 2, amount: 0 }, reason: \"Bet amount must be greater than zero\" }");
  CHECK_TEXT(
      DealerError::illegal(DealerAction::fold(0), "Seat 0 (say \"hi\" \\ now) is not in the hand").debug(),
      "IllegalAction { action: Fold { seat: 0 }, reason: \"Seat 0 (say \\\"hi\\\" \\\\ now) is not in the hand\" }");
  // Control characters in a handle are escaped as in any debug text.
  std::string handle = "a\tb\nc";
  handle += '\0';
  handle += "d\x01";
  handle += "e\x7f";
  CHECK_TEXT(DealerError::illegal(DealerAction::call(1), "Seat 1 (" + handle + ") is not in the hand").debug(),
             "IllegalAction { action: Call { seat: 1 }, reason: \"Seat 1 (a\\tb\\nc\\0d\\u{1}e\\u{7f}) is not in the "
             "hand\" }");
  CHECK_TEXT(DealerError{DealerError::PlayerIsTappedOut}.debug(), "PlayerIsTappedOut");
}

void test_seat_counts() {
  for (int count : {0, 11, 255}) {
    bool failed = false;
    try {
      (void)Dealer::create(ForcedBets{50, 100}, static_cast<std::uint8_t>(count));
    } catch (const InternalFailure& e) {
      failed = std::string(e.what()) == "seats must be 1\u201310";
    }
    CHECK(failed);
  }
  CHECK_EQ(Dealer::create(ForcedBets{50, 100}, 1).table.seats.size(), std::size_t{1});
  CHECK_EQ(Dealer::create(ForcedBets{50, 100}, 10).table.seats.size(), std::size_t{10});
}

void test_heads_up_showdown() {
  Dealer dealer = dealer_with({1000, 1000}, ForcedBets{50, 100});
  std::size_t mark = dealer.table.log.size();
  CHECK(dealer.start_hand().has_value());
  std::vector<TableAction::Kind> kinds = kinds_from(dealer.table, mark);
  CHECK(kinds.size() > 3 && kinds[0] == TableAction::ShuffleDeck && kinds[1] == TableAction::NewHand &&
        kinds[2] == TableAction::MoveButton);
  CHECK_EQ(dealer.table.log[mark + 2].seat().value_or(9), std::uint8_t{1});
  // Heads-up the button posts the small blind and acts first preflop.
  CHECK_EQ(dealer.table.seats[1].player.bet, std::uint64_t{50});
  CHECK_EQ(dealer.table.seats[0].player.bet, std::uint64_t{100});
  CHECK_EQ(dealer.next_to_act(), std::uint8_t{1});
  rig(dealer.table, {"As Ad", "Ks Kd"}, "2c 7h 9d Jc 3s");
  CHECK_TEXT(error_text(dealer.end_hand()), "IllegalAction { action: EndHand, reason: \"Hand is not over yet\" }");
  CHECK_TEXT(error_text(dealer.advance_street()),
             "IllegalAction { action: BringItIn, reason: \"Betting round is not complete\" }");
  CHECK(dealer.act(DealerAction::call(1)).has_value());
  CHECK(dealer.act(DealerAction::check(0)).has_value());
  for (int street = 0; street < 3; ++street) {
    CHECK(dealer.advance_street().has_value());
    CHECK(dealer.act(DealerAction::check(dealer.next_to_act())).has_value());
    CHECK(dealer.act(DealerAction::check(dealer.next_to_act())).has_value());
  }
  CHECK_TEXT(dealer.table.board.to_string(), "2♣ 7♥ 9♦ J♣ 3♠");
  DealerResult<Winnings> paid = dealer.end_hand();
  CHECK(paid.has_value());
  CHECK(!dealer.hand_in_progress);
  CHECK_EQ(paid.value().size(), std::size_t{1});
  CHECK_EQ(paid.value().first().equity.chips, std::uint64_t{200});
  CHECK(paid.value().first().equity.seats.contains(0));
  CHECK_EQ(*dealer.chips_at(0), std::uint64_t{1100});
  CHECK_EQ(*dealer.chips_at(1), std::uint64_t{900});
  // The next hand moves the button back to seat 0.
  mark = dealer.table.log.size();
  CHECK(dealer.start_hand().has_value());
  CHECK_EQ(dealer.table.button, std::uint8_t{0});
}

// Three players all in for different amounts: the short stack can win only the main pot; the two
// others tie for the side pot and split it, the odd chip to the first seat left of the button.
void test_side_pot_and_split() {
  Dealer dealer = dealer_with({100, 301, 301}, ForcedBets{1, 2});
  CHECK(dealer.start_hand().has_value());
  CHECK_EQ(dealer.table.button, std::uint8_t{1});
  rig(dealer.table, {"As Ad", "Kh Qh", "Kd Qd"}, "Ac Kc 2s 7h 9c");
  // Seat 0 holds trip aces and wins the main pot; seats 1 and 2 tie with two pair for the rest.
  CHECK(dealer.act(DealerAction::all_in(dealer.next_to_act())).has_value());
  CHECK(dealer.act(DealerAction::all_in(dealer.next_to_act())).has_value());
  CHECK(dealer.act(DealerAction::all_in(dealer.next_to_act())).has_value());
  for (int street = 0; street < 3; ++street) CHECK(dealer.advance_street().has_value());
  DealerResult<Winnings> paid = dealer.end_hand();
  CHECK(paid.has_value());
  CHECK_EQ(*dealer.chips_at(0), std::uint64_t{300});
  CHECK_EQ(*dealer.chips_at(1) + *dealer.chips_at(2), std::uint64_t{402});
  // The side pot of 402 splits evenly.
  CHECK_EQ(*dealer.chips_at(1), std::uint64_t{201});
  CHECK_EQ(*dealer.chips_at(2), std::uint64_t{201});
}

// A board that plays for everyone splits the pot; the odd chip of the folded small blind goes to
// the first sharer clockwise from the seat left of the button.
void test_odd_chip() {
  Dealer dealer = dealer_with({1000, 1000, 1000}, ForcedBets{5, 10});
  CHECK(dealer.start_hand().has_value());  // button 1, small blind 2, big blind 0
  rig(dealer.table, {"2c 3d", "2d 3c", "4h 5h"}, "As Ks Qs Js Ts");
  CHECK(dealer.act(DealerAction::call(1)).has_value());
  CHECK(dealer.act(DealerAction::fold(2)).has_value());
  CHECK(dealer.act(DealerAction::check(0)).has_value());
  for (int street = 0; street < 3; ++street) {
    CHECK(dealer.advance_street().has_value());
    CHECK(dealer.act(DealerAction::check(0)).has_value());
    CHECK(dealer.act(DealerAction::check(1)).has_value());
  }
  DealerResult<Winnings> paid = dealer.end_hand();
  CHECK(paid.has_value() && paid.value().size() == 2);
  CHECK_EQ(*dealer.chips_at(0), std::uint64_t{1003});
  CHECK_EQ(*dealer.chips_at(1), std::uint64_t{1002});
  CHECK_EQ(*dealer.chips_at(2), std::uint64_t{995});
}

// An all-in seat keeps its state on the later streets: the betting is complete at once and the
// hand runs out to a showdown that pays the all-in seat what it is entitled to.
void test_all_in_seat_stays_out_of_later_streets() {
  Dealer dealer = dealer_with({500, 200, 1000}, ForcedBets{5, 10});
  CHECK(dealer.start_hand().has_value());
  rig(dealer.table, {"7c 2d", "As Ah", "Kd Qd"}, "Ac 8h 3s 4d 9c");
  // Button 1, small blind 2, big blind 0: seat 1 acts first and goes all in.
  CHECK_EQ(dealer.table.button, std::uint8_t{1});
  CHECK(dealer.act(DealerAction::all_in(1)).has_value());
  CHECK(dealer.act(DealerAction::call(2)).has_value());
  CHECK(dealer.act(DealerAction::fold(0)).has_value());
  CHECK(dealer.advance_street().has_value());  // flop
  CHECK(dealer.table.seats[1].player.state.is_all_in());
  // The lone seat with chips still acts on each street; the all-in seat never blocks it.
  CHECK_EQ(dealer.next_to_act(), std::uint8_t{2});
  CHECK(dealer.act(DealerAction::check(2)).has_value());
  CHECK(dealer.advance_street().has_value());  // turn
  CHECK(dealer.act(DealerAction::check(2)).has_value());
  CHECK(dealer.advance_street().has_value());  // river
  CHECK(dealer.table.seats[1].player.state.is_all_in());
  CHECK(dealer.act(DealerAction::check(2)).has_value());
  DealerResult<Winnings> paid = dealer.end_hand();
  CHECK(paid.has_value());
  CHECK_EQ(*dealer.chips_at(1), std::uint64_t{410});  // 200 + 200 + seat 0's big blind
}

void test_failed_start_keeps_chips() {
  // Seat 1 has no chips; the button lands on seat 2, so the big blind falls on seat 1.
  Dealer dealer = dealer_with({1000, 0, 1000}, ForcedBets{50, 100});
  std::uint64_t pot = dealer.table.pot;
  DealerResult<Ok> started = dealer.start_hand();
  CHECK_TEXT(error_text(started), "TableError(InsufficientChips)");
  CHECK(!dealer.hand_in_progress);
  CHECK_EQ(*dealer.chips_at(0), std::uint64_t{1000});
  CHECK_EQ(*dealer.chips_at(2), std::uint64_t{1000});
  CHECK_EQ(dealer.table.pot, pot);
  for (const Seat& seat : dealer.table.seats) {
    CHECK_EQ(seat.player.bet, std::uint64_t{0});
    CHECK_EQ(seat.player.chips_in_play, std::uint64_t{0});
    CHECK(!seat.has_cards());
  }
  CHECK_EQ(dealer.table.deck.size(), std::size_t{52});
  // After the seat is removed the table plays with the chips it had.
  CHECK(dealer.remove_player(1).has_value());
  CHECK(dealer.start_hand().has_value());
  CHECK_EQ(dealer.table.chips_at_start, std::uint64_t{2000});
}

void test_no_ready_or_seating_during_a_hand() {
  Dealer dealer = dealer_with({1000, 1000, -1}, ForcedBets{50, 100});
  CHECK(dealer.start_hand().has_value());
  CHECK(dealer.act(DealerAction::fold(dealer.next_to_act())).has_value());
  std::uint8_t folded = dealer.table.seats[0].player.state.is_folded() ? 0 : 1;
  CHECK_TEXT(error_text(dealer.act(DealerAction::ready(folded))), "HandInProgress");
  CHECK(dealer.table.seats[folded].player.state.is_folded());
  Player newcomer = Player::with_chips("N", 700);
  Uuid id = newcomer.id;
  DealerResult<std::uint8_t> seated = dealer.seat_player(newcomer);
  CHECK(!seated.has_value() && seated.error().kind() == DealerError::HandInProgress);
  CHECK_TEXT(error_text(dealer.seat_player_at(newcomer, 2)), "HandInProgress");
  CHECK(newcomer.handle == "N" && newcomer.chips == 700 && newcomer.id == id);
  CHECK(!dealer.table.seats[2].is_occupied());
  // The hand still ends and audits cleanly.
  CHECK(dealer.end_hand().has_value());
  CHECK_EQ(*dealer.chips_at(0) + *dealer.chips_at(1), std::uint64_t{2000});
  CHECK_EQ(*dealer.seat_player(newcomer), std::uint8_t{2});
  CHECK(newcomer.handle == "__taken__" && newcomer.chips == 0 && !(newcomer.id == id));
}

void test_refusals() {
  Dealer dealer = dealer_with({1000, 1000, -1}, ForcedBets{50, 100});
  CHECK_TEXT(error_text(dealer.act(DealerAction::call(0))), "HandNotStarted");
  CHECK_TEXT(error_text(dealer.act(DealerAction::ready(3))), "NoSuchSeat");
  CHECK_TEXT(error_text(dealer.act(DealerAction::ready(2))), "EmptySeat");
  CHECK_TEXT(error_text(dealer.act(DealerAction::ready(0))), "ok");
  CHECK_TEXT(error_text(dealer.act(DealerAction::ready(0))), "HandInProgress");
  Player full = Player::with_chips("F", 10);
  CHECK_TEXT(error_text(dealer.seat_player_at(full, 0)), "TableError(TableFull)");
  CHECK_TEXT(error_text(dealer.seat_player_at(full, 3)), "TableError(InvalidSeatNumber)");
  CHECK(full.handle == "F" && full.chips == 10);
  CHECK(dealer.start_hand().has_value());
  CHECK_TEXT(error_text(dealer.start_hand()),
             "IllegalAction { action: DealHand, reason: \"A hand is already in progress\" }");
  std::uint8_t first = dealer.next_to_act();
  CHECK_TEXT(error_text(dealer.act(DealerAction::bet(first, 0))),
             "IllegalAction { action: Bet { seat: " + std::to_string(first) +
                 ", amount: 0 }, reason: \"Bet amount must be greater than zero\" }");
  CHECK_TEXT(error_text(dealer.act(DealerAction::bet(first, 99))),
             "IllegalAction { action: Bet { seat: " + std::to_string(first) +
                 ", amount: 99 }, reason: \"Bet of 99 is less than the minimum bet (big blind 100)\" }");
  CHECK_TEXT(error_text(dealer.act(DealerAction::check(first))),
             "IllegalAction { action: Check { seat: " + std::to_string(first) +
                 " }, reason: \"Cannot check: there is an outstanding bet of 100\" }");
  CHECK_TEXT(error_text(dealer.act(DealerAction::raise(first, 100))),
             "IllegalAction { action: Raise { seat: " + std::to_string(first) +
                 ", amount: 100 }, reason: \"Raise amount 100 must be greater than the current bet 100\" }");
  CHECK_TEXT(error_text(dealer.act(DealerAction::raise(first, 150))),
             "IllegalAction { action: Raise { seat: " + std::to_string(first) +
                 ", amount: 150 }, reason: \"Insufficient increment Error\" }");
  CHECK_TEXT(error_text(dealer.act(DealerAction::call(5))),
             "IllegalAction { action: Call { seat: 5 }, reason: \"Seat 5 does not exist\" }");
  CHECK_TEXT(error_text(dealer.act(DealerAction::call(2))),
             "IllegalAction { action: Call { seat: 2 }, reason: \"Seat 2 is empty\" }");
  CHECK_TEXT(error_text(dealer.act(DealerAction::event(DealerAction::DealFlop))),
             "IllegalAction { action: DealFlop, reason: \"This is a dealer event, not a player action\" }");
  CHECK(dealer.act(DealerAction::fold(first)).has_value());
  CHECK_TEXT(error_text(dealer.act(DealerAction::call(first))), "HandAlreadyOver");
  CHECK_TEXT(error_text(dealer.act(DealerAction::ready(first))), "HandInProgress");
  CHECK(!dealer.remove_player(0).has_value());
  CHECK_EQ(dealer.remove_player(0).error().debug(),
           std::string("IllegalAction { action: Fold { seat: 0 }, reason: \"Cannot remove a player while a hand is "
                       "in progress\" }"));
  CHECK(dealer.end_hand().has_value());
  CHECK_TEXT(error_text(dealer.end_hand()), "HandNotStarted");
  CHECK_TEXT(error_text(dealer.advance_street()), "HandNotStarted");
  CHECK_EQ(dealer.remove_player(3).error().debug(), std::string("TableError(TableFull)"));
  DealerResult<Player> removed = dealer.remove_player(0);
  CHECK(removed.has_value() && removed.value().handle == "P0");
  CHECK(!dealer.table.seats[0].is_occupied());
  // Readying a folded or out seat with chips; a tapped-out seat is refused.
  Player broke = Player::with_chips("Z", 0);
  CHECK(dealer.seat_player_at(broke, 0).has_value());
  CHECK_TEXT(error_text(dealer.act(DealerAction::ready(0))), "PlayerIsTappedOut");
}

}  // namespace

int main() {
  test_texts();
  test_seat_counts();
  test_heads_up_showdown();
  test_side_pot_and_split();
  test_odd_chip();
  test_all_in_seat_stays_out_of_later_streets();
  test_failed_start_keeps_chips();
  test_no_ready_or_seating_during_a_hand();
  test_refusals();
  return finish();
}
