// Ending a hand: the single pot, contribution layers for side pots, uncalled chips, dead money,
// the payout log and the chip audit.

#include <algorithm>
#include <bit>

#include "analysis/fast_eval.hpp"
#include "arrays/hand_ranker.hpp"
#include "casino/table.hpp"

namespace quorbind {

// Every seat's hand rank at the showdown, in seat order: what the winner rules read.
struct Table::ShowdownRanks {
  SeatList<HandRank> ranks;

  // The best rank is the first valid one with the smallest value; the winners are the seats
  // holding exactly it (every seat when none is valid), ascending.
  SeatList<std::uint8_t> winners() const {
    HandRank best{};
    for (const HandRank& rank : ranks)
      if (!rank.is_invalid() && (best.is_invalid() || rank.value < best.value)) best = rank;
    SeatList<std::uint8_t> seats;
    for (std::size_t i = 0; i < ranks.size(); ++i)
      if (ranks[i] == best) seats.push_back(static_cast<std::uint8_t>(i));
    return seats;
  }
};

namespace {

bool contends(const Seat& seat) { return seat.is_occupied() && seat.player.state.is_in_hand(); }

bool contains(const SeatList<std::uint8_t>& list, std::size_t seat) {
  return std::find(list.begin(), list.end(), seat) != list.end();
}

// The per-seat running totals and evaluations of a multiway payout.
struct Payouts {
  std::array<std::uint64_t, kMaxTableSeats> totals{};
  Seatbit paid{};
  std::array<Eval, kMaxTableSeats> evals{};
};

}  // namespace

Result<Table::ShowdownRanks> Table::showdown_ranks() const {
  ShowdownRanks result;
  if (game_type == GameType::NoLimitHoldem || game_type == GameType::LimitHoldem) {
    // The hot path of the showdown: values alone, the same as the full evaluation's ranks.
    if (board.size() < 3) return QVError::NotEnoughCards;
    if (board.size() > 5) return QVError::TooManyCards;
    if (board.size() != 5) return QVError::Incomplete;
    // The board's key is shared by every seat; seven distinct real cards take the evaluator's
    // fast path, as hand_rank_value does, and any other seven go through hand_rank_value.
    HandKey board_key;
    for (Card card : board) board_key += HandKey::of(card);
    std::uint64_t board_mask = board.bard().bits;
    for (const Seat& seat : seats) {
      bool holds_two = contends(seat) && seat.cards.size() == 2 && seat.cards[0].is_dealt() &&
                       seat.cards[1].is_dealt() && seat.cards[0] != seat.cards[1];
      if (!holds_two) {
        result.ranks.push_back(HandRank{});
        continue;
      }
      Card first = seat.cards[0];
      Card second = seat.cards[1];
      std::uint64_t one = Bard::from(first).bits;
      std::uint64_t other = Bard::from(second).bits;
      bool distinct = one != 0 && other != 0 && one != other && (board_mask & (one | other)) == 0;
      std::uint16_t value =
          distinct ? fast_value(board_key + HandKey::of(first) + HandKey::of(second))
                   : hand_rank_value(Seven{{first, second, board[0], board[1], board[2], board[3], board[4]}});
      result.ranks.push_back(HandRank::from_value(value));
    }
    return result;
  }
  Result<CaseEval> case_eval = river_case_eval_for_variant();
  if (!case_eval) return case_eval.error();
  for (const Eval& eval : case_eval->evals) result.ranks.push_back(eval.hand_rank);
  return result;
}

std::uint64_t Table::seat_hand_mask(std::size_t seat) const {
  std::uint64_t mask = 0;
  for (Card card : seats[seat].cards) mask |= Bard::from(card).bits;
  return mask;
}

Result<Winnings> Table::end_hand() {
  record(TableAction::EndHand);
  TurnSummary now = TurnSummary::of(seats);
  int active = now.count_active();
  if (active >= 2 && (!in_river_set(phase) || !now.is_betting_complete())) return QVError::ActionIsntFinished;
  if (active == 0) return QVError::Fubar;
  Result<Winnings> paid = QVError::Fubar;
  if (active == 1) {
    std::size_t winner = 0;
    while (!(seats[winner].is_occupied() && seats[winner].player.state.is_active())) ++winner;
    Result<std::uint64_t> collected = seats.bring_it_in();
    if (!collected) return collected.error();
    std::uint64_t total = pot + *collected;
    pot = 0;
    street_bet = 0;
    seats[winner].player.chips += total;
    SeatList<PotWin> awards;
    awards.push_back(PotWin{SeatEquity{total, Seatbit::of(winner)}, build_eval_for_seat(winner)});
    paid = Winnings{awards};
  } else {
    std::uint64_t level = 0;
    bool one_level = true;
    for (const Seat& seat : seats) {
      std::uint64_t in_play = seat.player.chips_in_play;
      if (in_play == 0) continue;
      if (level == 0) level = in_play;
      one_level = one_level && in_play == level;
    }
    paid = active == 2 && one_level ? single_pot_showdown() : showdown_multiway();
    if (!paid) return paid.error();
  }
  reset();
  std::uint64_t found = total_chips();
  if (found != chips_at_start) {
    record(TableAction::chip_audit_failed, chips_at_start, found);
    return QVError::chip_audit_failed(chips_at_start, found);
  }
  return paid;
}

Result<Winnings> Table::single_pot_showdown() {
  Result<ShowdownRanks> ranks = showdown_ranks();
  if (!ranks) return ranks.error();
  SeatList<std::uint8_t> winners = ranks->winners();
  if (Result<std::uint64_t> closed = close_it_out(); !closed) return closed.error();
  for (Seat& seat : seats)
    if (seat.is_occupied() && seat.player.state.is_active())
      seat.player.state = PlayerState{PlayerState::Showdown, pot};
  std::uint64_t pot_chips = pot;
  pot = 0;
  SeatList<SeatShare> shares = tda_shares(pot_chips, std::span<const std::uint8_t>(winners.begin(), winners.size()));
  stable_insertion_sort(shares.begin(), shares.end(),
                        [](const SeatShare& a, const SeatShare& b) { return a.seat < b.seat; });
  SeatList<PotWin> awards;
  for (const SeatShare& share : shares) {
    if (share.seat >= seats.size()) return QVError::InvalidSeatNumber;
    Player& player = seats[share.seat].player;
    Eval eval = build_eval_for_seat(share.seat);
    player.chips += share.chips;
    std::uint64_t in_play = std::exchange(player.chips_in_play, 0);
    std::uint64_t won = share.chips > in_play ? share.chips - in_play : 0;
    record(TableAction::player_wins, share.seat, player.id, seat_hand_mask(share.seat), won, share.chips);
    awards.push_back(PotWin{SeatEquity{share.chips, Seatbit::of(share.seat)}, eval});
  }
  for (std::size_t i = 0; i < seats.size(); ++i) {
    Seat& seat = seats[i];
    if (!contends(seat) || contains(winners, i)) continue;
    std::uint64_t in_play = std::exchange(seat.player.chips_in_play, 0);
    record(TableAction::player_loses, static_cast<std::uint8_t>(i), seat.player.id, seat_hand_mask(i), in_play);
  }
  return Winnings{awards};
}

Result<Winnings> Table::showdown_multiway() {
  TableEquity layers;
  for (std::size_t i = 0; i < seats.size(); ++i) {
    const Seat& seat = seats[i];
    if (seat.player.chips_in_play == 0) continue;
    layers.push_back(SeatEquity{seat.player.chips_in_play, contends(seat) ? Seatbit::of(i) : Seatbit{}});
  }
  layers.consolidate();
  if (Result<std::uint64_t> closed = close_it_out(); !closed) return closed.error();
  Result<ShowdownRanks> ranks = showdown_ranks();
  if (!ranks) return ranks.error();
  for (Seat& seat : seats)
    if (seat.is_occupied() && seat.player.state.is_active())
      seat.player.state = PlayerState{PlayerState::Showdown, pot};

  SeatList<std::uint8_t> winners = ranks->winners();
  auto layer_key = [&](std::uint8_t seat) { return layers.layer_of(seat).value_or(0); };
  stable_insertion_sort(winners.begin(), winners.end(),
                        [&](std::uint8_t a, std::uint8_t b) { return layer_key(a) > layer_key(b); });
  for (std::uint8_t seat : winners)
    if (seat >= seats.size()) return QVError::InvalidSeatNumber;

  Payouts payouts;
  bool first_pot = true;
  std::optional<std::uint8_t> last_owner;
  auto pay = [&](const SeatList<std::uint8_t>& sharers, std::uint64_t pot_chips, bool main_pot) {
    SeatList<SeatShare> shares = tda_shares(pot_chips, std::span<const std::uint8_t>(sharers.begin(), sharers.size()));
    for (std::uint8_t seat : sharers) {
      const SeatShare& share =
          *std::find_if(shares.begin(), shares.end(), [&](const SeatShare& s) { return s.seat == seat; });
      seats[seat].player.chips += share.chips;
      record(main_pot ? &TableAction::player_wins_main_pot : &TableAction::player_wins_side_pot, seat, share.chips);
      payouts.totals[seat] += share.chips;
      if (!payouts.paid.contains(seat)) {
        payouts.paid = payouts.paid | Seatbit::of(seat);
        payouts.evals[seat] = build_eval_for_seat(seat);
      }
    }
  };
  auto live_layer_chips = [&](std::uint8_t seat) -> std::optional<std::uint64_t> {
    std::optional<std::size_t> at = layers.layer_of(seat);
    if (!at) return std::nullopt;
    return layers[*at].chips;
  };

  for (std::uint8_t winner : winners) {
    if (layers.empty()) break;
    std::optional<std::uint64_t> level = live_layer_chips(winner);
    if (!level) continue;
    SeatList<std::uint8_t> sharers;
    for (std::uint8_t seat : winners) {
      std::optional<std::uint64_t> chips = live_layer_chips(seat);
      if (chips && *chips >= *level) sharers.push_back(seat);
    }
    std::uint64_t pot_chips = *layers.winnings(Seatbit::of(winner));
    pay(sharers, pot_chips, first_pot);
    first_pot = false;
    last_owner = winner;
  }

  while (layers.has_live_layer()) {
    SeatList<std::uint8_t> candidates;
    for (const SeatEquity& layer : layers)
      for (std::uint32_t left = layer.seats.bits; left != 0; left &= left - 1)
        candidates.push_back(static_cast<std::uint8_t>(std::countr_zero(left)));
    HandRank best = ranks->ranks[candidates[0]];
    for (std::uint8_t seat : candidates) {
      const HandRank& rank = ranks->ranks[seat];
      if (best.is_invalid() || (!rank.is_invalid() && rank.value <= best.value)) best = rank;
    }
    SeatList<std::uint8_t> tied;
    for (std::uint8_t seat : candidates)
      if (ranks->ranks[seat] == best) tied.push_back(seat);
    std::uint8_t owner = tied[0];
    for (std::uint8_t seat : tied)
      if (*live_layer_chips(seat) < *live_layer_chips(owner)) owner = seat;
    std::uint64_t pot_chips = *layers.winnings(Seatbit::of(owner));
    pay(tied, pot_chips, false);
    last_owner = owner;
  }

  std::uint64_t dead = 0;
  for (const SeatEquity& layer : layers) dead += layer.chips;
  if (dead != 0) {
    ensure(last_owner.has_value() || !winners.empty(), "dead money without a seat to take it");
    std::uint8_t taker = last_owner.value_or(winners[0]);
    seats[taker].player.chips += dead;
    record(TableAction::player_wins_side_pot, taker, dead);
    payouts.totals[taker] += dead;
    if (!payouts.paid.contains(taker)) {
      payouts.paid = payouts.paid | Seatbit::of(taker);
      payouts.evals[taker] = build_eval_for_seat(taker);
    }
  }
  pot = 0;

  SeatList<PotWin> awards;
  for (std::size_t seat = 0; seat < kMaxTableSeats; ++seat)
    if (payouts.paid.contains(seat))
      awards.push_back(PotWin{SeatEquity{payouts.totals[seat], Seatbit::of(seat)}, payouts.evals[seat]});
  return Winnings{awards};
}

}  // namespace quorbind
