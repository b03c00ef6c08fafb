#pragma once
// Table: the simulated poker table. It owns its seats, deck, board, muck and event log, and runs
// a hand through its operations in this order: act_forced_bets, deal_cards_to_seats, player
// actions (act_*) in the order seat_to_act gives, bring_it_in and a board deal between streets,
// and end_hand after the river, which pays the pots, resets the table and audits the chips.
//
// Every table built by from_seats is a No Limit Hold'em table; the fields game_type, structure,
// small_bet and big_bet select the other game types' rules (fixed limit, pot limit, stud).
// A table holds at most kMaxTableSeats seats. Nothing here allocates per action once the log has
// room; every card stays on the table (deck, a seat's slots, board or muck).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "analysis/case_eval.hpp"
#include "analysis/eval.hpp"
#include "arrays/five.hpp"
#include "arrays/seven.hpp"
#include "card/cards.hpp"
#include "casino/forced_bets.hpp"
#include "casino/pot_win.hpp"
#include "casino/seat_list.hpp"
#include "casino/seats.hpp"
#include "casino/table_action.hpp"
#include "casino/table_equity.hpp"
#include "casino/turn_summary.hpp"
#include "casino/uuid.hpp"
#include "games/game_phase.hpp"
#include "games/game_type.hpp"
#include "result.hpp"

namespace quorbind {

// One sharer's part of a pot.
struct SeatShare {
  std::uint8_t seat = 0;
  std::uint64_t chips = 0;

  friend constexpr bool operator==(const SeatShare&, const SeatShare&) = default;
};

class Table {
 public:
  std::string name;
  Seats seats;
  Cards deck;   // the undealt cards; always drawn from the front
  Cards board;  // the community cards in dealing order
  Cards muck;   // burned and mucked cards
  std::vector<TableAction> log;
  BettingStructure structure = BettingStructure::NoLimit;
  std::uint8_t raise_cap = 3;  // fixed-limit raises per street
  std::uint64_t small_bet = 0;
  std::uint64_t big_bet = 0;
  Uuid id{};
  ForcedBets forced{};
  std::uint64_t pot = 0;
  std::uint64_t street_bet = 0;       // the bet a seat must match on this street
  std::uint64_t last_raise = 0;       // the last full raise on this street
  std::uint64_t chips_at_start = 0;   // the table's chips when built, then when the forced bets were posted
  std::uint64_t blind_shortfall = 0;  // blind chips of this hand that were not posted
  GameType game_type = GameType::NoLimitHoldem;
  GamePhase phase = GamePhase::NewHand;
  std::uint8_t button = 0;
  std::uint8_t raises_this_street = 0;

  // ---- building and seat order ------------------------------------------------------------

  // A No Limit Hold'em table in phase NewHand, button 0, with a fresh id and a full deck less the
  // cards the seats already hold. Logs TableOpen, then PlayerSeated (and Dealt for a seat holding
  // cards) per occupied seat. More than kMaxTableSeats seats give TooManyPlayers, and seats whose
  // chips add up beyond count (chip_total) give TableFull: no table is built that cannot play.
  static Result<Table> from_seats(Seats seats, ForcedBets forced);

  // The nth occupied seat clockwise after `start` (nth counted from 1, wrapping around).
  static std::uint8_t next_occupied_seat_after(const Seats& seats, std::uint8_t start, std::uint64_t nth);
  // The seats that post the blinds for the current button; the small-blind seat may be empty (a
  // dead small blind) with three or more players.
  std::uint8_t determine_small_blind() const;
  std::uint8_t determine_big_blind() const;

  // ---- limits and turn order --------------------------------------------------------------

