// Many thousands of random legal hands on random tables and stacks, in every game type: after
// each hand the chips are conserved, the audit passes, every award goes to a seat still in the
// hand and no seat takes more than its stake could win. Each payout is also checked against a
// separate model that settles the hand level by level (every distinct stake of a seat still in
// the hand is one level, taken by the best hand that reached it), with its log and winnings.
// Along the way random actions by random seats are tried: each refusal leaves the table as it
// was, logging only an out-of-turn attempt.

#include <algorithm>
#include <optional>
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

// What a hand's showdown should pay, worked out level by level.
struct ExpectedPayout {
  std::vector<std::uint64_t> gains;  // per seat
  std::vector<TableAction> returns;  // the entries right after EndHand: chips nobody matched
  std::vector<TableAction> log;      // the entries between CloseItOut and ResetTable
  std::vector<std::pair<std::uint8_t, std::uint64_t>> winnings;
  std::vector<Eval> evals;  // per seat, read before the reset empties the seats
};

// The seats of `among` holding the best evaluation, ascending (lower values are stronger).
std::vector<std::uint8_t> best_of(const CaseEval& ranks, const std::vector<std::uint8_t>& among) {
  std::optional<HandRank> best;
  for (std::uint8_t seat : among) {
    const HandRank& rank = ranks.evals[seat].hand_rank;
    if (rank.is_invalid()) continue;
    if (!best || rank.value < best->value) best = rank;
  }
  std::vector<std::uint8_t> out;
  for (std::uint8_t seat : among)
    if (best ? ranks.evals[seat].hand_rank == *best : ranks.evals[seat].hand_rank.is_invalid()) out.push_back(seat);
  return out;
}

// The sharers in odd-chip order: clockwise from the seat left of the button in the flop games,
// by the highest card (rank, then suit) of the seat's best five in the stud games.
std::vector<std::uint8_t> odd_chip_sorted(const Table& table, std::vector<std::uint8_t> sharers) {
  std::size_t n = table.seats.size();
  auto high_card = [&](std::uint8_t seat) {
    std::pair<int, int> best{0, 0};
    for (Card card : table.build_eval_for_seat(seat).hand)
      if (card.is_dealt()) best = std::max(best, std::pair<int, int>{rank_value(card.rank()), suit_value(card.suit())});
    return best;
  };
  std::stable_sort(sharers.begin(), sharers.end(), [&](std::uint8_t a, std::uint8_t b) {
    if (is_stud_game(table.game_type)) return high_card(a) > high_card(b);
    return (a + n - 1 - table.button % n) % n < (b + n - 1 - table.button % n) % n;
  });
  return sharers;
}

