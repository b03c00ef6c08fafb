// Complete six-seat No Limit Hold'em hands at the table on one core: shuffle, blinds, deal,
// random legal actions on every street, showdown with side pots, reset and chip audit.
// Counts every heap allocation inside the timed loop (after a warm-up that sizes the log and the
// seats' dealt lists) to show that hands allocate nothing; the event log is emptied between hands,
// keeping its room, as a long-running table would archive it.
//
//   table_bench [--seconds S]
// Prints per action policy: hands per second, nanoseconds and actions per hand, the share of
// hands that reach a showdown or pay more than one seat, and the allocations counted.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "casino/table.hpp"

namespace {

std::uint64_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc{};
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace quorbind;

namespace {

using Clock = std::chrono::steady_clock;

// xorshift64*: the bench's own cheap generator for the actions.
struct Rng {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  std::uint64_t next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
  }
  // A number below n (n below 2^32) by a multiply and shift of the high half, not a division.
  std::uint64_t below(std::uint64_t n) { return (next() >> 32) * n >> 32; }
};

constexpr std::uint64_t kBigBlind = 100;
constexpr std::uint64_t kStartStack = 100 * kBigBlind;

struct Counts {
  std::uint64_t hands = 0;
  std::uint64_t actions = 0;
  std::uint64_t showdowns = 0;
  std::uint64_t side_pot_hands = 0;
};

// The action policies: percentages of fold, bet or raise (a random size in the seat's bounds,
// weighted to the small end) and all in; the rest checks or calls. Only legal actions are chosen:
// a raise without bounds checks or calls instead.
struct Policy {
  const char* name;
  std::uint64_t fold, raise, all_in;
};

// Every kind of action equally likely: fold, check or call, bet or raise, all in.
constexpr Policy kUniform{"uniform", 25, 25, 25};
// Mostly checking and calling, so that most hands see every street.
constexpr Policy kPassive{"passive", 12, 15, 3};

bool act(Table& table, std::uint8_t seat, Rng& rng, const Policy& policy) {
  const Player& player = std::as_const(table.seats)[seat].player;
  std::uint64_t roll = rng.below(100);
  if (roll < policy.fold) return table.act_fold(seat).has_value();
  if (roll < policy.fold + policy.raise) {
    if (auto bounds = table.raise_bounds(seat)) {
      std::uint64_t span = bounds->second - bounds->first;
      std::uint64_t total = bounds->first + (span == 0 ? 0 : rng.below(span / 4 + 1));
      return (table.street_bet == 0 ? table.act_bet(seat, total) : table.act_raise(seat, total)).has_value();
    }
  } else if (roll < policy.fold + policy.raise + policy.all_in && player.chips > 0) {
    return table.act_all_in(seat).has_value();
  }
  return (player.bet < table.street_bet ? table.act_call(seat) : table.act_check(seat)).has_value();
}

void play_hand(Table& table, Rng& rng, const Policy& policy, Counts& counts) {
  // A busted player buys in again. Which seats bust is random, so each stack is topped up by
  // arithmetic rather than behind a jump.
  for (Seat& seat : table.seats) {
    std::uint64_t chips = seat.player.chips;
    seat.player.chips = chips + static_cast<std::uint64_t>(chips < kBigBlind) * (kStartStack - chips);
  }
  table.log.clear();
  // The button moves on to the next occupied seat, found from the table's reading of the seats.
  table.button = static_cast<std::uint8_t>(table.turn().next_occupied_after(table.button).value_or(0));
  table.deck.shuffle_in_place();
  if (!table.act_forced_bets() || !table.deal_cards_to_seats()) std::abort();
  // Each step reads the seats once: whether two seats are still in, whether the street's
  // betting is over, and who acts.
  while (true) {
    const TurnSummary& turn = table.turn();
    if (turn.count_active() < 2) break;
    if (turn.is_betting_complete()) {
      if (in_river_set(table.phase)) break;
      if (!table.bring_it_in()) std::abort();
      Result<Ok> dealt = table.board.size() == 0   ? table.deal_flop()
                         : table.board.size() == 3 ? table.deal_turn()
                                                   : table.deal_river();
      if (!dealt) std::abort();
      continue;
    }
    if (!act(table, table.seat_to_act(), rng, policy)) std::abort();
    ++counts.actions;
  }
  bool showdown = table.turn().count_active() >= 2;
  Result<Winnings> won = table.end_hand();
  if (!won) std::abort();
  ++counts.hands;
  counts.showdowns += showdown ? 1 : 0;
  counts.side_pot_hands += won->size() >= 2 ? 1 : 0;
}

Table six_seat_table() {
  std::vector<Seat> seats;
  for (int i = 0; i < 6; ++i)
    seats.push_back(Seat::for_player(Player::with_chips(std::string(1, 'P').append(std::to_string(i)), kStartStack)));
  Table table = *Table::from_seats(Seats{std::move(seats)}, ForcedBets{kBigBlind / 2, kBigBlind});
  table.log.reserve(1024);
  for (Seat& seat : table.seats) seat.dealt.reserve(2);
  return table;
}

void run(const Policy& policy, double seconds) {
  Table table = six_seat_table();
  Rng rng;
  Counts warm_up;
  for (int i = 0; i < 10000; ++i) play_hand(table, rng, policy, warm_up);

  Counts counts;
  std::uint64_t allocations_before = allocations;
  Clock::time_point start = Clock::now();
  double elapsed = 0;
  while (elapsed < seconds) {
    for (int i = 0; i < 10000; ++i) play_hand(table, rng, policy, counts);
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  }
  std::uint64_t allocated = allocations - allocations_before;
  auto per_hand = [&](std::uint64_t n) { return static_cast<double>(n) / static_cast<double>(counts.hands); };
  std::printf(
      "%-8s %.3f M hands/s %6.0f ns/hand %5.1f actions/hand %3.0f%% showdowns %3.0f%% split or side pots, "
      "%llu allocations in %llu hands\n",
      policy.name, static_cast<double>(counts.hands) / elapsed / 1e6, elapsed * 1e9 / static_cast<double>(counts.hands),
      per_hand(counts.actions), 100 * per_hand(counts.showdowns), 100 * per_hand(counts.side_pot_hands),
      static_cast<unsigned long long>(allocated), static_cast<unsigned long long>(counts.hands));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 2.0;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
  run(kUniform, seconds);
  run(kPassive, seconds);
  return 0;
}