  std::uint64_t min_raise() const;
  // The smallest total a bet or raise may reach now.
  std::uint64_t smallest_raise_to() const;
  // The largest total bet the seat may make; 0 past the seats.
  std::uint64_t max_raise_for(std::size_t seat) const;
  // (smallest, largest) raise-to of the seat, or nothing when it may not raise.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> raise_bounds(std::size_t seat) const;
  // The seat that opens the betting of the current street (it may be unable to act).
  std::uint8_t first_to_act_this_street() const;
  // The seat that must act now: next_to_act from the opening seat, or the opening seat itself.
  std::uint8_t seat_to_act() const;
  // The same; a table that may change keeps it until its seats, button, phase or game change.
  std::uint8_t seat_to_act() {
    read_seats();
    if (!to_act_is_current()) find_seat_to_act();
    return to_act_.seat;
  }
  // The same from a reading of the seats as they are now, for a caller that also asks it whether
  // the betting is complete.
  std::uint8_t seat_to_act(const TurnSummary& seats_now) const;
  // The seats read as they are now: the table's own reading, kept from operation to operation,
  // unless the seats were edited since. A table that may change keeps a new reading.
  TurnSummary turn() const { return seats.edited() ? TurnSummary::of(seats) : turn_; }
  const TurnSummary& turn() { return read_seats(); }
  // The seat whose face-up cards are best (stud), or nothing when no seat shows a card.
  std::optional<std::uint8_t> best_visible_hand_seat(bool lowball) const;
  // The strength of face-up card values (2..14, ace 1 for lowball) sorted descending.
  static std::uint64_t visible_strength(std::span<const std::uint8_t> values);

  // ---- forced bets and player actions -----------------------------------------------------

  // Records chips_at_start, posts the antes and (flop games) the blinds; phase ForcedBets. Chips
  // beyond count (chip_total) give TableFull with nothing changed.
  Result<Ok> act_forced_bets();
  // Each returns: fold, the bet that went into the pot; check, the seat's chips; call, the chips
  // added; bet and raise (to a total), the chips left; all in, the seat's total bet.
  Result<std::uint64_t> act_fold(std::uint8_t seat);
  Result<std::uint64_t> act_check(std::uint8_t seat);
  Result<std::uint64_t> act_call(std::uint8_t seat);
  Result<std::uint64_t> act_bet(std::uint8_t seat, std::uint64_t total);
  Result<std::uint64_t> act_raise(std::uint8_t seat, std::uint64_t total);
  Result<std::uint64_t> act_all_in(std::uint8_t seat);
  // Collects the street's bets into the pot; returns the pot.
  Result<std::uint64_t> bring_it_in();
  // Collects the last street's bets and marks the seats that bet for the showdown; returns the pot.
  Result<std::uint64_t> close_it_out();

  // ---- dealing ----------------------------------------------------------------------------

  Result<Ok> deal_cards_to_seats();
  // Deals the deck's first card to the seat's first blank slot; returns whether no blank slot is left.
  Result<bool> deal_card_to_seat_with_visibility(std::uint8_t seat, bool face_up);
  Result<Ok> deal_flop();
  Result<Ok> deal_turn();
  Result<Ok> deal_river();
  void player_mucks_cards(std::size_t seat);
  // Every card back in the deck in deck order, seats ready, pot and street state cleared.
  void reset();

  // ---- showdown ---------------------------------------------------------------------------

  // Pays the hand, resets the table and audits the chips.
  Result<Winnings> end_hand();
  // Pays a hand of several pots by contribution layers; leaves the table un-reset.
  Result<Winnings> showdown_multiway();
  // Every seat's evaluation at the river, in seat order.
  Result<CaseEval> river_case_eval_for_variant() const;
  // The seat's best hand; the invalid evaluation when it has no complete hand.
  Eval build_eval_for_seat(std::size_t seat) const;
  // The pot divided among the sharers in odd-chip order, the odd chips one each to the first.
  SeatList<SeatShare> tda_shares(std::uint64_t pot, std::span<const std::uint8_t> sharers) const;

  // ---- chips ------------------------------------------------------------------------------

  // The table's chips: every occupied seat's stack and bet, and the pot. TableFull when they add
  // up to more than 2^64 - 1, more than the table can count: every chip amount it keeps (stacks,
  // bets, pot, the audit's count) fits as long as the whole does. A table from_seats builds holds
  // chips that fit, and play only moves them; a hand's start counts again for a table whose
  // fields were set directly.
  Result<std::uint64_t> chip_total() const;
  // The same with the chips of a player about to be seated.
  Result<std::uint64_t> chip_total_with(const Player& newcomer) const;
  // The chip audit: the table's chips against chips_at_start. A difference is logged as
  // ChipAuditFailed and returned as that error.
  Result<Ok> audit_chips();