// The largest award first, equal awards by ascending seat.
void sort_winnings(ExpectedPayout& out) {
  std::stable_sort(out.winnings.begin(), out.winnings.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
}

ExpectedPayout expected_payout(const Table& table) {
  std::size_t n = table.seats.size();
  ExpectedPayout out;
  out.gains.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) out.evals.push_back(table.build_eval_for_seat(i));
  std::vector<std::uint8_t> live;
  std::vector<std::uint64_t> stake(n);
  std::uint64_t in_pot = table.pot;
  for (std::size_t i = 0; i < n; ++i) {
    const Player& p = table.seats[i].player;
    stake[i] = p.chips_in_play;
    in_pot += p.bet;
    if (table.seats[i].is_occupied() && p.state.is_active()) live.push_back(static_cast<std::uint8_t>(i));
  }
  // A folded seat takes back what it put in above every live stake: nobody matched it.
  std::uint64_t matched = 0;
  for (std::uint8_t seat : live) matched = std::max(matched, stake[seat]);
  for (std::size_t i = 0; i < n; ++i) {
    if (!table.seats[i].is_occupied() || !table.seats[i].player.state.is_folded() || stake[i] <= matched) continue;
    std::uint64_t back = stake[i] - matched;
    stake[i] = matched;
    in_pot -= back;
    out.gains[i] = back;
    out.returns.push_back(TableAction::player_wins_side_pot(static_cast<std::uint8_t>(i), back));
    out.winnings.push_back({static_cast<std::uint8_t>(i), back});
  }
  if (live.size() == 1) {
    out.gains[live[0]] = in_pot;
    out.winnings.push_back({live[0], in_pot});
    sort_winnings(out);
    return out;
  }
  CaseEval ranks = *table.river_case_eval_for_variant();
  std::vector<std::uint8_t> winners = best_of(ranks, live);
  auto hand_mask = [&](std::size_t seat) {
    return Cards::from(std::span<const Card>(table.seats[seat].cards.cards)).bard().bits;
  };

  bool one_level = true;
  for (std::size_t i = 0; i < n; ++i)
    if (stake[i] != 0 && stake[i] != stake[live[0]]) one_level = false;
  if (live.size() == 2 && one_level) {
    std::vector<std::uint8_t> order = odd_chip_sorted(table, winners);
    for (std::size_t k = 0; k < order.size(); ++k)
      out.gains[order[k]] = in_pot / order.size() + (k < in_pot % order.size() ? 1 : 0);
    for (std::uint8_t seat : winners) {
      std::uint64_t share = out.gains[seat];
      std::uint64_t won = share > stake[seat] ? share - stake[seat] : 0;
      out.log.push_back(TableAction::player_wins(seat, table.seats[seat].player.id, hand_mask(seat), won, share));
      out.winnings.push_back({seat, share});
    }
    for (std::uint8_t seat : live)
      if (std::find(winners.begin(), winners.end(), seat) == winners.end())
        out.log.push_back(TableAction::player_loses(seat, table.seats[seat].player.id, hand_mask(seat), stake[seat]));
  } else {
    // The levels, each with the seats that take it; neighbouring levels with the same takers
    // make one pot.
    std::vector<std::uint64_t> levels;
    for (std::uint8_t seat : live)
      if (stake[seat] > 0) levels.push_back(stake[seat]);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    std::uint64_t top_winner_stake = 0;
    for (std::uint8_t seat : winners) top_winner_stake = std::max(top_winner_stake, stake[seat]);
    struct Pot {
      std::uint64_t chips = 0;
      std::vector<std::uint8_t> takers;
      std::uint64_t level = 0;
    };
    std::vector<Pot> pots;
    std::uint64_t below = 0;
    for (std::uint64_t level : levels) {
      std::uint64_t chips = 0;
      for (std::size_t j = 0; j < n; ++j) chips += std::min(stake[j], level) - std::min(stake[j], below);
      std::vector<std::uint8_t> reached;
      for (std::uint8_t seat : live)
        if (stake[seat] >= level) reached.push_back(seat);
      std::vector<std::uint8_t> takers = best_of(ranks, reached);
      if (!pots.empty() && pots.back().takers == takers) {
        pots.back().chips += chips;
        pots.back().level = level;
      } else {
        pots.push_back(Pot{chips, takers, level});
      }
      below = level;
    }
    for (std::size_t k = 0; k < pots.size(); ++k) {
      const Pot& pot = pots[k];
      std::vector<std::uint8_t> order = odd_chip_sorted(table, pot.takers);
      std::vector<std::uint64_t> share(n);
      for (std::size_t i = 0; i < order.size(); ++i)
        share[order[i]] = pot.chips / order.size() + (i < pot.chips % order.size() ? 1 : 0);
      // The log lists the winners of the hand by rising stake, later takers by falling stake.
      std::vector<std::uint8_t> logged = pot.takers;
      bool winners_pot = pot.level <= top_winner_stake;
      std::stable_sort(logged.begin(), logged.end(), [&](std::uint8_t a, std::uint8_t b) {
        return winners_pot ? stake[a] < stake[b] : stake[a] > stake[b];
      });
      for (std::uint8_t seat : logged) {
        out.gains[seat] += share[seat];
        out.log.push_back(k == 0 ? TableAction::player_wins_main_pot(seat, share[seat])
                                 : TableAction::player_wins_side_pot(seat, share[seat]));
      }
    }
    // Dead money above every live stake goes to the lowest seat of the last pot's takers.
    std::uint64_t dead = 0;
    for (std::size_t j = 0; j < n; ++j) dead += stake[j] > below ? stake[j] - below : 0;
    if (dead != 0) {
      std::uint8_t taker = pots.back().takers.front();
      out.gains[taker] += dead;
      out.log.push_back(TableAction::player_wins_side_pot(taker, dead));
    }
    for (const Pot& pot : pots)
      for (std::uint8_t seat : pot.takers)
        if (std::find_if(out.winnings.begin(), out.winnings.end(), [&](auto& w) { return w.first == seat; }) ==
            out.winnings.end())
          out.winnings.push_back({seat, 0});
    for (auto& [seat, chips] : out.winnings) chips = out.gains[seat];
  }
  sort_winnings(out);
  return out;
}

