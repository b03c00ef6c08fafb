// Dealing the hole cards when it cannot finish: the deck runs out, or a seat has no blank slot.
// The cards dealt before the failure stay with their seats and leave the deck; the deal goes on
// from wherever the deck's first card is.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "check.hpp"
#include "table_support.hpp"

using namespace quorbind;
using namespace quorbind::testing;

namespace {

struct DealCase {
  const char* name;
  std::string deck;
  std::vector<std::string> held;  // cards already in each seat's slots, first slots first
  std::size_t taken_before;       // cards taken from the deck's front before the deal
  std::optional<QVError::Kind> error;
  std::vector<std::string> logged;  // the log entries of the deal
  std::string deck_after;
  std::vector<std::string> seats_after;
  std::optional<std::size_t> one_slot_seat = std::nullopt;  // a seat with a single slot
};

// Three seats, button 0: the deal goes to seats 1, 2, 0, twice round.
const std::vector<DealCase> kCases = {
    {"complete after cards left the front",
     "9h As Ks Qs Js Ts 9s 8s",
     {"", "", ""},
     1,
     std::nullopt,
     {"Dealing out 6 cards", "Seat 1 is dealt A♠", "Seat 2 is dealt K♠", "Seat 0 is dealt Q♠", "Seat 1 is dealt J♠",
      "Seat 2 is dealt T♠", "Seat 0 is dealt 9♠", "Dealt Players"},
     "8♠",
     {"Q♠ 9♠", "A♠ J♠", "K♠ T♠"}},
    {"the deck runs out in the second round",
     "As Ks Qs Js",
     {"", "", ""},
     0,
     QVError::NotEnoughCards,
     {"Dealing out 6 cards", "Seat 1 is dealt A♠", "Seat 2 is dealt K♠", "Seat 0 is dealt Q♠", "Seat 1 is dealt J♠"},
     "",
     {"Q♠ __", "A♠ J♠", "K♠ __"}},
    {"a full seat stops the first round",
     "As Ks Qs Js Ts",
     {"", "", "2c 3c"},
     0,
     QVError::NoBlankSlots,
     {"Dealing out 6 cards", "Seat 1 is dealt A♠"},
     "K♠ Q♠ J♠ T♠",
     {"__ __", "A♠ __", "2♣ 3♣"}},
    {"a seat holding one card fills up in the first round",
     "As Ks Qs Js Ts 9s",
     {"2c", "", ""},
     0,
     QVError::NoBlankSlots,
     {"Dealing out 6 cards", "Seat 1 is dealt A♠", "Seat 2 is dealt K♠", "Seat 0 is dealt Q♠", "Seat 1 is dealt J♠",
      "Seat 2 is dealt T♠"},
     "9♠",
     {"2♣ Q♠", "A♠ J♠", "K♠ T♠"}},
    {"an empty deck is reported before a full seat",
     "As",
     {"", "2c 3c", ""},
     1,
     QVError::NotEnoughCards,
     {"Dealing out 6 cards"},
     "",
     {"__ __", "2♣ 3♣", "__ __"}},
    {"a seat of one blank slot stops the second round",
     "As Ks Qs Js Ts",
     {"", "", ""},
     0,
     QVError::NoBlankSlots,
     {"Dealing out 6 cards", "Seat 1 is dealt A♠", "Seat 2 is dealt K♠", "Seat 0 is dealt Q♠", "Seat 1 is dealt J♠"},
     "T♠",
     {"Q♠ __", "A♠ J♠", "K♠"},
     2},
};

void deals_that_stop_keep_what_was_dealt() {
  for (const DealCase& c : kCases) {
    Table table = table_with({100, 100, 100}, ForcedBets{});
    if (c.one_slot_seat) table.seats[*c.one_slot_seat].cards = BoxedCards::blanks(1);
    for (std::size_t seat = 0; seat < c.held.size(); ++seat) {
      Cards held = cards(c.held[seat]);
      for (std::size_t slot = 0; slot < held.size(); ++slot) table.seats[seat].cards[slot] = held[slot];
    }
    table.deck = cards(c.deck);
    for (std::size_t i = 0; i < c.taken_before; ++i) (void)table.deck.take_first();
    std::size_t at = table.log.size();
    int failed_before = quorbind::testing::failed;
    Result<Ok> dealt = table.deal_cards_to_seats();
    CHECK(dealt.has_value() == !c.error.has_value());
    if (c.error) CHECK(!dealt && dealt.error().kind() == *c.error);
    std::vector<std::string> logged;
    for (std::size_t i = at; i < table.log.size(); ++i) logged.push_back(table.log[i].display());
    CHECK(logged == c.logged);
    CHECK_TEXT(table.deck.to_string(), c.deck_after);
    CHECK(table.deck.bard() == cards(c.deck_after).bard());
    for (std::size_t seat = 0; seat < 3; ++seat) {
      CHECK_TEXT(table.seats[seat].cards.to_string(), c.seats_after[seat]);
      // The dealt list holds the cards this deal gave the seat, face down.
      Cards before = cards(c.held[seat]);
      std::vector<DealtCard> expected;
      for (Card card : table.seats[seat].cards)
        if (card.is_dealt() && !before.contains(card)) expected.push_back(DealtCard{card, false});
      CHECK(table.seats[seat].dealt == expected);
    }
    CHECK(table.phase == (c.error ? GamePhase::NewHand : GamePhase::DealHoleCards));
    if (quorbind::testing::failed != failed_before) std::printf("  in case: %s\n", c.name);
  }
}

// The table keeps its reading of the seats through a deal of face-down cards, and a reading that
// was out of date before the deal is still read again: a copy, which reads its seats anew, must
// find the same seats to act and log the same hand.
void a_deal_keeps_the_tables_reading_only_when_current() {
  for (bool edit_before_deal : {false, true}) {
    Table table = table_with({100, 100, 100, 100}, ForcedBets{5, 10});
    CHECK(table.act_forced_bets().has_value());
    CHECK(!table.seats.edited());
    if (edit_before_deal) table.seats[3].player.state = PlayerState{PlayerState::Fold};  // seat 3 was to act
    CHECK(table.deal_cards_to_seats().has_value());
    CHECK(table.seats.edited() == edit_before_deal);
    Table fresh = table;
    CHECK(fresh.seats.edited());
    for (int step = 0; step < 4; ++step) {
      std::uint8_t seat = table.seat_to_act();
      CHECK_EQ(seat, fresh.seat_to_act());
      Result<std::uint64_t> kept = step == 1 ? table.act_raise(seat, 30) : table.act_call(seat);
      Result<std::uint64_t> read = step == 1 ? fresh.act_raise(seat, 30) : fresh.act_call(seat);
      CHECK(kept.has_value() == read.has_value() && (!kept || *kept == *read));
    }
    CHECK(table.log == fresh.log);
  }
}

}  // namespace

int main() {
  deals_that_stop_keep_what_was_dealt();
  a_deal_keeps_the_tables_reading_only_when_current();
  return quorbind::testing::finish();
}