  // "Table: No Limit Hold'em Table [id]\nGame: ...\nPhase: ...\n..." and the seats.
  void append_to(std::string& out) const;
  std::string to_string() const;

 private:
  struct ShowdownRanks;

  // The seats as last read; true while seats.edited() is false.
  TurnSummary turn_{};
  // The seat to act as found from turn_, and the turn_key it was found under (0: none found);
  // with it the street's opening seat, which holds while that key, the occupied seats and the
  // seat count stay (opening_key, 0 while none found).
  struct SeatToAct {
    std::uint64_t key = 0;
    std::uint64_t opening_key = 0;
    std::uint8_t seat = 0;
    std::uint8_t opening = 0;
  };
  SeatToAct to_act_{};
  // The game type, phase and button, which the seat to act depends on besides the seats, as one
  // word, with a bit set above them so that no key is 0: one comparison tells whether they changed.
  // The raise count is in the word too: it does not move the seat to act, but with it the four
  // bytes, side by side in the table, are read as one.
  std::uint64_t turn_key() const {
    std::uint32_t bytes = static_cast<std::uint32_t>(game_type) | static_cast<std::uint32_t>(phase) << 8 |
                          static_cast<std::uint32_t>(button) << 16 |
                          static_cast<std::uint32_t>(raises_this_street) << 24;
    return bytes | std::uint64_t{1} << 32;
  }

