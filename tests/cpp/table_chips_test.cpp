// Chip totals a table cannot count: no such table is built, a hand start on one whose chips were
// set directly is refused before anything changes, and the audit's own count cannot wrap round
// to the expected number. And a soak of dealers and sessions
// called in random order, misuse included, that counts every chip at the table after each call.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "casino/dealer/dealer.hpp"
#include "casino/session/heads_up_table.hpp"
#include "casino/session/poker_session.hpp"
#include "check.hpp"
#include "table_support.hpp"

using namespace quorbind;
using namespace quorbind::testing;

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

void test_chip_total() {
  struct Case {
    std::vector<long long> stacks;
    std::uint64_t pot;
    bool fits;
  };
  // Stacks are at most 2^63 - 1 here; the pot makes up the rest.
  constexpr long long kHalf = std::numeric_limits<long long>::max();
  for (const Case& c : std::vector<Case>{{{kHalf, kHalf}, 1, true},
                                         {{kHalf, kHalf}, 2, false},
                                         {{kHalf, -1, kHalf}, 1, true},
                                         {{1, 1}, kMax - 2, true},
                                         {{1, 1}, kMax - 1, false}}) {
    Table table = table_with(c.stacks, ForcedBets{5, 10});
    table.pot = c.pot;
    Result<std::uint64_t> total = table.chip_total();
    CHECK_EQ(total.has_value(), c.fits);
    if (!total) CHECK(total.error().kind() == QVError::TableFull);
  }
  // A newcomer's stack and bet count too, each on its own.
  Table table = table_with({1000, -1}, ForcedBets{5, 10});
  Player newcomer = Player::with_chips("N", kMax - 1000);
  CHECK_EQ(*table.chip_total_with(newcomer), kMax);
  newcomer.bet = 1;
  CHECK(!table.chip_total_with(newcomer));
  newcomer = Player::with_chips("N", 1);
  newcomer.bet = kMax;
  CHECK(!table.chip_total_with(newcomer));
}

Player player(std::string name, std::uint64_t chips, std::uint64_t bet = 0) {
  Player p = Player::with_chips(std::move(name), chips);
  p.bet = bet;
  return p;
}

// Every way to build a table counts the seats' chips: a total beyond 2^64 - 1 is refused with
// TableFull, and the largest total builds, its audit expecting every chip.
void test_building_refuses_chips_beyond_count() {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  struct Case {
    std::vector<Player> players;  // a player without a name leaves its seat empty
    bool builds;
  };
  const Case cases[] = {
      {{player("A", kHalf + 5), player("B", kHalf + 5)}, false},
      {{player("A", kMax), player("B", 1)}, false},
      {{player("A", 1), player("B", kMax)}, false},
      {{player("A", kMax - 1, 1), player("B", 1)}, false},  // a bet counts
      {{player("A", kMax - 1), player("B", 1)}, true},
      {{player("A", kMax), player("", 5)}, true},  // an empty seat's chips are no one's
      {{player("A", kHalf), player("B", kHalf - 2), player("C", 1)}, true},
      {{player("A", kHalf), player("B", kHalf - 2), player("C", 2)}, false},
  };
  for (const Case& c : cases) {
    std::vector<Seat> seats;
    for (const Player& p : c.players) seats.push_back(Seat::for_player(p));
    Result<Table> table = Table::from_seats(Seats{std::move(seats)}, ForcedBets{50, 100});
    CHECK_EQ(table.has_value(), c.builds);
    if (table)
      CHECK_EQ(table->chips_at_start, kMax);
    else
      CHECK(table.error().kind() == QVError::TableFull);
    if (c.players.size() != 2 || c.players[0].bet != 0) continue;
    Result<Table> two = heads_up_table(ForcedBets{50, 100}, c.players[0].chips, c.players[1].chips, c.players[0].handle,
                                       c.players[1].handle);
    CHECK_EQ(two.has_value(), c.builds);
    if (!two) CHECK(two.error().kind() == QVError::TableFull);
  }
}

void test_hand_start_refused_with_nothing_changed() {
  constexpr long long kHalf = std::numeric_limits<long long>::max();
  Table table = table_with({kHalf, kHalf, 1}, ForcedBets{5, 10, 1});
  table.seats[2].player.chips = 2;  // set behind the table's back: one chip beyond count
  std::uint64_t start = table.chips_at_start;
  std::size_t logged = table.log.size();
  Result<Ok> posted = table.act_forced_bets();
  CHECK(!posted && posted.error().kind() == QVError::TableFull);
  CHECK_EQ(table.log.size(), logged);
  CHECK(table.pot == 0 && table.street_bet == 0 && table.chips_at_start == start);
  CHECK(table.phase == GamePhase::NewHand);
  for (const Seat& seat : table.seats) CHECK(seat.player.bet == 0 && seat.player.chips_in_play == 0);

  // A session refuses before it clears the log or shuffles.
  std::string deck = table.deck.to_string();
  PokerSession session{std::move(table)};
  Result<Ok> started = session.start_hand();
  CHECK(!started && started.error().kind() == QVError::TableFull);
  CHECK(session.table.log.size() == logged && session.table.deck.to_string() == deck);
  CHECK(session.hand_number == 0 && !session.shuffled_deck_str);
}