void check_payout(const Table& table, std::size_t log_from, const ExpectedPayout& want,
                  const std::vector<std::uint64_t>& chips_before, const Winnings& won) {
  for (std::size_t i = 0; i < want.gains.size(); ++i)
    CHECK_EQ(table.seats[i].player.chips - chips_before[i], want.gains[i]);
  std::vector<TableAction> returned(table.log.begin() + static_cast<std::ptrdiff_t>(log_from),
                                    table.log.begin() + static_cast<std::ptrdiff_t>(log_from + want.returns.size()));
  CHECK(returned == want.returns);
  std::vector<TableAction> got;
  std::size_t i = log_from + want.returns.size();
  if (!want.log.empty() || table.log[i].kind() != TableAction::ResetTable) {
    while (i < table.log.size() && table.log[i].kind() != TableAction::CloseItOut) ++i;
    ++i;
  }
  for (; i < table.log.size() && table.log[i].kind() != TableAction::ResetTable; ++i) got.push_back(table.log[i]);
  CHECK(got == want.log);
  CHECK_EQ(won.size(), want.winnings.size());
  for (std::size_t k = 0; k < won.size() && k < want.winnings.size(); ++k) {
    auto [seat, chips] = want.winnings[k];
    CHECK(won[k].equity == (SeatEquity{chips, Seatbit::of(seat)}));
    CHECK(won[k].eval.hand == want.evals[seat].hand && won[k].eval.hand_rank == want.evals[seat].hand_rank);
  }
}

void set_game_type(Table& table, GameType type) {
  table.game_type = type;
  table.structure = betting_structure(type);
  table.small_bet = table.forced.big_blind;
  table.big_bet = 2 * table.forced.big_blind;
  std::size_t slots = hole_card_slots(type);
  for (Seat& seat : table.seats) seat.cards = BoxedCards::blanks(slots);
}

// Everything of a table but its log, to see that a refused action changed nothing.
std::vector<std::uint64_t> table_state(const Table& table) {
  std::vector<std::uint64_t> state = {table.deck.bard().bits,
                                      table.board.bard().bits,
                                      table.muck.bard().bits,
                                      table.pot,
                                      table.street_bet,
                                      table.last_raise,
                                      table.blind_shortfall,
                                      table.raises_this_street,
                                      static_cast<std::uint64_t>(table.phase)};
  for (const Seat& seat : table.seats) {
    const Player& p = seat.player;
    state.insert(state.end(), {static_cast<std::uint64_t>(p.state.kind()), p.state.amount(), p.chips, p.bet,
                               p.chips_in_play, seat.last_acted_bet, seat.dealt.size()});
    for (Card card : seat.cards) state.push_back(card.word);
  }
  return state;
}

// A random action by a random seat (one past the seats included) that the rules may refuse: a
// refusal leaves the table as it was and logs at most the out-of-turn entry.
void try_random_action(Table& table) {
  auto seat = static_cast<std::uint8_t>(uniform(0, table.seats.size()));
  std::uint64_t amount = uniform(0, 3) == 0 ? uniform(0, 3000) : table.smallest_raise_to() + uniform(0, 50) - 25;
  bool in_turn = seat == table.seat_to_act();
  std::vector<std::uint64_t> before = table_state(table);
  std::size_t logged = table.log.size();
  Result<std::uint64_t> done = QVError::Fubar;
  switch (uniform(0, 5)) {
    case 0:
      done = table.act_fold(seat);
      break;
    case 1:
      done = table.act_check(seat);
      break;
    case 2:
      done = table.act_call(seat);
      break;
    case 3:
      done = table.act_bet(seat, amount);
      break;
    case 4:
      done = table.act_raise(seat, amount);
      break;
    default:
      done = table.act_all_in(seat);
      break;
  }
  if (done) return;
  CHECK(table_state(table) == before);
  CHECK_EQ(table.log.size(), logged + (in_turn ? 0 : 1));
  CHECK(in_turn == (done.error().kind() != QVError::TableActionOutOfOrder));
}

