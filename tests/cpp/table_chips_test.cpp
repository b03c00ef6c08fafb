// Chip totals a table cannot count: a hand start is refused before anything changes, and the
// audit's own count cannot wrap round to the expected number.

#include <cstdint>
#include <limits>
#include <vector>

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
                                         {{1, 1}, kMax - 1, false},
                                         {{kHalf, kHalf, kHalf}, 0, false}}) {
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

void test_hand_start_refused_with_nothing_changed() {
  constexpr long long kHalf = std::numeric_limits<long long>::max();
  Table table = table_with({kHalf, kHalf, 2}, ForcedBets{5, 10, 1});
  std::uint64_t start = table.chips_at_start;
  std::size_t logged = table.log.size();
  Result<Ok> posted = table.act_forced_bets();
  CHECK(!posted && posted.error().kind() == QVError::TableFull);
  CHECK_EQ(table.log.size(), logged);
  CHECK(table.pot == 0 && table.street_bet == 0 && table.chips_at_start == start);
  CHECK(table.phase == GamePhase::NewHand);
  for (const Seat& seat : table.seats) CHECK(seat.player.bet == 0 && seat.player.chips_in_play == 0);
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

}  // namespace

int main() {
  test_chip_total();
  test_hand_start_refused_with_nothing_changed();
  test_audit_count_does_not_wrap();
  return finish();
}
