#pragma once
// Building tables and stacking their decks for the table tests.

#include <string>
#include <utility>
#include <vector>

#include "card/cards.hpp"
#include "casino/table.hpp"

namespace quorbind::testing {

// Seats for the stacks; a negative stack leaves that seat empty.
inline Seats seats_with(const std::vector<long long>& stacks) {
  std::vector<Seat> seats;
  for (std::size_t i = 0; i < stacks.size(); ++i) {
    if (stacks[i] < 0)
      seats.push_back(Seat::empty());
    else
      seats.push_back(Seat::for_player(
          Player::with_chips(std::string(1, 'P').append(std::to_string(i)), static_cast<std::uint64_t>(stacks[i]))));
  }
  return Seats{std::move(seats)};
}

inline Table table_with(const std::vector<long long>& stacks, ForcedBets forced, std::uint8_t button = 0) {
  Table table = *Table::from_seats(seats_with(stacks), forced);
  table.button = button;
  return table;
}

inline Cards cards(const std::string& text) { return text.empty() ? Cards{} : *Cards::from_str(text); }

// Orders the deck so that deal_cards_to_seats gives each seat its hand (two cards, "" for a seat
// that is dealt nothing) and the board deals give the five board cards; burns are the first
// unused cards of the deck order.
inline void stack_deck(Table& table, const std::vector<std::string>& hands, const std::string& board_text) {
  std::size_t n = table.seats.size();
  Cards used;
  for (const std::string& hand : hands) used.append(cards(hand));
  Cards board = cards(board_text);
  used.append(board);
  Cards spare = used.deck_minus();
  std::vector<Card> order;
  for (std::size_t pass = 0; pass < 2; ++pass)
    for (std::size_t k = 1; k <= n; ++k) {
      std::size_t seat = (table.button + k) % n;
      if (seat < hands.size() && !hands[seat].empty()) order.push_back(cards(hands[seat])[pass]);
    }
  std::size_t burn = 0;
  auto street = [&](std::size_t from, std::size_t count) {
    order.push_back(spare[burn++]);
    for (std::size_t i = from; i < from + count && i < board.size(); ++i) order.push_back(board[i]);
  };
  street(0, 3);
  street(3, 1);
  street(4, 1);
  table.deck = Cards::from(std::span<const Card>(order)).deck_primed();
}

// The kinds of the log entries from `from` on.
inline std::vector<TableAction::Kind> kinds_from(const Table& table, std::size_t from) {
  std::vector<TableAction::Kind> kinds;
  for (std::size_t i = from; i < table.log.size(); ++i) kinds.push_back(table.log[i].kind());
  return kinds;
}

// Whether the table's kept reading of the seats is what reading them afresh gives.
inline bool reading_is_current(Table& table) {
  const TurnSummary& kept = table.turn();
  TurnSummary fresh = TurnSummary::of(std::as_const(table.seats));
  auto sets = [](const TurnSummary& s) {
    return std::vector<std::uint64_t>{s.seat_count, s.top,       s.occupied, s.active, s.all_in,    s.may_take_turn,
                                      s.pending,    s.has_chips, s.no_bet,   s.bettor, s.under_top, s.aggressor};
  };
  return sets(kept) == sets(fresh);
}

}  // namespace quorbind::testing
