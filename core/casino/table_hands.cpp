// Hand evaluation by game type and the odd-chip rule.

#include <algorithm>

#include "arrays/four.hpp"
#include "arrays/hand_ranker.hpp"
#include "casino/table.hpp"
#include "games/omaha.hpp"
#include "games/razz/california.hpp"
#include "play/board.hpp"
#include "play/hole_cards.hpp"

namespace quorbind {

namespace {

// Also true for an empty seat, since all_of over an empty range is true; the later try_from step
// is what rejects a wrong card count.
bool all_dealt(const BoxedCards& cards) {
  return std::all_of(cards.begin(), cards.end(), [](Card c) { return c.is_dealt(); });
}

Cards card_set(const BoxedCards& cards) { return Cards::from(std::span<const Card>(cards.cards)); }

// The seat's two hold'em cards, higher first, when it holds exactly two different real cards.
std::optional<Two> holdem_hand(const Seat& seat) {
  if (seat.cards.size() != 2 || !all_dealt(seat.cards) || seat.cards[0] == seat.cards[1]) return std::nullopt;
  Result<Two> two = Two::make(seat.cards[0], seat.cards[1]);
  if (!two) return std::nullopt;
  return *two;
}

// Two different hole cards and a board of five others, in that order: the seven cards a seat's
// hold'em hand is read from, without building a card set.
std::optional<Seven> holdem_seven(const Seat& seat, const Cards& board) {
  if (seat.cards.size() != 2 || board.size() != 5) return std::nullopt;
  Card first = seat.cards[0];
  Card second = seat.cards[1];
  std::uint64_t one = Bard::from(first).bits;
  std::uint64_t other = Bard::from(second).bits;
  // A zero mask bit marks a card that is not real; equal bits, or any overlap with the board mask,
  // mean a repeated card. Each of these sends build_eval_for_seat to its card-set path instead.
  if (one == 0 || other == 0 || one == other || (board.bard().bits & (one | other)) != 0) return std::nullopt;
  return Seven{{first, second, board[0], board[1], board[2], board[3], board[4]}};
}

bool contends(const Seat& seat) { return seat.is_occupied() && seat.player.state.is_in_hand(); }

// The five board cards of a complete hold'em board, or the error that an incomplete one gives.
Result<Board> complete_board(const Cards& board) {
  // Parsing comes first so that a malformed board keeps its own error; a well-formed board short
  // of five, such as a three-card flop, becomes Incomplete.
  Result<Board> parsed = Board::try_from(board);
  if (!parsed) return parsed.error();
  if (board.size() != 5) return QVError::Incomplete;
  return parsed;
}

std::optional<Eval> omaha_eval(const Seat& seat, const Cards& board) {
  if (!all_dealt(seat.cards)) return std::nullopt;
  // If either parse fails, say on a four-card turn board, the seat gets nullopt and callers use an
  // invalid Eval{}.
  Result<Four> four = Four::try_from(card_set(seat.cards));
  Result<Five> five = Five::try_from(board);
  if (!four || !five) return std::nullopt;
  return OmahaHigh::best_eval(*four, *five);
}

}  // namespace

// Seat and board cards merge into one set, and Seven::try_from decides whether they make a
// seven-card hand.
Result<Seven> stud_showdown_seven(const Cards& board, std::span<const Card> seat_cards) {
  Cards cards = Cards::from(seat_cards);
  for (Card card : board) cards.insert(card);
  return Seven::try_from(cards);
}

// An out-of-range seat gives an invalid Eval{}. Razz ranks only the seat's own cards, as a low
// hand; every other game adds the board.
Eval Table::build_eval_for_seat(std::size_t seat) const {
  if (seat >= seats.size()) return Eval{};
  const Seat& s = seats[seat];
  switch (game_type) {
    case GameType::PLO:
      return omaha_eval(s, board).value_or(Eval{});
    case GameType::Razz: {
      if (!all_dealt(s.cards)) return Eval{};
      Result<Seven> seven = Seven::try_from(card_set(s.cards));
      return seven ? lowball_rank_and_hand(*seven) : Eval{};
    }
    default: {
      if (std::optional<Seven> seven = holdem_seven(s, board)) return hand_rank_and_hand(*seven);
      Cards cards = card_set(s.cards);
      cards.append(board);
      Result<Seven> seven = Seven::try_from(cards);
      return seven ? hand_rank_and_hand(*seven) : Eval{};
    }
  }
}

Result<CaseEval> Table::river_case_eval_for_variant() const {
  CaseEval result;
  result.evals.reserve(seats.size());
  switch (game_type) {
    case GameType::NoLimitHoldem:
    case GameType::LimitHoldem: {
      Result<Board> complete = complete_board(board);
      if (!complete) return complete.error();
      HoleCards hands;
      for (const Seat& seat : seats) {
        // Seats out of the hand, or with an unreadable pair, get Two::blank(), so entry i of hands
        // stays seat i.
        std::optional<Two> hand = contends(seat) ? holdem_hand(seat) : std::nullopt;
        hands.push(hand.value_or(Two::blank()));
      }
      return river_case_eval(hands, *complete);
    }
    case GameType::PLO: {
      if (board.size() < 5) return QVError::NotEnoughCards;
      if (board.size() > 5) return QVError::TooManyCards;
      for (const Seat& seat : seats)
        result.evals.push_back(contends(seat) ? omaha_eval(seat, board).value_or(Eval{}) : Eval{});
      return result;
    }
    case GameType::StudHi:
    case GameType::Razz: {
      for (const Seat& seat : seats) {
        // A seat out of the hand gets NotDealt, which leaves its Eval as the invalid default.
        Result<Seven> seven = contends(seat) ? stud_showdown_seven(board, seat.cards.cards) : QVError::NotDealt;
        Eval eval{};
        if (seven) eval = game_type == GameType::Razz ? lowball_rank_and_hand(*seven) : hand_rank_and_hand(*seven);
        result.evals.push_back(eval);
      }
      return result;
    }
  }
  // Any other game type returns no evals.
  return result;
}

SeatList<SeatShare> Table::tda_shares(std::uint64_t pot_chips, std::span<const std::uint8_t> sharers) const {
  SeatList<std::uint8_t> order;
  for (std::uint8_t seat : sharers) order.push_back(seat);
  // The sharers are copied because odd_chip_order sorts in place.
  if (order.size() >= 2) tda::odd_chip_order(*this, std::span<std::uint8_t>(order.begin(), order.size()));
  SeatList<SeatShare> shares;
  std::uint64_t n = order.size();
  for (std::size_t i = 0; i < order.size(); ++i) {
    // The first pot_chips % n seats in odd-chip order each take one extra chip: 10 chips among 3
    // seats give 4, 3, 3.
    std::uint64_t share = pot_chips / n + (i < pot_chips % n ? 1 : 0);
    shares.push_back(SeatShare{order[i], share});
  }
  return shares;
}

namespace tda {

// Stud puts first the seat whose evaluated hand holds the highest card, by rank then suit. Other
// games count clockwise from the seat left of the button: with 6 seats and button 2, seat 3 keys 0
// and the button keys 5. Ties keep the given order.
void odd_chip_order(const Table& table, std::span<std::uint8_t> seats) {
  if (is_stud_game(table.game_type)) {
    stable_insertion_sort(seats.data(), seats.data() + seats.size(), [&](std::uint8_t a, std::uint8_t b) {
      return high_card_by_suit(table.build_eval_for_seat(a).hand) >
             high_card_by_suit(table.build_eval_for_seat(b).hand);
    });
    return;
  }
  std::size_t n = table.seats.size();
  // With no seats, or more than a byte can number, n becomes 1, so every key is 0, the order stays
  // as given, and the modulo never divides by zero.
  if (n == 0 || n >= 256) n = 1;
  std::size_t left_of_button = table.button % n;
  auto key = [&](std::uint8_t seat) { return (seat + n - 1 - left_of_button) % n; };
  stable_insertion_sort(seats.data(), seats.data() + seats.size(),
                        [&](std::uint8_t a, std::uint8_t b) { return key(a) < key(b); });
}

// Undealt cards count as {0, 0}; std::max on the pairs compares rank before suit.
std::pair<std::uint8_t, std::uint8_t> high_card_by_suit(const Five& five) {
  std::pair<std::uint8_t, std::uint8_t> best{0, 0};
  for (Card card : five) {
    std::pair<std::uint8_t, std::uint8_t> key{0, 0};
    if (card.is_dealt()) key = {rank_value(card.rank()), suit_value(card.suit())};
    best = std::max(best, key);
  }
  return best;
}

}  // namespace tda

}  // namespace quorbind