  // Appends the entry that `make` builds from the arguments to the log. The entry is built in the
  // log's new slot: copying in an entry just built elsewhere reads it back before its parts have
  // reached memory, a stall on every entry.
  template <class... Args>
  void record(TableAction (*make)(Args...), std::type_identity_t<Args>... args) {
    make_room_in_log();
    log.emplace_back(DeferredTableAction{[=] { return make(args...); }});
  }
  void record(TableAction::Kind kind) {
    make_room_in_log();
    log.emplace_back(kind);
  }
  // Room for one more entry. The log's growth stays out of line, and the append after this knows
  // there is room, so the many small functions that log an entry carry no growth path of their own.
  void make_room_in_log() {
    if (log.size() == log.capacity()) [[unlikely]]
      grow_log();
    if (log.size() >= log.capacity()) __builtin_unreachable();
  }
  void grow_log();
  bool big_bet_street() const;
  std::uint8_t seat_to_act_in_stud() const;
  // The seat that opens the street's betting under the flop games' rules, from a reading of at
  // least one seat.
  std::uint32_t opening_seat(const TurnSummary& seats_now) const;
  // The small- and big-blind seats for the button, from the occupied seats of a reading.
  std::pair<std::uint8_t, std::uint8_t> blind_seats(const TurnSummary& seats_now) const;
  // The big-blind seat when three or more seats are occupied: the first occupied from the second
  // seat after the button.
  std::uint32_t big_blind_of_three_or_more(const TurnSummary& seats_now) const {
    std::uint32_t from = seats_now.wrap(button + 2u);
    return seats_now.first_at_or_after(seats_now.occupied, from).value_or(from);
  }
  // The seat after the button among n seats, (button + 1) % n, from which the deals and the
  // reset go round the table one seat at a time.
  std::size_t after_button(std::size_t n) const {
    std::size_t next = button + 1u;
    return next < n ? next : n == 0 ? 0 : next % n;
  }
  // The table's reading of the seats, read again first when they were edited.
  const TurnSummary& read_seats() {
    if (seats.edited()) read_all_seats();
    return turn_;
  }
  void read_all_seats();
  // Finds the seat to act from the table's current reading and keeps it in to_act_.
  void find_seat_to_act();
  // Whether to_act_ was found from the seats as they are, under the table's button, phase and game.
  bool to_act_is_current() const { return !seats.edited() && to_act_.key == turn_key(); }
  // Logs ActionTo with the seat that must act now that `seat` has acted or posted. The table's
  // reading was taken when only that seat has changed since; it is brought up to date.
  void log_action_to(std::uint8_t seat);
  // Whether `seat` is the one to act; a refused attempt is logged.
  Result<Ok> turn_check(std::uint8_t seat, PlayerState attempted);
  bool reopened_for(std::size_t seat) const;
  Result<std::uint64_t> post_blind(std::uint8_t seat, std::uint64_t size);
  void put_in_to(Player& player, std::uint64_t total);
  Result<std::uint64_t> bet_or_raise(std::uint8_t seat, std::uint64_t total, bool is_raise);
  // The street bet after a seat went all in to `total`, however the all-in was sent: a rise of at
  // least a minimum raise is a full raise (last_raise becomes the rise, and it counts as a raise);
  // a smaller rise (a short all-in, or one that only calls) changes neither.
  void raise_to_all_in(std::uint64_t total);
  Result<Ok> deal_street_card(GamePhase phase, TableAction (*entry)(std::uint64_t));
  // Burns the deck's first card and puts the next `count` (at most 3) on the board, all leaving
  // the deck together; returns the mask of the board cards dealt. A deck of fewer cards burns its
  // first card, if any, and gives NotEnoughCards.
  Result<std::uint64_t> burn_and_deal_board(std::size_t count);
  // Logs the seat's cards as mucked and taken and empties its slots, inserting each card into
  // `into` first when given; returns their mask. A seat without cards logs nothing.
  std::uint64_t take_seat_cards(std::size_t seat, Cards* into);
  // The hole-card deal when every seat dealt in has only blank slots, per_seat or more, and the
  // deck has the cards: nothing can fail, so each pass fills the next slot of each seat. Returns
  // false, having done nothing, otherwise.
  bool deal_to_blank_seats(std::size_t per_seat);
  // The hole-card deal one card at a time, each to the seat's first blank slot, stopping at the
  // first seat without one or when the deck runs out.
  Result<Ok> deal_in_turn(std::size_t per_seat);
  // Puts the card in the seat's slot and logs it; returns whether no blank slot is left.
  bool place_card(std::uint8_t seat, Card* slot, Card card, bool face_up);
  // Every seat's rank at the showdown, into `ranks`.
  Result<Ok> showdown_ranks(ShowdownRanks& ranks) const;
  // end_hand up to the payout: the checks, the chips nobody matched returned, then the pot or
  // pots paid; the table is not reset.
  Result<Winnings> settle_hand();
  // Gives every folded seat back what it put in above `matched`, the most that any seat still in
  // the hand put in: nobody could win those chips. Each return is logged and awarded as uncalled
  // chips are, a side pot of the seat's own chips.
  void return_unmatched(std::uint64_t matched, Winnings& awards);
  // Every seat that put chips in this hand put in the same amount.
  bool one_contribution_level() const;
  // The payouts of one seat left in the hand, of one pot and of several, adding the awards to
  // `awards`.
  Result<Ok> pay_last_seat(std::size_t winner, Winnings& awards);
  Result<Ok> pay_single_pot(Winnings& awards);
  Result<Ok> pay_by_layers(Winnings& awards);
  std::uint64_t seat_hand_mask(std::size_t seat) const;
};

// The odd-chip rule: flop games order seats clockwise from the seat left of the button; stud
// games by the highest card (rank, then suit) of each seat's best five.
namespace tda {
// Stable reordering of the seats by the table's odd-chip key.
void odd_chip_order(const Table& table, std::span<std::uint8_t> seats);
// The greatest (rank value 2..14, suit value 1..4) of the five cards; (0, 0) for five blanks.
std::pair<std::uint8_t, std::uint8_t> high_card_by_suit(const Five& five);
}  // namespace tda

// A seat's cards (blanks and repeats dropped) with the board's inserted after them, as seven
// cards; fewer give NotEnoughCards, more TooManyCards.
Result<Seven> stud_showdown_seven(const Cards& board, std::span<const Card> seat_cards);

}  // namespace quorbind
