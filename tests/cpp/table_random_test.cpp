// Many thousands of random legal hands on random tables and stacks, in every game type: after
// each hand the chips are conserved, the audit passes, every award goes to a seat still in the
// hand and no seat takes more than its stake could win.

#include <algorithm>
#include <random>
#include <vector>

#include "check.hpp"
#include "table_support.hpp"

using namespace quorbind;
using namespace quorbind::testing;

namespace {

std::mt19937_64 rng{20261214};

std::uint64_t uniform(std::uint64_t lo, std::uint64_t hi) {
  return std::uniform_int_distribution<std::uint64_t>{lo, hi}(rng);
}

void set_game_type(Table& table, GameType type) {
  table.game_type = type;
  table.structure = betting_structure(type);
  table.small_bet = table.forced.big_blind;
  table.big_bet = 2 * table.forced.big_blind;
  std::size_t slots = hole_card_slots(type);
  for (Seat& seat : table.seats) seat.cards = BoxedCards::blanks(slots);
}

// One random action for the seat to act, falling back to check, call and fold when refused.
bool act_randomly(Table& table) {
  std::uint8_t seat = table.seat_to_act();
  // The one-pass turn order agrees with the rules read seat by seat.
  std::uint8_t first = table.first_to_act_this_street();
  Result<std::uint8_t> next = table.seats.next_to_act(first);
  CHECK_EQ(seat, next ? *next : first);
  Result<std::uint64_t> done = QVError::Fubar;
  switch (uniform(0, 9)) {
    case 0:
      done = table.act_fold(seat);
      break;
    case 1:
    case 2:
      done = table.act_all_in(seat);
      break;
    case 3:
    case 4:
      if (auto bounds = table.raise_bounds(seat)) {
        std::uint64_t total = uniform(bounds->first, bounds->second);
        done = table.street_bet == 0 ? table.act_bet(seat, total) : table.act_raise(seat, total);
      }
      break;
    default:
      done = table.act_check(seat);
      if (!done) done = table.act_call(seat);
      break;
  }
  if (!done) done = table.act_check(seat);
  if (!done) done = table.act_call(seat);
  if (!done) done = table.act_fold(seat);
  return done.has_value();
}

// Collects the street and deals the next one; false when the hand is at its showdown.
bool next_street(Table& table) {
  if (in_river_set(table.phase)) return false;
  CHECK(table.bring_it_in().has_value());
  if (is_stud_game(table.game_type)) {
    table.phase = table.phase == GamePhase::DealHoleCards ? GamePhase::Stud4th
                                                          : static_cast<GamePhase>(static_cast<int>(table.phase) + 1);
    return true;
  }
  Result<Ok> dealt = table.board.size() == 0   ? table.deal_flop()
                     : table.board.size() == 3 ? table.deal_turn()
                                               : table.deal_river();
  CHECK(dealt.has_value());
  return true;
}

// Plays one hand from the forced bets to the payout and checks it.
void play_hand(Table& table) {
  std::uint64_t total = table.pot;
  for (const Seat& seat : table.seats) total += seat.player.chips + seat.player.bet;
  table.deck.shuffle_in_place();
  CHECK(table.act_forced_bets().has_value());
  CHECK(table.deal_cards_to_seats().has_value());
  for (int steps = 0; steps < 1000; ++steps) {
    if (table.seats.count_active_in_hand() < 2) break;
    if (table.seats.is_betting_complete()) {
      if (!next_street(table)) break;
      continue;
    }
    if (!act_randomly(table)) {
      CHECK(false);
      return;
    }
  }
  // What each seat put in, and whether it can still win.
  std::vector<std::uint64_t> stake;
  std::vector<bool> live;
  std::vector<std::uint64_t> chips_before;
  std::uint64_t live_top = 0;
  for (const Seat& seat : table.seats) {
    stake.push_back(seat.player.chips_in_play);
    live.push_back(seat.is_occupied() && seat.player.state.is_active());
    chips_before.push_back(seat.player.chips);
    if (live.back()) live_top = std::max(live_top, seat.player.chips_in_play);
  }
  std::uint64_t in_pot = table.pot;
  for (const Seat& seat : table.seats) in_pot += seat.player.bet;
  Result<Winnings> won = table.end_hand();
  CHECK(won.has_value());
  if (!won) return;
  std::uint64_t paid = 0;
  for (const PotWin& award : *won) {
    std::size_t seat = static_cast<std::size_t>(std::countr_zero(award.equity.seats.bits));
    CHECK(award.equity.seats.count() == 1 && seat < table.seats.size() && live[seat]);
    if (seat >= table.seats.size()) continue;
    std::uint64_t reachable = 0;
    for (std::size_t j = 0; j < stake.size(); ++j) {
      reachable += std::min(stake[j], stake[seat]);
      if (!live[j] && stake[j] > live_top) reachable += stake[j] - live_top;
    }
    CHECK(award.equity.chips <= reachable);
    CHECK_EQ(table.seats[seat].player.chips, chips_before[seat] + award.equity.chips);
    paid += award.equity.chips;
  }
  CHECK_EQ(paid, in_pot);
  std::uint64_t after = 0;
  for (const Seat& seat : table.seats) after += seat.player.chips + seat.player.bet;
  CHECK_EQ(after, total);
  CHECK(table.log.back().kind() == TableAction::DeckPassesAudit && table.deck.size() == 52);
}

void play_sessions(GameType type, int sessions) {
  for (int s = 0; s < sessions; ++s) {
    std::size_t n = uniform(2, 10);
    std::vector<long long> stacks;
    for (std::size_t i = 0; i < n; ++i)
      stacks.push_back(uniform(0, 3) == 0 ? -1 : static_cast<long long>(uniform(1, 2000)));
    std::uint64_t big = uniform(2, 100);
    ForcedBets forced{big / 2, big, uniform(0, 2) == 0 ? uniform(1, 20) : 0};
    Table table = table_with(stacks, forced, static_cast<std::uint8_t>(uniform(0, n - 1)));
    set_game_type(table, type);
    if (type == GameType::StudHi || type == GameType::Razz) {
      // Seven cards a seat: at most seven players fit the deck.
      std::size_t seated = 0;
      for (Seat& seat : table.seats)
        if (seat.is_occupied() && ++seated > 7) seat.player.handle.clear();
    }
    for (int hand = 0; hand < 20; ++hand) {
      // Between hands, as a dealer would: players who cannot cover the ante and a blind leave,
      // the button moves on.
      std::size_t funded = 0;
      for (Seat& seat : table.seats) {
        if (seat.is_occupied() && seat.player.total_chips() <= forced.ante + forced.big_blind)
          seat.player.handle.clear();
        seat.player.state = PlayerState{seat.is_occupied() ? PlayerState::YetToAct : PlayerState::Out};
        funded += seat.is_occupied() ? 1 : 0;
      }
      if (funded < 2) break;
      table.button = Table::next_occupied_seat_after(table.seats, table.button, 1);
      play_hand(table);
    }
  }
}

}  // namespace

int main() {
  play_sessions(GameType::NoLimitHoldem, 1500);
  play_sessions(GameType::LimitHoldem, 300);
  play_sessions(GameType::PLO, 300);
  play_sessions(GameType::StudHi, 300);
  play_sessions(GameType::Razz, 300);
  return finish();
}
