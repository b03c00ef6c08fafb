// Ending a hand: chips nobody matched back to the seats that folded them, the single pot,
// contribution layers for side pots, uncalled chips, dead money, the payout log and the chip audit.

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "analysis/fast_eval.hpp"
#include "arrays/hand_ranker.hpp"
#include "casino/table.hpp"
#include "util/bit_count.hpp"

namespace quorbind {

namespace {

bool contends(const Seat& seat) { return seat.is_occupied() && seat.player.state.is_in_hand(); }

// The seats still in the hand: occupied, neither folded nor out.
Seatbit seats_in_hand(const Seats& seats) {
  Seatbit in_hand;
  for (std::size_t i = 0; i < seats.size(); ++i)
    if (contends(seats[i])) in_hand = in_hand | Seatbit::of(i);
  return in_hand;
}

}  // namespace

// Every seat's hand rank at the showdown, in seat order, as what the winner rules read of it: its
// value, 0 for the invalid rank (lower values are stronger). Every valid rank has a value above 0
// that fixes its class and category within a game type, so two ranks are equal exactly when
// their values are. For hold'em it also keeps the seats whose best five follows from the value
// alone.
struct Table::ShowdownRanks {
  SeatList<std::uint16_t> values;
  // Hold'em on a board of five distinct cards: the seats whose two cards and the board are seven
  // distinct cards.
  Seatbit distinct_sevens{};

  // The seat's value less 1, which orders the ranks from the best with the invalid 0 turned into
  // the largest, after every valid one: the best rank is the smallest, found without a branch.
  std::uint16_t strength_order(std::size_t seat) const { return static_cast<std::uint16_t>(values[seat] - 1); }

  // The best rank is the valid one with the smallest value; the winners are the seats holding
  // exactly it. Only a seat still in the hand has a valid rank; when none has one, every seat still
  // in the hand ties.
  Seatbit winners(const Table& table) const {
    std::uint16_t least = 0xFFFF;
    for (std::size_t i = 0; i < values.size(); ++i) least = std::min(least, strength_order(i));
    if (least == 0xFFFF) [[unlikely]]
      return seats_in_hand(table.seats);
    unsigned bits = 0;
    for (std::size_t i = 0; i < values.size(); ++i) bits |= static_cast<unsigned>(strength_order(i) == least) << i;
    return Seatbit{static_cast<std::uint16_t>(bits)};
  }

  // The seat's evaluation as build_eval_for_seat gives it. For seven distinct cards that is the
  // first five, in the order of the seven-card subsets, with the seven's value, in display order.
  // Every return gives the one named evaluation, so that it is built, and its cards sorted, where
  // the caller keeps it: a copy would read the sorted cards back while their stores are in flight.
  Eval award_eval(const Table& table, std::size_t seat) const {
    Eval eval;
    if (!distinct_sevens.contains(seat)) {
      eval = table.build_eval_for_seat(seat);
      return eval;
    }
    const Seat& s = table.seats[seat];
    const Cards& board = table.board;
    std::array<Card, 7> cards{s.cards[0], s.cards[1], board[0], board[1], board[2], board[3], board[4]};
    std::uint16_t value = values[seat];
    eval.hand = best_five_in_display_order(cards, value);
    eval.hand_rank = HandRank::from_value(value);
    return eval;
  }
};

namespace {

std::uint8_t lowest_seat(std::uint32_t bits) { return static_cast<std::uint8_t>(std::countr_zero(bits)); }

// Appends the seats of the set in ascending order.
void append_seats(SeatList<std::uint8_t>& list, std::uint32_t bits) {
  for (; bits != 0; bits &= bits - 1) list.push_back(lowest_seat(bits));
}

// The per-seat running totals of a multiway payout and the seats paid so far.
struct Payouts {
  std::array<std::uint64_t, kMaxTableSeats> totals{};
  Seatbit paid{};

