// Poker sessions: the stud bring-in and seventh street, which no Python table reaches, the
// session's guards around aborting and eliminating players, and its memory over many hands.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "casino/session/heads_up_table.hpp"
#include "casino/session/poker_session.hpp"
#include "check.hpp"
#include "table_support.hpp"

using namespace quorbind;
using namespace quorbind::testing;

namespace {

// A stud table whose seats show the given up cards ("" for a seat without one).
PokerSession stud_session(GameType type, const std::vector<std::string>& up_cards, std::uint64_t bring_in) {
  std::vector<long long> stacks(up_cards.size(), 1000);
  Table table = table_with(stacks, ForcedBets{0, 0, 0, bring_in});
  table.game_type = type;
  table.phase = GamePhase::Stud3rd;
  for (std::size_t i = 0; i < up_cards.size(); ++i) {
    if (up_cards[i].empty()) continue;
    Card card = cards(up_cards[i])[0];
    table.deck.remove(card);
    table.seats[i].cards = BoxedCards::blanks(7);
    table.seats[i].cards.cards[0] = card;
    table.seats[i].dealt.push_back(DealtCard{card, true});
  }
  return PokerSession{std::move(table)};
}

std::uint8_t bring_in_seat(const PokerSession& session) {
  const TableAction& last = session.table.log.back();
  return last.kind() == TableAction::StudBringInPost ? last.seat().value_or(99) : 99;
}

void test_bring_in_seat() {
  struct Case {
    GameType type;
    std::vector<std::string> up;
    std::uint8_t seat;
  };
  const std::vector<Case> cases = {
      {GameType::StudHi, {"7h", "2c", "", "2s"}, 1},  // lowest rank, the lower suit on a tie
      {GameType::Razz, {"Kd", "", "Ks", "Ah"}, 2},    // highest rank with aces low, the higher suit
      {GameType::StudHi, {"9d", "9d", "", ""}, 0},    // repeated card: the earlier seat stays
      {GameType::Razz, {"Ac", "2c", "", ""}, 1},      // the ace counts one at razz
  };
  for (const Case& c : cases) {
    PokerSession session = stud_session(c.type, c.up, 20);
    CHECK(session.post_bring_in().has_value());
    CHECK_EQ(bring_in_seat(session), c.seat);
    CHECK_EQ(session.table.street_bet, std::uint64_t{20});
  }
  PokerSession none = stud_session(GameType::StudHi, {"", ""}, 20);
  CHECK(!none.post_bring_in().has_value() && none.post_bring_in().error().kind() == QVError::NotDealt);
  PokerSession flop = stud_session(GameType::StudHi, {"2c", "3c"}, 20);
  flop.table.game_type = GameType::NoLimitHoldem;
  CHECK(flop.post_bring_in().error().kind() == QVError::InvalidAction);
}

void test_short_bring_in() {
  PokerSession session = stud_session(GameType::StudHi, {"2c", "9h"}, 20);
  session.table.seats[0].player.chips = 15;
  CHECK(session.post_bring_in().has_value());
  const Player& player = session.table.seats[0].player;
  CHECK(player.state == (PlayerState{PlayerState::AllIn, 15}));
  CHECK_EQ(player.bet, std::uint64_t{15});
  CHECK_EQ(player.chips_in_play, std::uint64_t{15});
  CHECK_EQ(session.table.street_bet, std::uint64_t{20});
}

// A full stud hand dealt street by street: each seat ends with seven cards, the last face down.
void test_stud_streets() {
  Table table = table_with({1000, 1000, 1000}, ForcedBets{0, 0, 0, 10});
  table.game_type = GameType::StudHi;
  for (Seat& seat : table.seats) seat.cards = BoxedCards::blanks(7);
  PokerSession session{std::move(table)};
  CHECK(session.start_hand().has_value());
  CHECK(session.table.phase == GamePhase::Stud3rd);
  CHECK_EQ(session.hand_number, std::uint32_t{1});
  int advanced = 0;
  for (int guard = 0; guard < 100; ++guard) {
    SessionStep step = session.next_step();
    if (step.kind == SessionStep::HandComplete) break;
    CHECK(step.kind != SessionStep::Failed);
    if (step.kind == SessionStep::StreetAdvanced) ++advanced;
    if (step.kind == SessionStep::PlayerToAct) CHECK(session.apply_action(step.seat, PlayerAction::call()).has_value());
  }
  CHECK_EQ(advanced, 4);
  CHECK(session.table.phase == GamePhase::Stud7th);
  for (const Seat& seat : session.table.seats) {
    CHECK_EQ(seat.dealt.size(), std::size_t{7});
    CHECK(!seat.dealt[0].face_up && !seat.dealt[1].face_up && seat.dealt[2].face_up && !seat.dealt[6].face_up);
  }
  CHECK(session.end_hand().has_value());
}

// More live seats than cards left at seventh street: one card goes to the board.
void test_seventh_street_to_the_board() {
  Table table = table_with({1000, 1000, 1000}, ForcedBets{0, 0, 0, 10});
  table.game_type = GameType::StudHi;
  table.phase = GamePhase::Stud6th;
  for (Seat& seat : table.seats) seat.player.state = PlayerState{PlayerState::Check};
  Cards two = cards("2c 3c");
  table.deck = two;
  PokerSession session{std::move(table)};
  std::size_t mark = session.table.log.size();
  CHECK(session.advance_street().has_value());
  CHECK(session.table.phase == GamePhase::Stud7th);
  CHECK_TEXT(session.table.board.to_string(), "2♣");
  std::vector<TableAction::Kind> kinds = kinds_from(session.table, mark);
  CHECK(!kinds.empty() && kinds.back() == TableAction::DealtRiver);
  for (const Seat& seat : session.table.seats) CHECK(seat.dealt.empty());
  CHECK(session.advance_street().error().kind() == QVError::InvalidAction);
}

// A street that cannot be dealt: next_step reports it as a failed step, next_actor as an error,
// and abort_hand gives the chips back.
void test_failed_street() {
  for (bool by_step : {true, false}) {
    PokerSession session{*heads_up_table(ForcedBets{50, 100}, 1000, 1000, "A", "B")};
    CHECK(session.start_hand().has_value());
    CHECK(session.apply_action(0, PlayerAction::call()).has_value());
    CHECK(session.apply_action(1, PlayerAction::check()).has_value());
    // Two undealt cards stay in the deck; the rest go to the muck, so every card stays on the table.
    Cards rest = session.table.deck;
    session.table.deck = *rest.draw(2);
    session.table.muck.append(rest);
    if (by_step) {
      SessionStep step = session.next_step();
      CHECK(step.kind == SessionStep::Failed && step.error && step.error->kind() == QVError::NotEnoughCards);
    } else {
      Result<std::optional<std::uint8_t>> actor = session.next_actor();
      CHECK(!actor.has_value() && actor.error().kind() == QVError::NotEnoughCards);
    }
    Result<std::uint64_t> refund = session.abort_hand();
    CHECK(refund.has_value() && *refund == 200);
    CHECK_EQ(session.table.seats[0].player.chips + session.table.seats[1].player.chips, std::uint64_t{2000});
    CHECK_EQ(session.table.deck.size(), std::size_t{52});
  }
}

void test_abort_and_eliminate_guards() {
  PokerSession fresh{*heads_up_table(ForcedBets{50, 100}, 1000, 1000, "A", "B")};
  std::size_t log_size = fresh.table.log.size();
  Result<std::uint64_t> nothing = fresh.abort_hand();
  CHECK(nothing.has_value() && *nothing == 0);
  CHECK_EQ(fresh.table.log.size(), log_size);

  PokerSession session{*heads_up_table(ForcedBets{50, 100}, 100, 1000, "A", "B")};
  CHECK(session.start_hand().has_value());
  CHECK(session.apply_action(0, PlayerAction::all_in()).has_value());
  CHECK(session.apply_action(1, PlayerAction::call()).has_value());
  CHECK(session.is_hand_in_progress());
  Result<std::vector<std::uint8_t>> refused = session.eliminate_busted();
  CHECK(!refused.has_value() && refused.error().kind() == QVError::ActionIsntFinished);
  CHECK(session.table.seats[0].is_occupied());
  Result<std::uint64_t> refund = session.abort_hand();
  CHECK(refund.has_value() && *refund == 200);
  CHECK_EQ(session.table.seats[0].player.chips, std::uint64_t{100});
  CHECK(session.eliminate_busted().has_value());

  // A start that fails after posting still has chips to give back.
  PokerSession broke{*heads_up_table(ForcedBets{50, 100}, 1000, 0, "A", "B")};
  Result<Ok> started = broke.start_hand();
  CHECK(!started.has_value() && started.error().kind() == QVError::InsufficientChips);
  CHECK_EQ(broke.hand_number, std::uint32_t{0});
  CHECK(!broke.eliminate_busted().has_value());
  Result<std::uint64_t> back = broke.abort_hand();
  CHECK(back.has_value() && *back == 50);
  CHECK_EQ(broke.table.seats[0].player.chips, std::uint64_t{1000});
  Result<std::vector<std::uint8_t>> busted = broke.eliminate_busted();
  CHECK(busted.has_value() && busted.value() == std::vector<std::uint8_t>{1});
}

// A session keeps the log of the hand in play only: one session plays any number of hands in
// flat memory.
void test_long_session_keeps_one_hand_of_log() {
  PokerSession session{table_with({1'000'000'000, 1'000'000'000, 1'000'000'000}, ForcedBets{50, 100})};
  std::uint64_t roll = 0x9E3779B97F4A7C15ull;
  std::size_t longest = 0;
  for (int hand = 0; hand < 20'000; ++hand) {
    if (!session.start_hand()) break;
    CHECK_EQ(session.table.log.front().kind(), TableAction::ForcedBetSmallBlind);
    while (true) {
      Result<std::optional<std::uint8_t>> actor = session.next_actor();
      if (!actor || !*actor) break;
      roll = roll * 6364136223846793005ull + 1442695040888963407ull;
      std::uint64_t pick = roll >> 61;  // 0..7: mostly calls, some folds and min-raises
      PlayerAction action = pick == 0   ? PlayerAction::fold()
                            : pick == 1 ? PlayerAction::raise(session.table.smallest_raise_to())
                                        : PlayerAction::call();
      if (!session.apply_action(**actor, action)) break;
    }
    if (!session.end_hand()) break;
    longest = std::max(longest, session.table.log.size());
  }
  CHECK_EQ(session.hand_number, std::uint32_t{20'000});
  CHECK(longest < 400);
  CHECK(session.table.log.capacity() < 1024);
}

}  // namespace

int main() {
  test_bring_in_seat();
  test_short_bring_in();
  test_stud_streets();
  test_seventh_street_to_the_board();
  test_failed_street();
  test_abort_and_eliminate_guards();
  test_long_session_keeps_one_hand_of_log();
  return finish();
}