// Whether the street's betting is over, read seat by seat as the rules state it.
bool betting_complete_seat_by_seat(const Seats& seats) {
  std::size_t active = 0;
  std::size_t can_act = 0;
  for (std::size_t i = 0; i < seats.size(); ++i) {
    active += seats[i].is_occupied() && seats[i].player.state.is_active() ? 1 : 0;
    can_act += seats.can_act(i) ? 1 : 0;
  }
  if (active < 2 || can_act == 0) return true;
  std::uint64_t top = seats.current_bet();
  for (const Seat& seat : seats) {
    const Player& p = seat.player;
    if (!seat.is_occupied() || p.state.is_all_in()) continue;
    if (p.state.kind() == PlayerState::YetToAct || p.state.kind() == PlayerState::Blind) return false;
    if (p.chips > 0 && p.state.is_active() && p.bet != top) return false;
    if (p.chips == 0 && p.bet == 0 && p.state.is_active() && top > 0) return false;
  }
  return true;
}

// One random action for the seat to act, falling back to check, call and fold when refused.
bool act_randomly(Table& table) {
  if (uniform(0, 3) == 0) {
    try_random_action(table);
    if (table.seats.count_active_in_hand() < 2 || table.seats.is_betting_complete()) return true;
  }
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
  // The turn logged after the action is the turn the seats give now.
  if (done) CHECK(table.log.back() == TableAction::action_to(table.seat_to_act()));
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
    // Actions bring the table's reading up to date seat by seat.
    CHECK(reading_is_current(table));
    if (table.seats.count_active_in_hand() < 2) break;
    CHECK_EQ(table.seats.is_betting_complete(), betting_complete_seat_by_seat(table.seats));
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
  std::vector<bool> folded;
  std::vector<std::uint64_t> chips_before;
  std::uint64_t live_top = 0;
  for (const Seat& seat : table.seats) {
    stake.push_back(seat.player.chips_in_play);
    live.push_back(seat.is_occupied() && seat.player.state.is_active());
    folded.push_back(seat.is_occupied() && seat.player.state.is_folded());
    chips_before.push_back(seat.player.chips);
    if (live.back()) live_top = std::max(live_top, seat.player.chips_in_play);
  }
  std::uint64_t in_pot = table.pot;
  for (const Seat& seat : table.seats) in_pot += seat.player.bet;
  ExpectedPayout want = expected_payout(table);
  std::size_t log_from = table.log.size() + 1;
  Result<Winnings> won = table.end_hand();
  CHECK(won.has_value());
  if (!won) return;
  check_payout(table, log_from, want, chips_before, *won);
  std::uint64_t paid = 0;
  for (const PotWin& award : *won) {
    std::size_t seat = static_cast<std::size_t>(std::countr_zero(award.equity.seats.bits));
    CHECK(award.equity.seats.count() == 1 && seat < table.seats.size());
    if (seat >= table.seats.size()) continue;
    // A seat out of the hand gets back exactly what nobody matched, and a live seat wins from
    // each seat at most what it matched, plus the folded chips up to the largest live stake.
    std::uint64_t reachable = live[seat] ? 0 : stake[seat] - std::min(stake[seat], live_top);
    if (live[seat])
      for (std::size_t j = 0; j < stake.size(); ++j)
        reachable += folded[j] ? std::min(stake[j], live_top) : std::min(stake[j], stake[seat]);
    CHECK(live[seat] || (folded[seat] && award.equity.chips == reachable && reachable > 0));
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
    // Up to the most seats a table holds; Omaha's four cards a seat fit the deck ten times.
    std::size_t n = uniform(2, type == GameType::PLO ? 10 : kMaxTableSeats);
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
