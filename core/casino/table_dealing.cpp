// Dealing hole cards and the board, mucking, and resetting the table after a hand.

#include <array>
#include <bit>
#include <utility>

#include "casino/table.hpp"

namespace quorbind {

namespace {

const Cards kSortedDeck = Cards::deck();

// The seat's first blank slot, or nothing.
Card* blank_slot(Seat& seat) {
  for (Card& card : seat.cards)
    if (card.is_blank()) return &card;
  return nullptr;
}

bool is_dealt_in(const Seat& seat) { return seat.is_occupied() && seat.player.state.is_in_hand(); }

// The seat's player ready for the next hand: YetToAct with nothing in play, or Out for an empty seat.
void ready_player(Seat& seat) {
  Player& player = seat.player;
  bool occupied = seat.is_occupied();
  player.state = PlayerState{occupied ? PlayerState::YetToAct : PlayerState::Out};
  if (occupied) player.chips_in_play = 0;
}

}  // namespace

Result<bool> Table::deal_card_to_seat_with_visibility(std::uint8_t seat, bool face_up) {
  if (deck.is_empty()) return QVError::NotEnoughCards;
  if (seat >= seats.size()) return QVError::InvalidSeatNumber;
  Card* slot = blank_slot(seats[seat]);
  if (slot == nullptr) return QVError::NoBlankSlots;
  return place_card(seat, slot, *deck.take_first(), face_up);
}

bool Table::place_card(std::uint8_t seat, Card* slot, Card card, bool face_up) {
  Seat& s = seats[seat];
  record(TableAction::dealt, seat, card_mask_bit(card));
  *slot = card;
  s.dealt.push_back(DealtCard{card, face_up});
  return !s.has_blank_slot();
}

Result<Ok> Table::deal_cards_to_seats() {
  std::size_t n = seats.size();
  std::size_t per_seat = hole_card_slots(game_type);
  std::size_t count = n * per_seat;
  record(TableAction::dealing_x_cards, n > 255 || count > 255 ? 0 : static_cast<std::uint8_t>(count));
  // Cards dealt face down change nothing the table's reading of the seats holds, so a reading
  // that was up to date before the deal still is after it.
  bool reading_kept = !seats.edited();
  Result<Ok> dealt = Ok{};
  if (!deal_to_blank_seats(per_seat)) dealt = deal_in_turn(per_seat);
  if (reading_kept) seats.mark_read();
  if (!dealt) return dealt;
  phase = GamePhase::DealHoleCards;
  record(TableAction::DealtPlayers);
  return Ok{};
}

bool Table::deal_to_blank_seats(std::size_t per_seat) {
  const Seats& now = seats;
  std::size_t n = now.size();
  if (n > kMaxTableSeats) return false;
  std::array<std::uint8_t, kMaxTableSeats> dealt_in;
  std::size_t players = 0;
  for (std::size_t k = 1, i = after_button(n); k <= n; ++k, i = i + 1 == n ? 0 : i + 1) {
    const Seat& seat = now[i];
    if (!is_dealt_in(seat)) continue;
    if (seat.cards.size() < per_seat || seat.has_cards()) return false;
    dealt_in[players++] = static_cast<std::uint8_t>(i);
  }
  std::size_t cards = players * per_seat;
  if (deck.size() < cards) return false;
  if (players == 0) return true;
  // Nothing can fail now: each pass fills the next slot of every seat dealt in.
  const Card* next = deck.begin();
  std::uint64_t taken = 0;
  Seat* first_seat = &seats[0];
  for (std::size_t pass = 0; pass < per_seat; ++pass) {
    for (std::size_t j = 0; j < players; ++j) {
      std::uint8_t number = dealt_in[j];
      Seat& seat = first_seat[number];
      Card card = *next++;
      std::uint64_t bit = Cards::member_bit(card);
      taken |= bit;
      record(TableAction::dealt, number, bit);
      seat.cards[pass] = card;
      seat.dealt.push_back(DealtCard{card, false});
    }
  }
  deck.remove_front(cards, Bard{taken});
  return true;
}

Result<Ok> Table::deal_in_turn(std::size_t per_seat) {
  std::size_t n = seats.size();
  // The cards go out from the top of the deck in order; they leave the deck together at the end
  // (or at a failure), as if each had been taken on its own.
  const Card* next = deck.begin();
  const Card* last = deck.end();
  auto leave_deck = [&] { deck.remove_front(static_cast<std::size_t>(next - deck.begin())); };
  for (std::size_t pass = 0; pass < per_seat; ++pass) {
    for (std::size_t k = 1, i = after_button(n); k <= n; ++k, i = i + 1 == n ? 0 : i + 1) {
      Seat& seat = seats[i];
      if (!is_dealt_in(seat)) continue;
      Card* slot = next != last ? blank_slot(seat) : nullptr;
      if (slot == nullptr) {
        QVError failure = next != last ? QVError::NoBlankSlots : QVError::NotEnoughCards;
        leave_deck();
        return failure;
      }
      Card card = *next++;
      record(TableAction::dealt, static_cast<std::uint8_t>(i), card_mask_bit(card));
      *slot = card;
      seat.dealt.push_back(DealtCard{card, false});
    }
  }
  leave_deck();
  return Ok{};
}

Result<std::uint64_t> Table::burn_and_deal_board(std::size_t count) {
  if (deck.size() < count + 1) {
    if (deck.is_empty()) return QVError::NotEnoughCards;
    muck.insert(*deck.take_first());
    return QVError::NotEnoughCards;
  }
  // The burn card and the street's cards leave the deck together.
  std::array<Card, 4> top{};
  std::uint64_t taken = 0;
  for (std::size_t i = 0; i <= count; ++i) {
    top[i] = deck[i];
    taken |= Cards::member_bit(top[i]);
  }
  deck.remove_front(count + 1, Bard{taken});
  muck.insert(top[0]);
  for (std::size_t i = 1; i <= count; ++i) board.insert(top[i]);
  return taken & ~Cards::member_bit(top[0]);
}

Result<Ok> Table::deal_flop() {
  phase = GamePhase::DealFlop;
  if (Result<std::uint64_t> dealt = burn_and_deal_board(3); !dealt) return dealt.error();
  record(TableAction::dealt_flop, board.bard().bits);
  return Ok{};
}

Result<Ok> Table::deal_street_card(GamePhase street, TableAction (*entry)(std::uint64_t)) {
  phase = street;
  Result<std::uint64_t> dealt = burn_and_deal_board(1);
  if (!dealt) return dealt.error();
  record(entry, *dealt);
  return Ok{};
}

Result<Ok> Table::deal_turn() { return deal_street_card(GamePhase::DealTurn, &TableAction::dealt_turn); }

Result<Ok> Table::deal_river() { return deal_street_card(GamePhase::DealRiver, &TableAction::dealt_river); }

// Inline: the reset takes every seat's cards each hand, and a call costs about as much as the work.
inline std::uint64_t Table::take_seat_cards(std::size_t seat, Cards* into) {
  // A seat of blank slots logs nothing and keeps its slots as they are.
  if (!std::as_const(seats)[seat].has_cards()) return 0;
  Seat& s = seats[seat];
  std::uint64_t mask = 0;
  for (Card& card : s.cards) {
    if (into != nullptr) into->insert(card);
    mask |= card_mask_bit(card);
    card = Card{};
  }
  auto number = static_cast<std::uint8_t>(seat);
  record(TableAction::muck_player_cards, number, mask);
  record(TableAction::take_player_cards, number, mask);
  s.dealt.clear();
  return mask;
}

void Table::player_mucks_cards(std::size_t seat) {
  if (seat >= seats.size()) {
    record(TableAction::InvalidAction);
    return;
  }
  take_seat_cards(seat, &muck);
}

void Table::reset() {
  record(TableAction::ResetTable);
  // Every card off the deck comes back: the seats', the board's and the muck's.
  std::uint64_t returned = muck.bard().bits | board.bard().bits;
  std::size_t n = seats.size();
  if (n <= 64) {
    // Which seats still hold cards follows the hand's random play, so no branch asks it seat by
    // seat: one round readies the players and marks the seats holding cards in a set, counted
    // from the seat after the button, and only the seats in it are visited to take their cards.
    auto seat_at = seats.begin();
    std::array<std::uint8_t, 64> number_at;
    std::uint64_t holding = 0;
    for (std::size_t k = 0, i = after_button(n); k < n; ++k, i = i + 1 == n ? 0 : i + 1) {
      Seat& seat = seat_at[static_cast<std::ptrdiff_t>(i)];
      std::uint32_t held = 0;
      for (const Card *slot = std::as_const(seat.cards).cards.data(), *end = slot + seat.cards.size(); slot != end;
           ++slot) {
        asm("" : "+r"(slot));  // a seat has a slot or two: keeps the compiler from vectorizing the loop
        held |= slot->word;
      }
      holding |= std::uint64_t{held != 0} << k;
      number_at[k] = static_cast<std::uint8_t>(i);
      ready_player(seat);
    }
    for (; holding != 0; holding &= holding - 1)
      returned |= take_seat_cards(number_at[static_cast<std::size_t>(std::countr_zero(holding))], nullptr);
  } else {
    bool takes_seat_cards = n <= 255;
    for (std::size_t k = 1, i = after_button(n); k <= n; ++k, i = i + 1 == n ? 0 : i + 1) {
      if (takes_seat_cards) returned |= take_seat_cards(i, nullptr);
      ready_player(seats[i]);
    }
  }
  record(TableAction::muck_cards, board.bard().bits);
  board.clear();
  muck.clear();
  // The deck is sorted to the deck order; a complete one is the fresh deck.
  Bard all{deck.bard().bits | returned};
  deck = all == Bard::ALL ? kSortedDeck : Cards::from(all);
  std::size_t cards = deck.size();
  record(cards == 52  ? TableAction::DeckPassesAudit
         : cards < 52 ? TableAction::NotEnoughCards
                      : TableAction::TooManyCards);
  raises_this_street = 0;
  street_bet = 0;
  last_raise = 0;
  pot = 0;
  blind_shortfall = 0;
  phase = GamePhase::NewHand;
}

}  // namespace quorbind