  void add(std::uint8_t seat, std::uint64_t chips) {
    totals[seat] += chips;
    paid = paid | Seatbit::of(seat);
  }
};

// The Winnings that `pay` fills, built in place in the result, or the error of `pay`.
template <class Pay>
Result<Winnings> awarded(Pay pay) {
  Result<Winnings> won{std::in_place};
  if (Result<Ok> paid = pay(*won); !paid) won = paid.error();
  return won;
}

}  // namespace

Result<Ok> Table::showdown_ranks(ShowdownRanks& result) const {
  if (game_type == GameType::NoLimitHoldem || game_type == GameType::LimitHoldem) {
    // The hot path of the showdown: values alone, the same as the full evaluation's ranks.
    if (board.size() < 3) return QVError::NotEnoughCards;
    if (board.size() > 5) return QVError::TooManyCards;
    if (board.size() != 5) return QVError::Incomplete;
    // The board's key is shared by every seat; seven distinct real cards take the evaluator's
    // fast path, as hand_rank_value does, and any other seven go through hand_rank_value.
    HandKey board_key;
    for (std::size_t i = 0; i < 5; ++i) board_key += HandKey::of(board[i]);
    std::uint64_t board_mask = board.bard().bits;
    bool distinct_board = bit_count(board_mask) == 5;
    const FastEvaluator& evaluator = FastEvaluator::instance();
    for (std::size_t i = 0; i < seats.size(); ++i) {
      const Seat& seat = seats[i];
      bool holds_two = contends(seat) && seat.cards.size() == 2 && seat.cards[0].is_dealt() &&
                       seat.cards[1].is_dealt() && seat.cards[0] != seat.cards[1];
      if (!holds_two) {
        result.values.push_back(0);
        continue;
      }
      Card first = seat.cards[0];
      Card second = seat.cards[1];
      std::uint64_t one = card_mask_bit(first);
      std::uint64_t other = card_mask_bit(second);
      bool distinct = one != 0 && other != 0 && ((one | other) & board_mask) == 0;
      // Two real cards off the board, keyed by the mask bits just read.
      std::uint16_t value =
          distinct ? evaluator.value(board_key + HandKey::of_bit(static_cast<std::uint8_t>(std::countr_zero(one))) +
                                     HandKey::of_bit(static_cast<std::uint8_t>(std::countr_zero(other))))
                   : hand_rank_value(Seven{{first, second, board[0], board[1], board[2], board[3], board[4]}});
      result.values.push_back(value);
      if (distinct && distinct_board) result.distinct_sevens = result.distinct_sevens | Seatbit::of(i);
    }
    return Ok{};
  }
  Result<CaseEval> case_eval = river_case_eval_for_variant();
  if (!case_eval) return case_eval.error();
  for (const Eval& eval : case_eval->evals) result.values.push_back(eval.is_invalid() ? 0 : eval.hand_rank.value);
  return Ok{};
}

std::uint64_t Table::seat_hand_mask(std::size_t seat) const {
  std::uint64_t mask = 0;
  for (Card card : seats[seat].cards) mask |= Bard::from(card).bits;
  return mask;
}

// Every return passes on `paid` itself, so that the awards stay where they were built, in the
// caller's result.
Result<Winnings> Table::end_hand() {
  Result<Winnings> paid = settle_hand();
  if (!paid) return paid;
  reset();
  if (Result<Ok> audited = audit_chips(); !audited) paid = audited.error();
  return paid;
}

Result<Ok> Table::audit_chips() {
  Result<std::uint64_t> counted = chip_total();
  if (counted && *counted == chips_at_start) return Ok{};
  // More chips than the table can count are shown as the most it can.
  std::uint64_t found = counted.value_or(~std::uint64_t{0});
  record(TableAction::chip_audit_failed, chips_at_start, found);
  return QVError::chip_audit_failed(chips_at_start, found);
}

Result<Winnings> Table::settle_hand() {
  record(TableAction::EndHand);
  const TurnSummary& now = read_seats();
  int active = now.count_active();
  if (active >= 2 && (!in_river_set(phase) || !now.is_betting_complete())) return QVError::ActionIsntFinished;
  if (active == 0) return QVError::Fubar;
  // Read through a const view, so that the table's reading of the seats stays current for
  // closing the betting.
  const Seats& view = seats;
  // No folded seat can have put in more than the seats still in the hand when no seat at all put
  // in more than the active ones; only otherwise are the folded seats looked at.
  std::uint64_t top = 0;
  std::uint64_t active_top = 0;
  for (std::size_t i = 0; i < view.size(); ++i) {
    std::uint64_t in_play = view[i].player.chips_in_play;
    top = std::max(top, in_play);
    active_top = std::max(active_top, (now.active >> i & 1) != 0 ? in_play : 0);
  }
  auto active_seat = static_cast<std::size_t>(std::countr_zero(now.active));
  return awarded([&](Winnings& awards) {
    if (top > active_top) [[unlikely]] {
      std::uint64_t matched = active_top;
      if (active >= 2)
        for (const Seat& seat : view)
          if (contends(seat)) matched = std::max(matched, seat.player.chips_in_play);
      return_unmatched(matched, awards);
      read_seats();
    }
    return active == 1                               ? pay_last_seat(active_seat, awards)
           : active == 2 && one_contribution_level() ? pay_single_pot(awards)
                                                     : pay_by_layers(awards);
  });
}

void Table::return_unmatched(std::uint64_t matched, Winnings& awards) {
  for (std::size_t i = 0; i < seats.size(); ++i) {
    Seat& seat = seats[i];
    Player& player = seat.player;
    if (!seat.is_occupied() || !player.state.is_folded() || player.chips_in_play <= matched) continue;
    // A folded seat's chips are in the pot.
    std::uint64_t back = std::min(player.chips_in_play - matched, pot);
    pot -= back;
    player.chips += back;
    player.chips_in_play -= back;
    record(TableAction::player_wins_side_pot, static_cast<std::uint8_t>(i), back);
    awards.add(PotWin{SeatEquity{back, Seatbit::of(i)}, Eval{}});
  }
}

bool Table::one_contribution_level() const {
  std::uint64_t level = 0;
  bool one_level = true;
  for (const Seat& seat : std::as_const(seats)) {
    std::uint64_t in_play = seat.player.chips_in_play;
    if (in_play == 0) continue;
    if (level == 0) level = in_play;
    one_level = one_level && in_play == level;
  }
  return one_level;
}

Result<Ok> Table::pay_last_seat(std::size_t winner, Winnings& awards) {
  Result<std::uint64_t> collected = seats.bring_it_in(read_seats());
  if (!collected) return collected.error();
  std::uint64_t total = pot + *collected;
  pot = 0;
  street_bet = 0;
  seats[winner].player.chips += total;
  awards.add(PotWin{SeatEquity{total, Seatbit::of(winner)}, build_eval_for_seat(winner)});
  return Ok{};
}

Result<Winnings> Table::showdown_multiway() {
  return awarded([this](Winnings& awards) { return pay_by_layers(awards); });
}

Result<Ok> Table::pay_single_pot(Winnings& awards) {
  ShowdownRanks ranks;
  if (Result<Ok> ranked = showdown_ranks(ranks); !ranked) return ranked.error();
  Seatbit winning = ranks.winners(*this);
  SeatList<std::uint8_t> winners;
  append_seats(winners, winning.bits);
  if (Result<std::uint64_t> closed = close_it_out(); !closed) return closed.error();
  for (Seat& seat : seats)
    if (seat.is_occupied() && seat.player.state.is_active())
      seat.player.state = PlayerState{PlayerState::Showdown, pot};
  std::uint64_t pot_chips = pot;
  pot = 0;
  SeatList<SeatShare> shares = tda_shares(pot_chips, std::span<const std::uint8_t>(winners.begin(), winners.size()));
  stable_insertion_sort(shares.begin(), shares.end(),
                        [](const SeatShare& a, const SeatShare& b) { return a.seat < b.seat; });
  for (const SeatShare& share : shares) {
    if (share.seat >= seats.size()) return QVError::InvalidSeatNumber;
    Player& player = seats[share.seat].player;
    Eval eval = ranks.award_eval(*this, share.seat);
    player.chips += share.chips;
    std::uint64_t in_play = std::exchange(player.chips_in_play, 0);
    std::uint64_t won = share.chips > in_play ? share.chips - in_play : 0;
    record(TableAction::player_wins, share.seat, player.id, seat_hand_mask(share.seat), won, share.chips);
    awards.add(PotWin{SeatEquity{share.chips, Seatbit::of(share.seat)}, eval});
  }
  for (std::size_t i = 0; i < seats.size(); ++i) {
    Seat& seat = seats[i];
    if (!contends(seat) || winning.contains(i)) continue;
    std::uint64_t in_play = std::exchange(seat.player.chips_in_play, 0);
    record(TableAction::player_loses, static_cast<std::uint8_t>(i), seat.player.id, seat_hand_mask(i), in_play);
  }
  return Ok{};
}

Result<Ok> Table::pay_by_layers(Winnings& awards) {
  if (Result<std::uint64_t> closed = close_it_out(); !closed) return closed.error();
  ShowdownRanks ranks;
  if (Result<Ok> ranked = showdown_ranks(ranks); !ranked) return ranked.error();
  // One pass over the seats: each contribution becomes a layer, and the active seats go to the
  // showdown. Closing the betting and going to the showdown keep a seat in the hand and leave its
  // contribution alone, so the layers are those the seats held before.
  TableEquity layers;
  for (std::size_t i = 0; i < seats.size(); ++i) {
    Seat& seat = seats[i];
    if (seat.player.chips_in_play != 0)
      layers.push_back(SeatEquity{seat.player.chips_in_play, contends(seat) ? Seatbit::of(i) : Seatbit{}});
    if (seat.is_occupied() && seat.player.state.is_active())
      seat.player.state = PlayerState{PlayerState::Showdown, pot};
  }
  layers.consolidate();

  Seatbit winners = ranks.winners(*this);
  if ((winners.bits >> seats.size()) != 0) return QVError::InvalidSeatNumber;

  Payouts payouts;
  bool first_pot = true;
  std::optional<std::uint8_t> last_owner;
  auto credit = [&](std::uint8_t seat, std::uint64_t chips, bool main_pot) {
    seats[seat].player.chips += chips;
    record(main_pot ? &TableAction::player_wins_main_pot : &TableAction::player_wins_side_pot, seat, chips);
    payouts.add(seat, chips);
  };
  auto pay = [&](const SeatList<std::uint8_t>& sharers, std::uint64_t pot_chips, bool main_pot) {
    if (sharers.size() == 1) return credit(sharers[0], pot_chips, main_pot);
    SeatList<SeatShare> shares = tda_shares(pot_chips, std::span<const std::uint8_t>(sharers.begin(), sharers.size()));
    for (std::uint8_t seat : sharers) {
      const SeatShare& share =
          *std::find_if(shares.begin(), shares.end(), [&](const SeatShare& s) { return s.seat == seat; });
      credit(seat, share.chips, main_pot);
    }
  };

  // The winners' pots, from the layer of the fewest chips up: each layer holding a winner pays
  // the pot up to its level to the winners at and above it, those of the lower layers first and
  // each layer's in seat order; its first winner owns the pot. A pot takes the layers at and
  // below its level, so the layers left keep their positions.
  for (std::size_t at = layers.size(); at-- > 0;) {
    if (at >= layers.size()) continue;
    std::uint32_t held = layers[at].seats.bits & winners.bits;
    if (held == 0) continue;
    SeatList<std::uint8_t> sharers;
    for (std::size_t up = at + 1; up-- > 0;) append_seats(sharers, layers[up].seats.bits & winners.bits);
    std::uint8_t owner = lowest_seat(held);
    pay(sharers, *layers.winnings(Seatbit::of(owner)), first_pot);
    first_pot = false;
    last_owner = owner;
  }

  while (layers.has_live_layer()) {
    // The best rank among the seats left, taken layer by layer, each layer's seats in ascending
    // order; the pot is that of the first tied seat of the fewest chips, and all of them share it.
    std::uint16_t least = 0xFFFF;
    for (const SeatEquity& layer : layers)
      for (std::uint32_t left = layer.seats.bits; left != 0; left &= left - 1)
        least = std::min(least, ranks.strength_order(lowest_seat(left)));
    SeatList<std::uint8_t> tied;
    std::uint8_t owner = 0;
    std::uint64_t owner_chips = 0;
    for (const SeatEquity& layer : layers)
      for (std::uint32_t left = layer.seats.bits; left != 0; left &= left - 1) {
        std::uint8_t seat = lowest_seat(left);
        if (ranks.strength_order(seat) != least) continue;
        if (tied.empty() || layer.chips < owner_chips) {
          owner = seat;
          owner_chips = layer.chips;
        }
        tied.push_back(seat);
      }
    pay(tied, *layers.winnings(Seatbit::of(owner)), false);
    last_owner = owner;
  }

  std::uint64_t dead = 0;
  for (const SeatEquity& layer : layers) dead += layer.chips;
  if (dead != 0) {
    ensure(last_owner.has_value() || !winners.is_empty(), "dead money without a seat to take it");
    credit(last_owner.value_or(lowest_seat(winners.bits)), dead, false);
  }
  pot = 0;

  // The evaluations read only the cards, which the payout leaves alone.
  for (std::uint32_t left = payouts.paid.bits; left != 0; left &= left - 1) {
    auto seat = static_cast<std::uint8_t>(std::countr_zero(left));
    awards.add(SeatEquity{payouts.totals[seat], Seatbit::of(seat)}, [&] { return ranks.award_eval(*this, seat); });
  }
  return Ok{};
}

}  // namespace quorbind
