/*
 * Drives one table hand after hand. start_hand clears the log, applies pending forced bets,
 * shuffles, posts and deals: hole cards for flop games, or third street and the bring-in for stud.
 * next_step and next_actor read the table's TurnSummary to decide whether the hand is over, which
 * seat acts, or whether advance_street must collect the bets and deal the next street.
 * apply_action turns a PlayerAction into the table's act_* calls. abort_hand refunds the chips in
 * play when a hand cannot finish. Only the stud deals and the bring-in are worked out here; every
 * other rule is the table's.
 */
#include "casino/session/poker_session.hpp"

#include <span>

#include "games/street_spec.hpp"

namespace quorbind {

namespace {

// A seat is live only when a player sits in it and its state is in the hand, so an empty seat is
// never dealt to, whatever its state.
bool is_live(const Seat& seat) { return seat.is_occupied() && seat.player.state.is_in_hand(); }

// Live seats in seat order for the stud deals; 0 for a table of more than 255 seats.
std::size_t count_live(const Seats& seats) {
  // Seat numbers past 255 do not fit a byte, so the stud deals skip such tables and report no live
  // seats.
  if (seats.size() > 255) return 0;
  std::size_t n = 0;
  for (const Seat& seat : seats) n += is_live(seat) ? 1 : 0;
  return n;
}

// Counts that do not fit the byte become 0; for example, 3 cards to 90 live seats is 270 and is
// logged as 0.
std::uint8_t as_count(std::size_t n) { return n > 255 ? 0 : static_cast<std::uint8_t>(n); }

}  // namespace

Result<Ok> PokerSession::start_hand() {
  // Counting comes first, so a table whose chips overflow is refused with TableFull before the
  // log, the blinds or the deck change.
  if (Result<std::uint64_t> counted = table.chip_total(); !counted) return counted.error();
  // The log holds the current hand only, so that a session runs any number of hands in the same
  // memory: nothing the session shows reads an older hand's entries. Clearing keeps its room.
  table.log.clear();
  // Forced bets set during the last hand take effect here, and forced_at_hand_start records what
  // this hand is posted under.
  if (pending_forced) table.forced = *pending_forced;
  pending_forced.reset();
  forced_at_hand_start = table.forced;
  table.deck.shuffle_in_place();
  // The order is saved as text before any card leaves the deck, so it covers this hand's whole
  // deck.
  shuffled_deck_str = table.deck.to_string();
  // An error here or while dealing returns at once with hand_number unchanged; the chips already
  // committed let hand_under_way report the hand, so abort_hand can refund them.
  if (Result<Ok> posted = table.act_forced_bets(); !posted) return posted;
  if (is_flop_game(table.game_type)) {
    if (Result<Ok> dealt = table.deal_cards_to_seats(); !dealt) return dealt;
  } else {
    if (Result<Ok> dealt = deal_stud_third_street(); !dealt) return dealt;
  }
  // The count rises only after a successful deal, so is_hand_in_progress stays false until the
  // first good start.
  ++hand_number;
  return Ok{};
}

// Three cards to every live seat clockwise from the seat after the button, two down and one up,
// then the bring-in.
Result<Ok> PokerSession::deal_stud_third_street() {
  std::size_t n = table.seats.size();
  std::size_t live = count_live(table.seats);
  // The logged count assumes that every live seat receives all three cards.
  table.log.push_back(TableAction::dealing_x_cards(as_count(3 * live)));
  if (n <= 255) {
    // Cards are dealt in three passes round the table, so every seat gets its first card before
    // any seat gets its second.
    for (int round = 0; round < 3; ++round) {
      for (std::size_t k = 1; k <= n; ++k) {
        // The deal starts after the button and wraps round: with 6 seats and the button on 4, k =
        // 1..6 visits seats 5, 0, 1, 2, 3, 4.
        std::size_t i = (table.button + k) % n;
        if (!is_live(table.seats[i])) continue;
        // Only the third pass (round 2) deals face up.
        Result<bool> dealt = table.deal_card_to_seat_with_visibility(static_cast<std::uint8_t>(i), round == 2);
        if (!dealt) return dealt.error();
      }
    }
  }
  table.phase = GamePhase::Stud3rd;
  table.log.push_back(TableAction::DealtPlayers);
  return post_bring_in();
}

// The lowest up card brings in at stud high (ties to the lower suit), the highest at razz (aces
// low, ties to the higher suit).
Result<Ok> PokerSession::post_bring_in() {
  if (!is_stud_game(table.game_type)) return QVError::InvalidAction;
  bool razz = table.game_type == GameType::Razz;
  std::optional<std::uint8_t> chosen;
  int best_rank = 0;
  int best_suit = 0;
  // Seats are scanned in seat order, keeping the best candidate so far; strict comparisons keep
  // the earlier seat when two seats compare equal.
  for (std::size_t i = 0; i < table.seats.size() && i < 256; ++i) {
    const Seat& seat = table.seats[i];
    if (!is_live(seat)) continue;
    // Only a seat's first face-up card counts, and a seat with no face-up card is skipped.
    const DealtCard* up = nullptr;
    for (const DealtCard& dealt : seat.dealt)
      if (dealt.face_up) {
        up = &dealt;
        break;
      }
    if (up == nullptr) continue;
    int rank = static_cast<int>(up->card.rank());
    // At razz an up ace counts as rank 1, the lowest, so it brings in only when every live up card
    // is an ace.
    if (razz && rank == 14) rank = 1;
    int suit = static_cast<int>(up->card.suit());
    // At stud high, two up cards of equal rank with suit values 1 and 2 compare by suit, and the
    // suit-1 card brings in.
    bool better = !chosen || (razz ? (rank > best_rank || (rank == best_rank && suit > best_suit))
                                   : (rank < best_rank || (rank == best_rank && suit < best_suit)));
    if (better) {
      chosen = static_cast<std::uint8_t>(i);
      best_rank = rank;
      best_suit = suit;
    }
  }
  // NotDealt when no live seat shows an up card.
  if (!chosen) return QVError::NotDealt;
  std::uint8_t seat = *chosen;
  if (seat >= table.seats.size()) return QVError::InvalidSeatNumber;
  Player& player = table.seats[seat].player;
  // The bring-in is capped by the seat's chips: with no bet yet, 3 chips and a bring_in of 5, it
  // posts 3 and becomes AllIn.
  std::uint64_t total = std::min(player.total_chips(), table.forced.bring_in);
  if (total == 0) return QVError::InsufficientChips;
  if (!player.state.is_active()) return QVError::InvalidTableAction;
  // A seat whose bet already reaches the amount is refused rather than posting nothing.
  if (total <= player.bet) return QVError::InsufficientChips;
  bool was_all_in = player.state.is_all_in();
  std::uint64_t added = total - player.bet;
  player.chips -= added;
  player.bet = total;
  player.chips_in_play += added;
  // The seat is marked Blind with its total, like a posted blind, unless the post empties its
  // stack.
  player.state = PlayerState{player.chips == 0 || was_all_in ? PlayerState::AllIn : PlayerState::Blind, total};
  // street_bet rises to the full bring_in even when the seat could post less.
  table.street_bet = std::max(table.street_bet, table.forced.bring_in);
  table.log.push_back(TableAction::stud_bring_in_post(seat, total));
  return Ok{};
}

Result<Ok> PokerSession::advance_street() {
  if (is_flop_game(table.game_type)) {
    std::size_t board = table.board.size();
    // Only a board of 0, 3 or 4 cards has a next street; a full board gives InvalidAction, which
    // next_step and next_actor check at the river.
    if (board != 0 && board != 3 && board != 4) return QVError::InvalidAction;
    // Bets are collected before dealing, so while a street's betting is still going on this fails
    // and nothing is dealt.
    if (Result<std::uint64_t> collected = table.bring_it_in(); !collected) return collected.error();
    return board == 0 ? table.deal_flop() : board == 3 ? table.deal_turn() : table.deal_river();
  }
  return deal_stud_street();
}

// Fourth to seventh street: one card to every live seat, or to the board when the deck cannot
// serve every seat on seventh street.
Result<Ok> PokerSession::deal_stud_street() {
  // Only third to sixth street has a next street; from seventh street this gives InvalidAction.
  if (table.phase < GamePhase::Stud3rd || table.phase > GamePhase::Stud6th) return QVError::InvalidAction;
  if (Result<std::uint64_t> collected = table.bring_it_in(); !collected) return collected.error();
  // The row of the street about to be dealt: from Stud3rd it is 1 (fourth street), from Stud6th it
  // is 4 (seventh).
  std::size_t row = static_cast<std::size_t>(table.phase) - static_cast<std::size_t>(GamePhase::Stud3rd) + 1;
  std::span<const StreetSpec> streets = street_table(table.game_type);
  if (streets.size() <= row) return QVError::InvalidAction;
  bool face_up = streets[row].face_up;
  auto next = static_cast<GamePhase>(static_cast<std::uint8_t>(table.phase) + 1);
  std::size_t live = count_live(table.seats);
  // When the deck has fewer cards than there are live seats at seventh street, one card goes face
  // up to the board for all seats; for example, 8 live seats with 4 cards left.
  if (next == GamePhase::Stud7th && live > table.deck.size()) {
    std::optional<Card> card = table.deck.take_first();
    if (!card) return QVError::NotEnoughCards;
    table.board.insert(*card);
    table.log.push_back(TableAction::dealt_river(Bard::from(*card).bits));
    table.phase = GamePhase::Stud7th;
    return Ok{};
  }
  table.log.push_back(TableAction::dealing_x_cards(as_count(live)));
  std::size_t n = table.seats.size();
  if (n <= 255) {
    for (std::size_t k = 1; k <= n; ++k) {
      std::size_t i = (table.button + k) % n;
      if (!is_live(table.seats[i])) continue;
      Result<bool> dealt = table.deal_card_to_seat_with_visibility(static_cast<std::uint8_t>(i), face_up);
      if (!dealt) return dealt.error();
    }
  }
  // The phase moves only after every card is dealt; an error partway through leaves some cards
  // dealt and the phase unchanged.
  table.phase = next;
  return Ok{};
}

bool PokerSession::is_hand_complete() const { return hand_complete(table.turn()); }

bool PokerSession::hand_complete(const TurnSummary& seats) const {
  // The river test needs completed betting too, so a river that has been dealt but not yet bet
  // keeps the hand going.
  return seats.seat_count == 0 || seats.count_active() < 2 ||
         (in_river_set(table.phase) && seats.is_betting_complete());
}

SessionStep PokerSession::next_step() {
  // One reading of the seats answers whether the hand is over, whether the street is, and who acts.
  const TurnSummary& seats = table.turn();
  if (hand_complete(seats)) return SessionStep::hand_complete();
  // Betting on this street is still open, so a seat must act before anything is dealt.
  if (!seats.is_betting_complete()) return SessionStep::player_to_act(table.seat_to_act());
  // One street is dealt per call, so the caller sees each StreetAdvanced.
  Result<Ok> advanced = advance_street();
  if (advanced) return SessionStep::street_advanced();
  // InvalidAction while the phase is in the river set is reported as the end of the hand rather
  // than as a failure.
  if (advanced.error().kind() == QVError::InvalidAction && in_river_set(table.phase))
    return SessionStep::hand_complete();
  return SessionStep::failed(advanced.error());
}

Result<std::optional<std::uint8_t>> PokerSession::next_actor() {
  // Unlike next_step, this loops: each street whose betting is complete is dealt, and the seats
  // are read again, until a seat must act or the hand ends.
  for (TurnSummary seats = table.turn(); !hand_complete(seats); seats = table.turn()) {
    if (!seats.is_betting_complete()) return std::optional<std::uint8_t>{table.seat_to_act()};
    Result<Ok> advanced = advance_street();
    if (advanced) continue;
    if (advanced.error().kind() == QVError::InvalidAction && in_river_set(table.phase)) break;
    return advanced.error();
  }
  // An empty optional means that the hand is over.
  return std::optional<std::uint8_t>{};
}

Result<Ok> PokerSession::apply_action(std::uint8_t seat, PlayerAction action) {
  // done starts as InvalidAction, so a kind outside the six enumerators returns that error.
  Result<std::uint64_t> done = QVError::InvalidAction;
  switch (action.kind) {
    case PlayerAction::Fold:
      done = table.act_fold(seat);
      break;
    case PlayerAction::Check:
      done = table.act_check(seat);
      break;
    case PlayerAction::Call: {
      // Reading through a const reference keeps the indexing from marking the seats edited and
      // discarding the table's reading.
      const Seats& seats = table.seats;
      std::uint64_t bet = seat < seats.size() ? seats[seat].player.bet : 0;
      // A Call with nothing to match becomes a check; for example, a big blind of 2 facing a
      // street_bet of 2 checks. A seat number past the table reads as bet 0 and is then judged by
      // act_call.
      done = bet < table.street_bet ? table.act_call(seat) : table.act_check(seat);
      break;
    }
    case PlayerAction::Bet:
      done = table.act_bet(seat, action.amount);
      break;
    case PlayerAction::Raise:
      done = table.act_raise(seat, action.amount);
      break;
    case PlayerAction::AllIn:
      done = table.act_all_in(seat);
      break;
  }
  // Each act_* returns a different kind of amount, so the value is dropped and only success or the
  // error remains.
  if (!done) return done.error();
  return Ok{};
}

bool PokerSession::hand_under_way() const {
  // A phase past NewHand or a nonzero pot means a hand is under way; otherwise the seats are
  // checked for chips committed by a start that failed while posting.
  if (table.phase != GamePhase::NewHand || table.pot > 0) return true;
  for (const Seat& seat : table.seats)
    if (seat.is_occupied() && (seat.player.chips_in_play > 0 || seat.player.bet > 0)) return true;
  return false;
}

Result<std::uint64_t> PokerSession::abort_hand() {
  if (!hand_under_way()) {
    // Nothing was committed, so nothing is refunded or audited; but an action taken outside a
    // hand (a fold) may have left a seat in a state that no hand can start from.
    for (Seat& seat : table.seats)
      seat.player.state = PlayerState{seat.is_occupied() ? PlayerState::YetToAct : PlayerState::Out};
    return std::uint64_t{0};
  }
  std::uint64_t refunded = 0;
  for (Seat& seat : table.seats) {
    if (!seat.is_occupied()) continue;
    Player& player = seat.player;
    // post_bring_in adds to both bet and chips_in_play, so the bet is already counted in the
    // refund and is only zeroed here.
    std::uint64_t refund = player.chips_in_play;
    player.chips += refund;
    player.chips_in_play = 0;
    player.bet = 0;
    refunded += refund;
  }
  // The pot is zeroed because its chips were just returned from each seat's chips_in_play.
  table.pot = 0;
  table.log.push_back(TableAction::hand_aborted(refunded));
  // The reset runs after the refund, so the audit then compares the restored stacks with
  // chips_at_start.
  table.reset();
  // A failed audit returns its error, but the refund and the reset have already been made.
  if (Result<Ok> audited = table.audit_chips(); !audited) return audited.error();
  return refunded;
}

void PokerSession::set_blinds(ForcedBets forced) {
  // During a hand the new bets wait in pending_forced for the next start_hand, so the blinds
  // already posted are not changed mid-hand.
  if (is_hand_in_progress())
    pending_forced = forced;
  else
    table.forced = forced;
}

std::size_t PokerSession::count_funded() const {
  std::size_t n = 0;
  // Only chips behind count; a seat whose chips are all in its bet is not funded.
  for (const Seat& seat : table.seats) n += seat.is_occupied() && seat.player.chips > 0 ? 1 : 0;
  return n;
}

Result<std::vector<std::uint8_t>> PokerSession::eliminate_busted() {
  // Refused during a hand, because a seat that is all in has 0 chips and would be counted as
  // busted.
  if (hand_under_way()) return QVError::ActionIsntFinished;
  std::vector<std::uint8_t> busted;
  std::size_t n = table.seats.size();
  // No seats, or more than 255, gives an empty list, since seat numbers must fit in a byte.
  if (n == 0 || n > 255) return busted;
  for (std::size_t i = 0; i < n; ++i)
    if (table.seats[i].is_occupied() && table.seats[i].player.chips == 0)
      busted.push_back(static_cast<std::uint8_t>(i));
  // The list is complete before any handle is cleared, so it names every zero-chip seat as found.
  for (std::uint8_t seat : busted) table.seats[seat].player.handle.clear();
  return busted;
}

}  // namespace quorbind