void test_audit_count_does_not_wrap() {
  // 2^64 chips slipped in behind the table's back make a wrapped sum equal to the expected one.
  Table table = table_with({1000, 1000}, ForcedBets{50, 100});
  CHECK(table.act_forced_bets().has_value());
  CHECK(table.deal_cards_to_seats().has_value());
  table.seats[0].player.chips += std::uint64_t{1} << 63;
  table.seats[1].player.chips += std::uint64_t{1} << 63;
  CHECK(table.act_fold(table.seat_to_act()).has_value());
  Result<Winnings> audited = table.end_hand();
  CHECK(!audited && audited.error().kind() == QVError::ChipAuditFailed);
  if (!audited) CHECK_EQ(audited.error().actual(), kMax);
  CHECK(table.log.back() == TableAction::chip_audit_failed(2000, kMax));
}

std::mt19937_64 rng{20261215};

std::uint64_t uniform(std::uint64_t lo, std::uint64_t hi) {
  return std::uniform_int_distribution<std::uint64_t>{lo, hi}(rng);
}

// Every chip at the table: the occupied seats' stacks and bets, and the pot.
std::uint64_t chips_on(const Table& table) {
  std::uint64_t total = table.pot;
  for (const Seat& seat : table.seats)
    if (seat.is_occupied()) total += seat.player.chips + seat.player.bet;
  return total;
}

ForcedBets random_forced() {
  std::uint64_t big = uniform(2, 200);
  return ForcedBets{big / 2, big, uniform(0, 2) == 0 ? uniform(1, 30) : 0};
}

// Mostly the seat asked to act, sometimes any seat, one past the seats included.
std::uint8_t some_seat(std::uint8_t to_act, std::size_t seats) {
  return static_cast<std::uint8_t>(uniform(0, 2) != 0 ? to_act : uniform(0, seats));
}

// The standard output of the dealer's table dump at every start, sent to /dev/null for the
// thousands of starts of the soak; the checks print as usual.
class QuietStdout {
 public:
  QuietStdout() {
    std::fflush(stdout);
    saved_ = dup(1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  int saved_;
};

void test_dealer_soak() {
  for (int round = 0; round < 40; ++round) {
    std::size_t n = uniform(2, 6);
    Dealer dealer = Dealer::create(random_forced(), static_cast<std::uint8_t>(n));
    std::uint64_t total = 0;
    for (int call = 0; call < 250; ++call) {
      std::uint8_t seat = some_seat(dealer.next_to_act(), n);
      std::uint64_t amount = uniform(0, 3) == 0 ? uniform(0, 3000) : dealer.table.smallest_raise_to() + uniform(0, 60);
      switch (uniform(0, 13)) {
        case 0: {
          std::string name = "P";
          name += std::to_string(call);
          Player player = Player::with_chips(name, uniform(0, 3000));
          std::uint64_t chips = player.chips;
          if (dealer.seat_player(player)) total += chips;
          break;
        }
        case 1:
          if (DealerResult<Player> removed = dealer.remove_player(seat)) total -= removed.value().total_chips();
          break;
        case 2:
        case 3: {
          QuietStdout quiet;
          (void)dealer.start_hand();
          break;
        }
        case 4:
          (void)dealer.advance_street();
          break;
        case 5:
          (void)dealer.end_hand();
          break;
        case 6:
          (void)dealer.act(DealerAction::ready(seat));
          break;
        case 7:
          (void)dealer.act(DealerAction::fold(seat));
          break;
        case 8:
          (void)dealer.act(DealerAction::check(seat));
          break;
        case 9:
        case 10:
          (void)dealer.act(DealerAction::call(seat));
          break;
        case 11:
          (void)dealer.act(DealerAction::bet(seat, amount));
          break;
        case 12:
          (void)dealer.act(DealerAction::raise(seat, amount));
          break;
        default:
          (void)dealer.act(DealerAction::all_in(seat));
          break;
      }
      CHECK_EQ(chips_on(dealer.table), total);
      if (!dealer.hand_in_progress) CHECK_EQ(dealer.table.pot, std::uint64_t{0});
    }
  }
}

void test_session_soak() {
  for (int round = 0; round < 60; ++round) {
    std::size_t n = uniform(2, 6);
    std::vector<long long> stacks;
    for (std::size_t i = 0; i < n; ++i)
      stacks.push_back(uniform(0, 4) == 0 ? -1 : static_cast<long long>(uniform(0, 3000)));
    PokerSession session{table_with(stacks, random_forced())};
    std::uint64_t total = chips_on(session.table);
    // Half the sessions never start a hand: their hands are played, dealt and settled without one.
    bool starts = round % 2 == 0;
    for (int call = 0; call < 250; ++call) {
      std::uint8_t seat = some_seat(session.table.seat_to_act(), n);
      std::uint64_t amount = uniform(0, 3000);
      switch (uniform(starts ? 0 : 2, 12)) {
        case 0:
        case 1:
          (void)session.start_hand();
          break;
        case 2:
          (void)session.next_step();
          break;
        case 3:
          (void)session.next_actor();
          break;
        case 4:
          (void)session.end_hand();
          break;
        case 5:
          (void)session.abort_hand();
          break;
        case 6:
          (void)session.eliminate_busted();
          break;
        case 7:
          session.set_blinds(random_forced());
          break;
        default: {
          constexpr PlayerAction::Kind kinds[] = {PlayerAction::Fold, PlayerAction::Check, PlayerAction::Call,
                                                  PlayerAction::Bet,  PlayerAction::Raise, PlayerAction::AllIn};
          (void)session.apply_action(seat, PlayerAction{kinds[uniform(0, 5)], amount});
          break;
        }
      }
      CHECK_EQ(chips_on(session.table), total);
    }
  }
}

}  // namespace

int main() {
  test_chip_total();
  test_building_refuses_chips_beyond_count();
  test_hand_start_refused_with_nothing_changed();
  test_audit_count_does_not_wrap();
  test_dealer_soak();
  test_session_soak();
  return finish();
}
